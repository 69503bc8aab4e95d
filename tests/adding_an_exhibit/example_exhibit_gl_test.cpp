// The example exhibit of docs/adding-an-exhibit.md, the torus family, built by the real roster
// with the build's families as the guide's one list entry makes it: it joins the catalogue last
// under a key of its own, names its controls and gives the tour its dial, draws in a frame and
// leaves the GL state as it found it, and moves only when a frame advances it.
#include <GL/gl.h>
#include <cstring>
#include <gtest/gtest.h>

#include "core/elapsed_time.h"
#include "roster/roster.h"
#include "scenes/torus/torus_scene.h"
#include "shell/exhibit_mode.h"
#include "stage/frame.h"
#include "stage/scene_registry.h"
#include "support/exhibit_keys.h"
#include "support/gl_context.h"
#include "widgets/adjustable.h"
#include "widgets/dial.h"
#include "widgets/slider.h"

namespace {

// The torus as the roster built it, found by its key.
TorusScene& torus() {
    // at() throws std::out_of_range when no scene is registered under "Toro". The cast only yields
    // a TorusScene when the registered scene is one.
    return *dynamic_cast<TorusScene*>(SceneRegistry::instance().scenesByKey.at("Toro"));
}

class ExampleExhibit : public testing::Test {
protected:
    // The registry is process-wide, so the catalogue is built and the torus selected once, and
    // every test shares that scene and its state.
    static void SetUpTestSuite() {
        buildCataloguePlaylist();
        SceneRegistry& registry = SceneRegistry::instance();
        // The torus is the last playlist entry, so count() - 1 puts it on show.
        registry.select(registry.count() - 1);
    }
    // These calls repeat what select does for the incoming scene. reset() runs after them so each
    // test starts from the control values that ItsControlsGoByTheNamesItGaveThem checks: thickness
    // 0.5, turn 0.
    void SetUp() override {
        gltest::resetState();
        torus().reshape(gltest::windowWidth, gltest::windowHeight);
        torus().setupGL();
        torus().panel()->resize(gltest::windowWidth, gltest::windowHeight);
        torus().reset();
    }
    void TearDown() override { releaseElapsedTime(); }

    // Pixels of a coarse grid over the window that are not the background.
    static int modelPixels() {
        // A sample counts as model when any one channel differs from the clear colour.
        const int background[3] = {ClearColour[0], ClearColour[1], ClearColour[2]};
        int count = 0;
        // 40 rows by 40 columns, 1600 samples in all, covering x 200 to 590 and y 100 to 490.
        for (int y = 100; y < 500; y += 10)
            for (int x = 200; x < 600; x += 10) {
                const auto p = gltest::readPixel(x, y);
                count += p[0] != background[0] || p[1] != background[1] || p[2] != background[2];
            }
        return count;
    }
};

TEST_F(ExampleExhibit, JoinsTheCatalogueLastUnderAKeyOfItsOwn) {
    std::vector<std::string> keys = shippedExhibitKeys();
    keys.push_back("Toro");
    EXPECT_EQ(catalogueKeys(), keys) << "a family the roster does not know comes last";
    EXPECT_EQ(teachingOrder().back(), &torus());
    // An empty string means every scene in the teaching order is the one registered under its key
    // and no key was registered twice.
    EXPECT_EQ(SceneRegistry::instance().keyHeldByAnother(teachingOrder()), "");
    EXPECT_EQ(SceneRegistry::instance().current(), &torus());
    EXPECT_EQ(SceneRegistry::instance().titleAt(SceneRegistry::instance().count() - 1), "Toro");
    EXPECT_EQ(SceneRegistry::instance().fixedPlaylistKeys,
              (std::vector<std::string>{"Moebius", "Moebius2", "Moebius3", "Moebius5"}))
        << "the viewer's playlist stays the four Moebius exhibits";
}

TEST_F(ExampleExhibit, ItsControlsGoByTheNamesItGaveThem) {
    std::vector<std::string> names;
    // Each name is collected in panel order, so the comparison below also checks the order in
    // which the controls were added.
    for (const Adjustable* control : torus().panel()->ownControls()) {
        names.push_back(control->name);
        EXPECT_TRUE(isControlName(control->name)) << control->name;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"thickness", "turn"}));
    EXPECT_EQ(tourControl(torus()), torus().turn) << "its main control, which the tour plays";
    torus().panel()->ownControl("thickness")->adjust(1.0);
    torus().panel()->ownControl("turn")->adjust(2.0);
    EXPECT_EQ(torus().thickness->value, 1.0);
    EXPECT_EQ(torus().turn->angle, 2.0);
    // After the adjustments above, reset must undo both of them.
    torus().reset();
    EXPECT_EQ(torus().thickness->value, 0.5) << "reset returns the slider to where it started";
    EXPECT_EQ(torus().turn->angle, 0.0);
}

TEST_F(ExampleExhibit, DrawsInAFrameAndLeavesTheStateAsItFoundIt) {
    drawFrame(torus(), gltest::windowWidth, gltest::windowHeight, true);
    const int thin = modelPixels();
    EXPECT_GT(thin, 100) << "the torus covers the middle of the window";
    // An identity modelview, a stack depth of 1 and an empty attribute stack mean every push the
    // draw made was popped.
    EXPECT_EQ(gltest::readMatrix(GL_MODELVIEW_MATRIX),
              (std::array<double, 16>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
    EXPECT_EQ(gltest::readInteger(GL_MODELVIEW_STACK_DEPTH), 1);
    EXPECT_EQ(gltest::readInteger(GL_ATTRIB_STACK_DEPTH), 0);
    EXPECT_EQ(gltest::readInteger(GL_MATRIX_MODE), GL_MODELVIEW);

    // Only the thickness changes between the two frames, so any growth in covered samples comes
    // from the tube.
    torus().panel()->ownControl("thickness")->adjust(1.0);
    drawFrame(torus(), gltest::windowWidth, gltest::windowHeight, true);
    EXPECT_GT(modelPixels(), thin) << "a thicker tube covers more of the window";
}

TEST_F(ExampleExhibit, OnlyAFrameMovesItsSpins) {
    driveElapsedTime(1000);
    drawFrame(torus(), gltest::windowWidth, gltest::windowHeight, true);
    // The spins are set after a first frame, and the snapshot is taken after a second, so the
    // comparisons below measure only what follows.
    torus().trackball.spinVelocity = {0.5, 0.0};
    torus().turn->spinRate = 3.0;
    drawFrame(torus(), gltest::windowWidth, gltest::windowHeight, true);
    float before[16];
    // sizeof before is the 16 floats of the rotation matrix.
    std::memcpy(before, torus().trackball.rotation, sizeof before);
    const double angle = torus().turn->reading();

    // Time moves on before the pick and the drawing, so if either one advanced the spins, the
    // change would show in the checks below.
    driveElapsedTime(1500);
    torus().pick({400, 300});
    torus().drawWith(torus().frameContext());
    EXPECT_EQ(std::memcmp(before, torus().trackball.rotation, sizeof before), 0)
        << "a pick and a drawing leave the rotation alone";
    EXPECT_EQ(torus().turn->reading(), angle) << "and the dial's spin";

    // Two frames run after the time step, and both readings must differ from the snapshot.
    drawFrame(torus(), gltest::windowWidth, gltest::windowHeight, true);
    drawFrame(torus(), gltest::windowWidth, gltest::windowHeight, true);
    EXPECT_NE(std::memcmp(before, torus().trackball.rotation, sizeof before), 0)
        << "a frame turns the model";
    EXPECT_NE(torus().turn->reading(), angle) << "and spins the dial";
}

} // namespace
