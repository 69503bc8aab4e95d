// The example exhibit of docs/adding-an-exhibit.md, built as the guide says: a torus whose tube
// a slider thickens and a dial turns about its axis. The suite builds it to keep the guide true;
// the programs show it only when built with DIRORAZIV_EXAMPLE_EXHIBIT.
#pragma once

#include <string>

#include "draw/trackball.h"
#include "stage/scene.h"

class Dial;
class Slider;

class TorusScene : public Scene {
public:
    Trackball trackball; // this exhibit's own rotation
    Slider* thickness;   // the tube's radius against the ring's
    Dial* turn;          // turns the torus about its axis

    TorusScene();

    std::string title() const override { return "Toro"; }
    std::string description() const override;
    Interactor* defaultInteractor() override { return &trackball; }
    Trackball* modelTrackball() override { return &trackball; }
    void drawWith(const FrameContext& context) override;
    Widget* mainControl() override;
};
