// The two palettes. The raised colours were chosen against the default background (9, 48, 75)
// and, for the backings, over a white model too; the palette test checks every pair.
#include "widgets/ui_palette.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>

namespace {

UiPalette designed() {
    UiPalette p;
    p.sliderThumbPressed = {0.2, 0.1, 0.8};
    p.dialRing = {0.3, 0.4, 0.8};
    p.dialKnob = {0.7, 0.4, 0.8};
    p.dialKnobHovered = {0.9, 0.7, 0.85};
    p.dialKnobPressed = {0.8, 0.6, 0.75};
    p.buttonPressed = {0.8, 0.1, 0.1};
    p.buttonPressedHovered = {1.0, 0.5, 0.5};
    p.listBacking = {0.8, 0.7, 0.1};
    p.listBackingAlpha = 0.8;
    p.listHovered = {0.4, 0.6, 0.2};
    p.listHoveredAlpha = 0.5;
    p.listCurrent = {0.4, 0.6, 0.2};
    p.titleBandAlpha = 0.45;
    return p;
}

UiPalette raised() {
    UiPalette p = designed();
    // Light on the dark background; the knob dark on the light ring it rides.
    p.sliderThumbPressed = {1.0, 1.0, 1.0};
    p.dialRing = {0.5, 0.65, 1.0};
    p.dialKnob = {0.3, 0.0, 0.4};
    p.dialKnobHovered = {0.4, 0.1, 0.5};
    p.dialKnobPressed = {0.2, 0.0, 0.3};
    p.buttonPressed = {1.0, 0.5, 0.5};
    p.buttonPressedHovered = {1.0, 0.7, 0.7};
    // A dark list under white titles, with a yellow outline that stands out from both.
    p.listBacking = {0.2, 0.15, 0.0};
    p.listBackingAlpha = 0.9;
    p.listHovered = {0.15, 0.4, 0.1};
    p.listHoveredAlpha = 0.9;
    p.listCurrent = {1.0, 0.85, 0.2};
    p.titleBandAlpha = 0.6;
    return p;
}

double linear(double c) {
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const UiColour& c) {
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

} // namespace

const UiPalette& uiPalette(bool highContrast) {
    static const UiPalette design = designed();
    static const UiPalette high = raised();
    return highContrast ? high : design;
}

double contrastRatio(const UiColour& a, const UiColour& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

UiColour blendOver(const UiColour& top, double alpha, const UiColour& under) {
    return {alpha * top.r + (1 - alpha) * under.r, alpha * top.g + (1 - alpha) * under.g,
            alpha * top.b + (1 - alpha) * under.b};
}

void setColour(const UiColour& colour) {
    glColor3d(colour.r, colour.g, colour.b);
}

void setColour(const UiColour& colour, double alpha) {
    glColor4d(colour.r, colour.g, colour.b, alpha);
}
