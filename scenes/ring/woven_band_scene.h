// The "ring" exhibit: a band twice around a circle, woven through its own holes.
#pragma once

#include <string>

#include "draw/trackball.h"
#include "stage/scene.h"

class Dial;
class Slider;

class WovenBandScene : public Scene {
public:
    Trackball trackball; // this scene's own rotation
    Slider* bandSlider;  // share of the band cut away from its far end
    Slider* rimSlider;   // share of the edge tube cut away from its far end
    Dial* turnDial;      // turns every cross-section

    WovenBandScene();

    std::string title() const override;
    std::string description() const override;
    Interactor* defaultInteractor() override;
    Trackball* modelTrackball() override;
    void drawWith(const FrameContext& context) override;
};
