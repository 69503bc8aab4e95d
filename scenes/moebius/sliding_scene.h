// "Moebius4": two strips side by side around the ring, sliding across each other with a dial.
#pragma once

#include <string>

#include "scenes/moebius/strip_scene.h"

// The sliding progress for a slide dial angle: a 4 pi period, its fractional part taken
// towards zero (so in (-1, 0] for negative angles).
double slideProgress(double angle);

class SlidingScene : public StripScene {
public:
    Dial* twistDial; // owned by the panel
    Dial* slideDial; // owned by the panel

    SlidingScene();

    std::string title() const override { return "Nastro che scorre su se stesso"; }
    std::string description() const override;
    void drawWith(const FrameContext& context) override;
    // The slide, which is what this exhibit is about.
    Widget* mainControl() override;
};
