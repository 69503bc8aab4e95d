// The controls' colours that the high-contrast mode raises: the design's own, and the raised
// ones that keep text at 4.5:1 and control parts at 3:1 against what lies behind them (the
// default background, or a backing the control draws itself). Colours the design already
// gives enough contrast stay as they are in both.
#pragma once

struct UiColour {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

struct UiPalette {
    UiColour sliderThumbPressed;
    UiColour dialRing;
    UiColour dialKnob;
    UiColour dialKnobHovered;
    UiColour dialKnobPressed;
    UiColour buttonPressed;
    UiColour buttonPressedHovered;
    // The open scene list: the backing under its titles, the hovered entry's and the outline
    // around the exhibit on show; the titles are white.
    UiColour listBacking;
    double listBackingAlpha = 1.0;
    UiColour listHovered;
    double listHoveredAlpha = 1.0;
    UiColour listCurrent;
    // The dark band under the title caption (black), whose white letters may lie over a white
    // model.
    double titleBandAlpha = 1.0;
};

// The design's colours, or the high-contrast ones.
const UiPalette& uiPalette(bool highContrast);

// WCAG's contrast ratio of two colours (1 to 21).
double contrastRatio(const UiColour& a, const UiColour& b);
// `top` at `alpha` over `under`.
UiColour blendOver(const UiColour& top, double alpha, const UiColour& under);

// glColor3d of `colour`; with alpha, glColor4d.
void setColour(const UiColour& colour);
void setColour(const UiColour& colour, double alpha);
