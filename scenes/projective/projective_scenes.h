// The two projective plane exhibits: the band deformed into a cross-cap, and the edge swept
// into a circle.
#pragma once

#include <string>

#include "draw/trackball.h"
#include "stage/scene.h"

class Dial;
class EdgeStyleRow;
class Slider;
class SurfaceStyleRow;

class CrossCapScene : public Scene {
public:
    double blend;        // 0 Moebius band .. 1 cross-cap, from the slider every frame
    Trackball trackball; // this scene's own rotation
    Slider* blendSlider;
    SurfaceStyleRow* surfaceRow;
    EdgeStyleRow* edgeRow;
    Dial* sectionDial; // where the cross-section lies; shown only with edge style 3

    explicit CrossCapScene(std::string key);

    std::string title() const override;
    std::string description() const override;
    Interactor* defaultInteractor() override;
    Trackball* modelTrackball() override;
    void drawWith(const FrameContext& context) override;
    void reset() override;
};

class CircleBoundaryScene : public Scene {
public:
    Trackball trackball;
    Slider* sweepSlider;
    SurfaceStyleRow* surfaceRow;

    CircleBoundaryScene();

    std::string title() const override;
    std::string description() const override;
    Interactor* defaultInteractor() override;
    Trackball* modelTrackball() override;
    void drawWith(const FrameContext& context) override;
};
