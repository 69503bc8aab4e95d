// Only a frame moves an exhibit on: a pick, a count of what a frame sends and a model's
// capture draw it where it stands, however far the clock has moved, and the next frame
// carries on from there.
#include <GL/gl.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/elapsed_time.h"
#include "draw/model_capture.h"
#include "draw/trackball.h"
#include "roster/roster.h"
#include "scenes/moebius/strip_scene.h"
#include "stage/frame.h"
#include "stage/scene.h"
#include "stage/scene_registry.h"
#include "support/gl_context.h"
#include "widgets/credits_badge.h"
#include "widgets/dial.h"
#include "widgets/scene_list.h"

namespace {

// Everything of an exhibit that runs by the clock: its trackball's turn, its dials' angles,
// the scene list's unfolding, and on the strip the wheels' clock and the slide.
struct Motion {
    std::vector<float> rotation;
    std::vector<double> dialAngles;
    double listOpenness = 0;
    double creditsOpenness = 0;
    TimeMs wheelTime = 0;
    double stripProgress = 0;
    bool operator==(const Motion& o) const {
        return rotation == o.rotation && dialAngles == o.dialAngles &&
               listOpenness == o.listOpenness && creditsOpenness == o.creditsOpenness &&
               wheelTime == o.wheelTime && stripProgress == o.stripProgress;
    }
};

Trackball* trackballOf(Scene& scene) {
    return scene.modelTrackball();
}

std::vector<unsigned char> windowPixels() {
    std::vector<unsigned char> pixels(size_t(gltest::windowWidth) * gltest::windowHeight * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, gltest::windowWidth, gltest::windowHeight, GL_RGB, GL_UNSIGNED_BYTE,
                 pixels.data());
    return pixels;
}

// The dials a frame draws, and so advances.
std::vector<Dial*> shownDials(Scene& scene) {
    std::vector<Dial*> dials;
    for (auto& widget : scene.panel()->widgets)
        if (auto* dial = dynamic_cast<Dial*>(widget.get()); dial && !widget->hidden)
            dials.push_back(dial);
    return dials;
}

Motion motionOf(Scene& scene) {
    Motion m;
    if (Trackball* t = trackballOf(scene))
        m.rotation.assign(t->rotation, t->rotation + 16);
    for (Dial* dial : shownDials(scene))
        m.dialAngles.push_back(dial->angle);
    m.listOpenness = scene.panel()->sceneList->openness;
    m.creditsOpenness = scene.panel()->credits->openness;
    if (auto* strip = dynamic_cast<StripScene*>(&scene)) {
        m.wheelTime = strip->strip.wheelTime;
        m.stripProgress = strip->strip.progress;
    }
    return m;
}

// What draws without being a frame.
struct StillDrawing {
    const char* what;
    std::function<void(Scene&)> draw;
};

const StillDrawing stillDrawings[] = {
    {"pick",
     [](Scene& s) {
         s.pick({400, 300});
     }},
    {"count", [](Scene& s) { redrawFrame(s, gltest::windowWidth, gltest::windowHeight, true); }},
    {"model capture",
     [](Scene& s) {
         FrameContext context;
         context.modelCoordinates = true;
         captureModel([&] { s.drawWith(context); });
     }},
};

class FrameAdvance : public testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() {
        if (SceneRegistry::instance().count() == 0)
            buildCataloguePlaylist();
    }
    void SetUp() override { gltest::resetState(); }
    void TearDown() override {
        releaseElapsedTime();
        gltest::resetState();
    }

    void frameAt(Scene& scene, TimeMs ms) {
        driveElapsedTime(ms);
        drawFrame(scene, gltest::windowWidth, gltest::windowHeight, true);
    }
};

TEST_P(FrameAdvance, OnlyAFrameMovesTheExhibitOn) {
    Scene& scene = *SceneRegistry::instance().scenesByKey.at(GetParam());
    scene.reset();
    scene.reshape(gltest::windowWidth, gltest::windowHeight);
    scene.setupGL();
    scene.panel()->resize(gltest::windowWidth, gltest::windowHeight);
    // Everything that can spin is set spinning; the wheels roll by themselves.
    const TimeMs start = 20000;
    driveElapsedTime(start);
    if (Trackball* t = trackballOf(scene))
        t->spinVelocity = {0.05, 0.02};
    for (Dial* dial : shownDials(scene)) {
        dial->spinRate = 2.0;
        dial->lastFrameTime = start;
    }
    // The pointer comes over the scene list, which unfolds frame by frame.
    scene.panel()->sceneList->resume();
    scene.panel()->sceneList->enter();
    // The credits open as well.
    scene.panel()->credits->resume();
    scene.panel()->credits->enter();
    // Two frames: the spins have a reading to measure from and a turn on its way.
    frameAt(scene, start);
    frameAt(scene, start + 16);
    const Motion shown = motionOf(scene);

    TimeMs now = start + 16;
    for (const StillDrawing& still : stillDrawings) {
        now += 500;
        driveElapsedTime(now);
        still.draw(scene);
        EXPECT_TRUE(motionOf(scene) == shown) << GetParam() << ": " << still.what;
    }

    // Drawn again later without a frame, the picture is the same to the byte.
    redrawFrame(scene, gltest::windowWidth, gltest::windowHeight, true);
    const std::vector<unsigned char> before = windowPixels();
    now += 300;
    driveElapsedTime(now);
    redrawFrame(scene, gltest::windowWidth, gltest::windowHeight, true);
    EXPECT_TRUE(windowPixels() == before) << GetParam() << ": the picture changed";
    EXPECT_TRUE(motionOf(scene) == shown) << GetParam() << ": a second drawing moved it";

    // A frame does move on whatever spins or rolls.
    frameAt(scene, now + 500);
    // The scene list at least goes on unfolding.
    EXPECT_FALSE(motionOf(scene) == shown) << GetParam();
    EXPECT_GT(scene.panel()->sceneList->openness, shown.listOpenness) << GetParam();
    EXPECT_GT(scene.panel()->credits->openness, shown.creditsOpenness) << GetParam();
    scene.reset();
}

INSTANTIATE_TEST_SUITE_P(EveryExhibit, FrameAdvance, testing::ValuesIn(catalogueKeys()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

} // namespace
