// The base of the Moebius exhibits and the two exhibits driven by a slider and a twist dial.
#pragma once

#include <string>
#include <utility>

#include "scenes/moebius/strip_model.h"
#include "stage/scene.h"

class Dial;
class Slider;

// Every Moebius exhibit turns with the one shared moebiusTrackball, so the strip keeps its
// orientation and spin from one exhibit to the next.
class StripScene : public Scene {
public:
    StripModel strip;

    explicit StripScene(std::string key) : Scene(std::move(key)) {}
    Interactor* defaultInteractor() override;
    Trackball* modelTrackball() override;
    // Also clears the painted regions and the wheels; the rest of the strip follows the
    // controls at the next frame.
    void reset() override;
};

// "Moebius" bends the square into the strip; "Moebius3" pulls the strip's two halves apart.
class SliderStripScene : public StripScene {
public:
    Slider* progressSlider; // drives strip.progress; owned by the panel
    Dial* twistDial;        // drives strip.twist; owned by the panel

    SliderStripScene(std::string key, std::string title, std::string description, StripMode mode);

    std::string title() const override { return title_; }
    std::string description() const override { return description_; }
    void drawWith(const FrameContext& context) override;

private:
    std::string title_;
    std::string description_;
};
