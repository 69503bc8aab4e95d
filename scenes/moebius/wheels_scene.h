// "Moebius2": little wheels rolling along the half-twisted strip, with buttons and a style row.
#pragma once

#include <string>

#include "scenes/moebius/strip_scene.h"
#include "widgets/button.h"
#include "widgets/choice_row.h"

// Solid, sliced or half-transparent strip; the index is the strip's listVariant.
class StripStyleRow : public ChoiceRow {
public:
    StripStyleRow() : ChoiceRow(3, 20) {}
    void drawChoice(int index) override;
};

class AddWheelButton : public Button {
public:
    StripModel* strip;
    explicit AddWheelButton(StripModel* strip) : strip(strip) {}
    // The face in the frame's colours, then the sign.
    void drawWith(const FrameContext& context) override;
    void activate() override { strip->addWheel(); }
};

class RemoveWheelButton : public Button {
public:
    StripModel* strip;
    explicit RemoveWheelButton(StripModel* strip) : strip(strip) {}
    // The face in the frame's colours, then the sign.
    void drawWith(const FrameContext& context) override;
    void activate() override { strip->removeFirstWheel(); }
};

class ClearWheelsButton : public Button {
public:
    StripModel* strip;
    explicit ClearWheelsButton(StripModel* strip) : strip(strip) {}
    // The face in the frame's colours, then the sign.
    void drawWith(const FrameContext& context) override;
    void activate() override { strip->clearWheels(); }
};

class WheelsScene : public StripScene {
public:
    StripStyleRow* styleRow; // owned by the panel

    // Starts with one wheel, set off from the seam at construction time.
    WheelsScene();

    std::string title() const override { return "Rotelline sul nastro"; }
    std::string description() const override;
    void drawWith(const FrameContext& context) override;
    // Also moves the wheels along to the clock's now.
    void advance() override;
    // The wheels run as long as there are any.
    bool moving() override;
    // The wheels stand where the last frame drew them.
    void holdStill() override;
    // Back to one wheel, setting off from the seam now.
    void reset() override;
};
