// The four Klein bottle scenes: registration, controls, the shared trackball, how each turns
// its control into the model's shape, and the state each frame leaves.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>

#include "core/elapsed_time.h"
#include "draw/trackball.h"
#include "klein_scenes_fixture.h"
#include "stage/scene_registry.h"
#include "support/gl_context.h"
#include "widgets/dial.h"
#include "widgets/slider.h"

namespace {

const double pi = 3.14159265358979323846;

// True when each of the three channels differs by at most tolerance.
bool near(const std::array<int, 3>& a, const std::array<int, 3>& b, int tolerance) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[std::size_t(i)] - b[std::size_t(i)]) > tolerance)
            return false;
    return true;
}

class KleinScenesGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        gltest::resetState();
        driveElapsedTime(1000);
    }
    void TearDown() override { releaseElapsedTime(); }

    // One frame of the scene as the display handler draws it, with the state checks that
    // every frame must pass.
    static void drawFrame(Scene& scene) {
        // Reshapes to 800 by 600 and runs setupGL and clear before draw; the matrix is read after
        // clear, so the check covers draw() alone.
        scene.reshape(800, 600);
        scene.setupGL();
        scene.clear();
        const auto matrix = gltest::readMatrix(GL_MODELVIEW_MATRIX);
        scene.draw();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << scene.key();
        EXPECT_EQ(gltest::readMatrix(GL_MODELVIEW_MATRIX), matrix) << scene.key();
        EXPECT_FALSE(gltest::isEnabled(GL_BLEND)) << scene.key();
        EXPECT_TRUE(gltest::isEnabled(GL_DEPTH_TEST)) << scene.key();
        EXPECT_EQ(gltest::readInteger(GL_DEPTH_WRITEMASK), GL_TRUE) << scene.key();
        EXPECT_TRUE(gltest::isEnabled(GL_LIGHT0)) << scene.key();
        EXPECT_FALSE(gltest::isEnabled(GL_LIGHT4)) << scene.key();
        EXPECT_FALSE(gltest::isEnabled(GL_COLOR_MATERIAL)) << scene.key();
        EXPECT_FALSE(gltest::isEnabled(GL_TEXTURE_2D)) << scene.key();
    }
};

// Each scene must appear once in the registry under its key, mapped to the fixture's instance, use
// the shared trackball and put its control last in its own panel, anchored bottom left.
TEST_F(KleinScenesGLTest, ScenesAreRegisteredWithTitlesAndPlacedControls) {
    KleinScenes& s = kleinScenes();
    const struct {
        Scene* scene;
        const char* key;
        const char* title;
        Widget* control;
        Vec2 offset;
    } cases[] = {
        {&s.one,
         "KleinBottle1",
         "Dal rettangolo alla bottiglia di Klein",
         s.one.control,
         {200, 20}},
        {&s.three, "KleinBottle3", "La bottiglia di Klein", s.three.control, {200, 20}},
        {&s.four, "KleinBottle4", "Etichetta sulla bottiglia", s.four.control, {100, 20}},
        {&s.five, "KleinBottle5", "Bottiglia di Klein tagliata in due", s.five.control, {150, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const auto& byKey = SceneRegistry::instance().scenesByKey;
        ASSERT_EQ(byKey.count(c.key), 1u);
        EXPECT_EQ(byKey.at(c.key), c.scene);
        EXPECT_EQ(c.scene->title(), c.title);
        EXPECT_EQ(c.scene->defaultInteractor(), &kleinTrackball);
        EXPECT_EQ(c.control->anchor, AnchorBottomLeft);
        EXPECT_EQ(c.control->offset.x, c.offset.x);
        EXPECT_EQ(c.control->offset.y, c.offset.y);
        const auto& widgets = c.scene->panel()->widgets;
        EXPECT_EQ(widgets.back().get(), c.control) << "added to the scene's own panel";
    }
    // Initial kinds and controls; slider, dial and chooser all start at 0.
    EXPECT_EQ(s.one.model.kind, KleinKindSheetToTube);
    EXPECT_EQ(s.three.model.kind, KleinKindBottle);
    EXPECT_EQ(s.four.model.kind, KleinKindLabelledBottle);
    EXPECT_EQ(s.five.model.kind, KleinKindCutBottle);
    EXPECT_EQ(s.three.control->choiceCount, 3);
    EXPECT_EQ(s.three.control->spacing, 20);
    EXPECT_EQ(s.three.control->selectedChoice, 0);
    EXPECT_EQ(s.one.control->value, 0);
    EXPECT_EQ(s.five.control->value, 0);
    EXPECT_EQ(s.four.control->angle, 0);
}

TEST_F(KleinScenesGLTest, TheFirstSceneTurnsTheSharedTrackballAQuarterAboutTheViewAxis) {
    // Constructs the scenes on first use, since the rotation checked here is set by the first
    // scene.
    kleinScenes();
    // The x axis now points along y, z is unchanged.
    const float* r = kleinTrackball.rotation;
    // The rotation is stored in floats.
    EXPECT_NEAR(r[0], 0, 1e-6);
    EXPECT_NEAR(r[1], 1, 1e-6);
    EXPECT_NEAR(r[2], 0, 1e-6);
    EXPECT_NEAR(r[10], 1, 1e-6);
}

TEST_F(KleinScenesGLTest, SheetToBottleSliderRollsThenBendsAndCloses) {
    KleinBottle1Scene& scene = kleinScenes().one;
    const struct {
        double value;
        int kind;
        double morph;
    } cases[] = {{0, KleinKindSheetToTube, 0},
                 {0.25, KleinKindSheetToTube, 0.5},
                 {0.5, KleinKindTubeToBottle, 0},
                 {0.75, KleinKindTubeToBottle, 0.5},
                 {1, KleinKindTubeToBottle, 1}};
    for (const auto& c : cases) {
        scene.control->value = c.value;
        drawFrame(scene);
        EXPECT_EQ(scene.model.kind, c.kind) << c.value;
        EXPECT_EQ(scene.model.morph, c.morph) << c.value;
    }
    // Every test shares these scenes, so the control goes back to its start.
    scene.control->value = 0;
}

TEST_F(KleinScenesGLTest, ChooserSetsTheSurfaceStyle) {
    KleinBottle3Scene& scene = kleinScenes().three;
    // Ends on 0 so the shared scene is left in its first style.
    for (int choice : {1, 2, 0}) {
        scene.control->selectedChoice = choice;
        drawFrame(scene);
        EXPECT_EQ(scene.model.drawMode, choice);
        EXPECT_EQ(scene.model.kind, KleinKindBottle);
    }
}

TEST_F(KleinScenesGLTest, DialSlidesTheLabelOneLapPerTurn) {
    KleinBottle4Scene& scene = kleinScenes().four;
    const struct {
        double angle;
        int firstRow;
        bool flipped;
    } cases[] = {{0, 14, false},
                 {-2 * pi, 14, true},
                 {2 * pi, 14, true},
                 {4 * pi, 14, false},
                 {pi, 64, false}};
    for (const auto& c : cases) {
        scene.control->setAngle(c.angle);
        drawFrame(scene);
        // angle / (4 pi) + 0.07, through the decimal constant.
        EXPECT_NEAR(scene.model.morph, c.angle / (4 * pi) + 0.07, 1e-15) << c.angle;
        const LabelPlacement p = placeLabel(scene.model.morph, 100, 50);
        EXPECT_EQ(p.firstRow, c.firstRow) << c.angle;
        EXPECT_EQ(p.flipped, c.flipped) << c.angle;
    }
    scene.control->setAngle(0);
}

TEST_F(KleinScenesGLTest, CutSliderOpensTheBottleAndLeavesItWhole) {
    KleinBottle5Scene& scene = kleinScenes().five;
    KleinBottleModel whole(KleinKindCutBottle);
    // Value goes straight into morph; after each frame cut is 0 and vertex 1234 matches the whole
    // bottle's, so no frame leaves the bottle cut.
    for (double value : {0.0, 0.25, 0.5, 1.0}) {
        scene.control->value = value;
        drawFrame(scene);
        EXPECT_EQ(scene.model.kind, KleinKindCutBottle);
        EXPECT_EQ(scene.model.morph, value);
        EXPECT_EQ(scene.model.cut, 0.0);
        EXPECT_EQ(scene.model.vertices[1234].z, whole.vertices[1234].z) << value;
    }
    scene.control->value = 0;
}

// A pixel projection of 800 by 600 with each picture drawn about (400, 300). Picture 0 is solid
// green, picture 1 has green and black stripes across x, picture 2 is green at about half strength
// over black, and beyond the edges is black. Blending is set to ONE, ZERO so a chooser that
// changes it without restoring fails.
TEST_F(KleinScenesGLTest, ChooserPicturesAreSolidStripedAndTranslucent) {
    DrawModeChooser& chooser = *kleinScenes().three.control;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 800, 0, 600, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glBlendFunc(GL_ONE, GL_ZERO);
    const std::array<int, 3> green = {26, 179, 77};
    const std::array<int, 3> halfGreen = {13, 89, 38};
    const std::array<int, 3> black = {0, 0, 0};
    const struct {
        int index;
        int dx;
        std::array<int, 3> colour;
    } cases[] = {{0, 0, green},     {0, -6, green},    {0, 8, black}, {1, -6, green},
                 {1, -4, black},    {1, 2, green},     {1, 6, green}, {1, 0, black},
                 {2, 0, halfGreen}, {2, 6, halfGreen}, {2, -8, black}};
    for (const auto& c : cases) {
        glClear(GL_COLOR_BUFFER_BIT);
        glLoadIdentity();
        glTranslated(400, 300, 0);
        chooser.drawChoice(c.index);
        // One step of rounding in the colour conversion and the blend.
        const auto got = gltest::readPixel(400 + c.dx, 300);
        EXPECT_TRUE(near(got, c.colour, 2)) << "picture " << c.index << " at dx " << c.dx << ": "
                                            << got[0] << " " << got[1] << " " << got[2];
        EXPECT_FALSE(gltest::isEnabled(GL_BLEND));
        EXPECT_EQ(gltest::readInteger(GL_BLEND_SRC), GL_ONE);
    }
    // Leaves the modelview at identity for the tests after this one.
    glLoadIdentity();
}

} // namespace
