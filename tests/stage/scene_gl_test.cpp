// The scene base in a real GL context: projection, light, clearing, picking and the overlay.
#include <GL/glu.h>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

#include "draw/gl_utils.h"
#include "stage/scene.h"
#include "stage/scene_registry.h"
#include "support/gl_context.h"
#include "widgets/slider.h"

namespace {

using gltest::readMatrix;
using gltest::readPixel;

// Draws named squares facing the viewer at chosen depths; picking sees their names.
class SquaresScene : public Scene {
public:
    // One square to draw: a 2 by 2 quad centred on (x, y), lying in the plane z, so it faces a
    // viewer looking down the negative z axis.
    struct Square {
        int name; // 0: drawn under the base name only
        double x, y, z;
    };
    // Drawn in this order on each frame, so the order of the picking cases below is the drawing
    // order.
    std::vector<Square> squares;
    Interactor none;

    SquaresScene() : Scene("squares") {}
    // The scene hands out its own do-nothing interactor; these tests never send it input.
    Interactor* defaultInteractor() override { return &none; }
    // Each named square is bracketed by a push and pop of its name, so the name stack is back at
    // its starting depth between squares. A hit on that square then records the name above
    // whatever base name the scene pushes.
    void drawWith(const FrameContext&) override {
        for (const Square& s : squares) {
            if (s.name)
                glPushName(GLuint(s.name));
            glBegin(GL_QUADS);
            glVertex3d(s.x - 1, s.y - 1, s.z);
            glVertex3d(s.x + 1, s.y - 1, s.z);
            glVertex3d(s.x + 1, s.y + 1, s.z);
            glVertex3d(s.x - 1, s.y + 1, s.z);
            glEnd();
            if (s.name)
                glPopName();
        }
    }
};

class SceneGLTest : public ::testing::Test {
protected:
    // Every test starts from reset GL state, no squares and the standard projection for the test
    // window. Squares must be emptied here because the scene object outlives each test.
    void SetUp() override {
        gltest::resetState();
        scene().squares.clear();
        scene().reshape(gltest::windowWidth, gltest::windowHeight);
    }
    // A single function-local static is shared by every test in the fixture and built on first
    // use, so anything a test sets on it stays unless SetUp or the test undoes it.
    static SquaresScene& scene() {
        static SquaresScene instance;
        return instance;
    }
};

TEST_F(SceneGLTest, ReshapeSetsA45DegreePerspectiveAndResetsTheModelView) {
    glMatrixMode(GL_MODELVIEW);
    // The translation is there so the identity check below shows that reshape reloads the model
    // view rather than keeping it.
    glTranslated(1, 2, 3);
    scene().reshape(800, 600);
    EXPECT_EQ(gltest::readInteger(GL_MATRIX_MODE), GL_MODELVIEW);
    const auto p = readMatrix(GL_PROJECTION_MATRIX);
    // f is cot(22.5°), about 2.414: the y scale of a 45-degree vertical field of view.
    const double f = 1.0 / std::tan(22.5 * M_PI / 180.0);
    // Single-precision matrix entries.
    EXPECT_NEAR(p[5], f, 1e-5);
    // For 800 by 600 the aspect is 1.333, so p[0] is about 2.414 / 1.333 = 1.811.
    EXPECT_NEAR(p[0], f / (800.0 / 600.0), 1e-5);
    // These two entries pin the clipping planes at near 1 and far 20: p[10] = -21/19 ≈ -1.105 and
    // p[14] = -40/19 ≈ -2.105.
    EXPECT_NEAR(p[10], -(20.0 + 1.0) / (20.0 - 1.0), 1e-5);
    EXPECT_NEAR(p[14], -2.0 * 20.0 * 1.0 / (20.0 - 1.0), 1e-5);
    const auto m = readMatrix(GL_MODELVIEW_MATRIX);
    // In the column-major 4 by 4 matrix, the diagonal sits at indices 0, 5, 10 and 15, which are
    // exactly those where i % 5 == 0.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m[size_t(i)], i % 5 == 0 ? 1.0 : 0.0) << i;
}

TEST_F(SceneGLTest, ZeroSizedReshapeLeavesAFiniteProjection) {
    // A zero height would make width over height infinite or undefined, and a zero width makes it
    // zero. Both must still give a matrix with no NaN or infinity.
    for (auto size : {std::pair<int, int>{0, 0}, {800, 0}}) {
        scene().reshape(size.first, size.second);
        const auto p = readMatrix(GL_PROJECTION_MATRIX);
        for (double v : p)
            EXPECT_TRUE(std::isfinite(v)) << size.first << "x" << size.second;
    }
}

TEST_F(SceneGLTest, SetupGLFixesTheLightInEyeCoordinates) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    scene().setupGL();
    GLfloat position[4];
    glGetLightfv(GL_LIGHT0, GL_POSITION, position);
    EXPECT_FLOAT_EQ(position[0], 0.0f);
    EXPECT_FLOAT_EQ(position[1], 10.0f);
    EXPECT_FLOAT_EQ(position[2], 10.0f);
    EXPECT_FLOAT_EQ(position[3], 1.0f);
    for (GLenum cap : {GL_AUTO_NORMAL, GL_NORMALIZE, GL_LIGHTING, GL_DEPTH_TEST, GL_LIGHT0})
        EXPECT_TRUE(gltest::isEnabled(cap)) << cap;
    GLfloat twoSided = 0, diffuse[4];
    glGetFloatv(GL_LIGHT_MODEL_TWO_SIDE, &twoSided);
    EXPECT_EQ(twoSided, 1.0f);
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    EXPECT_FLOAT_EQ(diffuse[0], 0.8f);
}

TEST_F(SceneGLTest, ClearUsesTheSharedBackgroundColour) {
    // ClearColour is global and shared, so its bytes are saved here and put back at the end for
    // later tests.
    const int saved[3] = {ClearColour[0], ClearColour[1], ClearColour[2]};
    scene().clear();
    EXPECT_EQ(readPixel(400, 300), (std::array<int, 3>{9, 48, 75}));
    ClearColour[0] = ClearColour[1] = ClearColour[2] = 255;
    scene().clear();
    EXPECT_EQ(readPixel(10, 590), (std::array<int, 3>{255, 255, 255}));
    std::copy(saved, saved + 3, ClearColour);
}

TEST_F(SceneGLTest, PickReturnsTheNearestNamedPrimitive) {
    struct Case {
        const char* what;
        std::vector<SquaresScene::Square> squares;
        int expected;
    } cases[] = {
        {"empty background", {}, 0},
        {"one square", {{7, 0, 0, -10}}, 7},
        {"nearer drawn second", {{3, 0, 0, -12}, {4, 0, 0, -8}}, 4},
        {"nearer drawn first", {{4, 0, 0, -8}, {3, 0, 0, -12}}, 4},
        {"equal depths keep the first", {{5, 0, 0, -10}, {6, 0, 0, -10}}, 5},
        {"only the base name", {{0, 0, 0, -10}}, 0},
        {"square off to the side", {{9, 3, 0, -10}}, 0},
    };
    for (const Case& c : cases) {
        scene().squares = c.squares;
        EXPECT_EQ(scene().pick({400, 300}), c.expected) << c.what;
    }
    EXPECT_EQ(gltest::readInteger(GL_MATRIX_MODE), GL_MODELVIEW);
    EXPECT_EQ(gltest::readInteger(GL_RENDER_MODE), GL_RENDER);
}

// Each hit record takes at least four buffer entries, so 400 of them need at least 1600. The
// expected 0 means an overflowed selection yields no name at all, not the nearest of the records
// that fit.
TEST_F(SceneGLTest, PickOverflowReturnsNothing) {
    // Far more hit records than the 512-entry buffer holds.
    for (int i = 1; i <= 400; ++i)
        scene().squares.push_back({i, 0, 0, -10.0 - i * 0.01});
    EXPECT_EQ(scene().pick({400, 300}), 0);
}

TEST_F(SceneGLTest, DrawCylinderRunsAlongTheSegment) {
    struct Case {
        Vec3 p, q;
        double zMin, zMax;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 1}, 0, 1},
        {{0, 0, 0}, {0, 0, -1}, -1, 0},
    };
    for (const Case& c : cases) {
        const auto vertices = gltest::allVertices(
            gltest::captureGeometry([&] { drawCylinder(c.p, 0.5, c.q, 0.5); }, 4.0));
        ASSERT_FALSE(vertices.empty());
        double zMin = 1e9, zMax = -1e9;
        for (const Vec3& v : vertices) {
            zMin = std::min(zMin, v.z);
            zMax = std::max(zMax, v.z);
            // Feedback depths are 24-bit fixed point over a range of 8 units.
            EXPECT_NEAR(std::hypot(v.x, v.y), 0.5, 1e-4);
        }
        EXPECT_NEAR(zMin, c.zMin, 1e-4);
        EXPECT_NEAR(zMax, c.zMax, 1e-4);
    }
    // A segment only 0.000005 long must produce no geometry at all.
    EXPECT_TRUE(gltest::captureGeometry([] {
                    drawCylinder({1, 1, 1}, 1, {1, 1, 1.000005}, 1);
                }).empty());
}

TEST_F(SceneGLTest, DrawingRoutinesLeaveTheMatrixAndStackAsTheyFoundThem) {
    glMatrixMode(GL_MODELVIEW);
    glTranslated(0.5, -1, -7);
    const auto before = readMatrix(GL_MODELVIEW_MATRIX);
    const int depth = gltest::readInteger(GL_MODELVIEW_STACK_DEPTH);
    drawCylinder({0, 0, 0}, 0.2, {1, 2, 3}, 0.1);
    drawRod({0, 0, 0}, {0, 0, -2}, 0.3);
    // Equal endpoints give a rod with no direction, and it must still leave the matrix stack as it
    // was.
    drawRod({0, 0, 0}, {0, 0, 0}, 0.3);
    scene().draw();
    // The panel is sized before it draws, as a window would size it.
    scene().panel()->resize(800, 600);
    scene().panel()->draw();
    EXPECT_EQ(readMatrix(GL_MODELVIEW_MATRIX), before);
    EXPECT_EQ(gltest::readInteger(GL_MODELVIEW_STACK_DEPTH), depth);
    EXPECT_EQ(gltest::readInteger(GL_MATRIX_MODE), GL_MODELVIEW);
}

// Both features are off beforehand, so a pass means the overlay turns them on when it finishes,
// whatever it found.
TEST_F(SceneGLTest, TheOverlayLeavesLightingAndDepthTestOn) {
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    scene().panel()->resize(800, 600);
    scene().panel()->draw();
    EXPECT_TRUE(gltest::isEnabled(GL_LIGHTING));
    EXPECT_TRUE(gltest::isEnabled(GL_DEPTH_TEST));
}

// SetUp left the model view at identity, so the product is the frame matrix itself. The third
// column comes out as (0, 0, 1) and the origin as the translation in entries 12 to 14.
TEST_F(SceneGLTest, MultFrameWithTheStandardAxesIsATranslation) {
    multFrame({1, 2, 3}, {1, 0, 0}, {0, 1, 0});
    const auto m = readMatrix(GL_MODELVIEW_MATRIX);
    const std::array<double, 16> expected = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
    EXPECT_EQ(m, expected);
}

// The companion programs' wider view of narrow windows, for one test.
struct KeptDesignedWidth {
    // The flag is set for this object's lifetime. The destructor sets it to false rather than to
    // its earlier value.
    KeptDesignedWidth() { SceneRegistry::instance().keepDesignedWidth = true; }
    ~KeptDesignedWidth() { SceneRegistry::instance().keepDesignedWidth = false; }
};

TEST_F(SceneGLTest, EveryWindowShapeKeepsTheModelUndistortedAndNarrowOnesSeeTheDesignedWidth) {
    const double f = 1.0 / std::tan(22.5 * M_PI / 180.0);
    const double designed = 800.0 / 600.0;
    KeptDesignedWidth companion;
    for (auto size : {std::pair<int, int>{800, 600},
                      {1920, 1080},
                      {1280, 1024},
                      {1080, 1920},
                      {300, 600},
                      {1600, 600}}) {
        scene().reshape(size.first, size.second);
        const auto p = readMatrix(GL_PROJECTION_MATRIX);
        const double aspect = double(size.first) / size.second;
        const std::string where = std::to_string(size.first) + "x" + std::to_string(size.second);
        // Single-precision matrix entries.
        EXPECT_NEAR(p[5] / p[0], aspect, 1e-5) << where << ": a unit across is a unit up";
        if (aspect >= designed) {
            EXPECT_NEAR(p[5], f, 1e-5) << where << ": 45 degrees from top to bottom";
        } else {
            EXPECT_NEAR(p[0], f / designed, 1e-5) << where << ": as wide a view as 800x600";
        }
    }
}

// Without the flag, every shape keeps p[5] at f, even the tall 1080 by 1920 and 300 by 600
// windows.
TEST_F(SceneGLTest, TheViewerKeepsFortyFiveDegreesOfHeightInEveryWindowShape) {
    const double f = 1.0 / std::tan(22.5 * M_PI / 180.0);
    for (auto size : {std::pair<int, int>{800, 600}, {1080, 1920}, {300, 600}, {1600, 600}}) {
        scene().reshape(size.first, size.second);
        const auto p = readMatrix(GL_PROJECTION_MATRIX);
        // Single-precision matrix entries.
        EXPECT_NEAR(p[5], f, 1e-5) << size.first << "x" << size.second;
    }
}

TEST_F(SceneGLTest, PickingInANarrowWindowFindsWhatItShows) {
    KeptDesignedWidth companion;
    // A 300 x 600 viewport sees 5.52 units either side at depth 10, as 800 x 600 does; a
    // square 3 units right of the centre lands 231 pixels from the left.
    glViewport(0, 0, 300, 600);
    scene().reshape(300, 600);
    scene().squares = {{9, 3, 0, -10}};
    EXPECT_EQ(scene().pick({231, 300}), 9);
    // The centre column maps to x = 0, outside the square's span from 2 to 3 + 1 = 4.
    EXPECT_EQ(scene().pick({150, 300}), 0);
}

// At scale 2 the reference point (150, 20) moves to (300, 40). There, y 43 lies inside the track's
// 4-pixel half-height, and y 47 lies just outside it.
TEST_F(SceneGLTest, ALargerPanelDrawsItsWidgetsLargerAboutTheirCorners) {
    // A slider's track is 100 pixels long and 4 high, centred on its reference point; at
    // scale 2 it is twice that, about the bottom-left corner, and the designed spot is empty.
    struct Case {
        double scale;
        int trackX, trackY, emptyX, emptyY;
    } cases[] = {
        {1.0, 150, 20, 150, 26},
        {2.0, 300, 40, 150, 20},
        {2.0, 300, 43, 300, 47},
        {3.0, 450, 60, 150, 20},
    };
    for (const Case& c : cases) {
        // Each case starts over, with an orthographic projection in which one unit is one pixel of
        // an 800 by 600 window.
        gltest::resetState();
        glMatrixMode(GL_PROJECTION);
        glOrtho(0, 800, 0, 600, -200, 200);
        glMatrixMode(GL_MODELVIEW);
        ControlPanel panel(SceneRegistry::instance(), ClearColour);
        // The panel is emptied of its own widgets so that the only thing drawn is the slider being
        // measured.
        panel.widgets.clear();
        panel.add(new Slider, AnchorBottomLeft, {150, 20});
        panel.uiScale = c.scale;
        panel.resize(800, 600);
        panel.draw();
        const std::array<int, 3> black = {0, 0, 0};
        const auto track = gltest::readPixel(c.trackX, c.trackY);
        // The track's red is 0.1, 25.5 in bytes, which the rasteriser may round either way.
        EXPECT_TRUE(std::abs(track[0] - 25) <= 1 && track[1] == 204 && track[2] == 204)
            << "scale " << c.scale << ": " << track[0] << "," << track[1] << "," << track[2];
        EXPECT_EQ(gltest::readPixel(c.emptyX, c.emptyY), black) << "scale " << c.scale;
        // After drawing, the model view stack is back at depth 1, and the line width is back at 1
        // whatever the scale.
        EXPECT_EQ(gltest::readInteger(GL_MODELVIEW_STACK_DEPTH), 1);
        GLfloat lineWidth = 0;
        glGetFloatv(GL_LINE_WIDTH, &lineWidth);
        EXPECT_EQ(lineWidth, 1.0f) << "scale " << c.scale;
    }
}

} // namespace
