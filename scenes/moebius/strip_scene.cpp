// The Moebius exhibits' base and the slider-and-dial exhibits.
#include "scenes/moebius/strip_scene.h"

#include <GL/gl.h>

#include "draw/trackball.h"
#include "widgets/control_words.h"
#include "widgets/dial.h"
#include "widgets/slider.h"

// Dragging turns the one shared trackball, the same one modelTrackball hands out, so each exhibit
// starts from the orientation and spin the previous one left.
Interactor* StripScene::defaultInteractor() {
    return modelTrackball();
}

Trackball* StripScene::modelTrackball() {
    return &moebiusTrackball;
}

void StripScene::reset() {
    Scene::reset();
    for (std::int32_t& colour : strip.regionColour)
        colour = 0;
    strip.clearWheels();
    // Dirty as well: if the style row is also back on choice 0, drawWith sees no change of variant
    // and would keep calling the list compiled for the old style.
    strip.listVariant = 0;
    strip.listDirty = true;
}

SliderStripScene::SliderStripScene(std::string key, std::string title, std::string description,
                                   StripMode mode)
    : StripScene(std::move(key)), title_(std::move(title)), description_(std::move(description)) {
    strip.mode = mode;
    // The slider bends the square into the band, or once the band is whole parts its halves.
    progressSlider =
        panel()->add(new Slider, mode == Plain ? "bend" : "cut", AnchorBottomLeft, {150, 20});
    twistDial = panel()->add(new Dial, "twist", AnchorBottomLeft, {250, 20});
    // Pi is one half-turn, the strip's own default twist, so dial and strip agree before the first
    // frame.
    twistDial->startAt(3.141592653589793);
    progressSlider->describe(mode == Plain ? "piegatura" : "apertura del taglio",
                             percentOfRange(*progressSlider));
    twistDial->describe("torsione", halfTurnsText);
}

void SliderStripScene::drawWith(const FrameContext& context) {
    glPushMatrix();
    glTranslated(0, 0, -10);
    applyDefaultRotation(context);
    strip.progress = progressSlider->value;
    strip.snapTwist(twistDial->angle);
    // Set only around this one drawStrip call and cleared at once, so later pictures and picking
    // never leave out or turn round faces.
    strip.recordingModel = context.modelCoordinates;
    strip.drawStrip();
    strip.recordingModel = false;
    glPopMatrix();
}
