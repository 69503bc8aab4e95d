// "Moebius5": the strip cut in three, its outer pieces pulled away from the middle one.
#pragma once

#include <string>

#include "scenes/moebius/strip_scene.h"
#include "widgets/choice_row.h"

// The middle piece in the strip's colour, in yellow, or removed; the index is middleBand.
class MiddleBandRow : public ChoiceRow {
public:
    MiddleBandRow() : ChoiceRow(3, 20) {}
    void drawChoice(int index) override;
};

class CutInThreeScene : public StripScene {
public:
    Slider* progressSlider; // the separation; owned by the panel
    Dial* twistDial;        // owned by the panel
    MiddleBandRow* bandRow; // owned by the panel

    CutInThreeScene();

    std::string title() const override { return "Nastro tagliato in tre"; }
    std::string description() const override;
    void drawWith(const FrameContext& context) override;
};
