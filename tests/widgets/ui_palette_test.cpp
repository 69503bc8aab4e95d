// The high-contrast palette: every colour pair of the controls meets its ratio (4.5:1 for
// text, 3:1 for a control's parts) against what lies behind it, and the default palette stays
// the design's, which fails some of them (else the mode would be pointless).
#include "widgets/ui_palette.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const UiColour background{9 / 255.0, 48 / 255.0, 75 / 255.0}; // the default clear colour
const UiColour white{1, 1, 1};
const UiColour black{0, 0, 0};

struct Pair {
    std::string what;
    UiColour front;
    UiColour behind;
    double needed;
};

// Each pair the palette decides, with the worst thing behind it: a backing is judged over the
// default background and over a white model, whichever is worse.
std::vector<Pair> pairsOf(const UiPalette& p) {
    std::vector<Pair> pairs = {
        {"pressed slider knob on the background", p.sliderThumbPressed, background, 3.0},
        {"dial ring on the background", p.dialRing, background, 3.0},
        {"dial knob on its ring", p.dialKnob, p.dialRing, 3.0},
        {"hovered dial knob on its ring", p.dialKnobHovered, p.dialRing, 3.0},
        {"pressed dial knob on its ring", p.dialKnobPressed, p.dialRing, 3.0},
        {"pressed button on the background", p.buttonPressed, background, 3.0},
        {"pressed, hovered button on the background", p.buttonPressedHovered, background, 3.0},
    };
    for (const UiColour& under : {background, white}) {
        const std::string over = under.r == 1 ? " over a white model" : " over the background";
        const UiColour list = blendOver(p.listBacking, p.listBackingAlpha, under);
        const UiColour hovered = blendOver(p.listHovered, p.listHoveredAlpha, list);
        pairs.push_back({"title in the list" + over, white, list, 4.5});
        pairs.push_back({"hovered title in the list" + over, white, hovered, 4.5});
        pairs.push_back({"outline of the exhibit on show" + over, p.listCurrent, list, 3.0});
        pairs.push_back(
            {"outline of the hovered exhibit on show" + over, p.listCurrent, hovered, 3.0});
        pairs.push_back(
            {"title caption" + over, white, blendOver(black, p.titleBandAlpha, under), 4.5});
    }
    return pairs;
}

TEST(UiPaletteTest, ContrastRatioFollowsTheDefinition) {
    EXPECT_NEAR(contrastRatio(black, white), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(white, black), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(background, background), 1.0, 1e-9);
    // Mid grey (0.5) against white: a published figure, 3.98:1.
    EXPECT_NEAR(contrastRatio({0.5, 0.5, 0.5}, white), 3.98, 0.01);
}

TEST(UiPaletteTest, HighContrastMeetsEveryRatioAndTheDesignDoesNot) {
    for (const Pair& pair : pairsOf(uiPalette(true)))
        EXPECT_GE(contrastRatio(pair.front, pair.behind), pair.needed) << pair.what;
    int below = 0;
    for (const Pair& pair : pairsOf(uiPalette(false)))
        below += contrastRatio(pair.front, pair.behind) < pair.needed;
    EXPECT_GT(below, 0) << "the design's colours already meet every ratio";
}

} // namespace
