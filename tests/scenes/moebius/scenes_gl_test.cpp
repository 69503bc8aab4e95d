// The six Moebius exhibits in a real GL context: controls to model, cache, wheels and picking.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/elapsed_time.h"
#include "draw/trackball.h"
#include "scenes/moebius/cut_in_three_scene.h"
#include "scenes/moebius/map_scene.h"
#include "scenes/moebius/sliding_scene.h"
#include "scenes/moebius/strip_scene.h"
#include "scenes/moebius/wheels_scene.h"
#include "support/gl_context.h"
#include "widgets/choice_row.h"
#include "widgets/dial.h"
#include "widgets/slider.h"

namespace {
const double pi = 3.141592653589793;

// Built during static construction, before main opens the window, like the program's own.
SliderStripScene squareScene("Moebius", "Dal quadrato al nastro di Moebius", "", Plain);
const int beforeWheels = elapsedTimeMs();
WheelsScene wheelsScene;
const int afterWheels = elapsedTimeMs();
SliderStripScene cutInTwoScene("Moebius3", "Nastro tagliato in due", "", CutInTwo);
SlidingScene slidingScene;
CutInThreeScene cutInThreeScene;
MapScene mapScene;

using Frame = std::vector<unsigned char>;

// One frame of a scene as the program draws it (without the overlay), read back.
Frame drawFrame(Scene& scene) {
    scene.reshape(gltest::windowWidth, gltest::windowHeight);
    scene.setupGL();
    scene.panel()->resize(gltest::windowWidth, gltest::windowHeight);
    scene.clear();
    scene.draw();
    Frame pixels(size_t(gltest::windowWidth) * gltest::windowHeight * 3);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, gltest::windowWidth, gltest::windowHeight, GL_RGB, GL_UNSIGNED_BYTE,
                 pixels.data());
    return pixels;
}

// Pixels for which `test` holds.
template <class Test> int countPixels(const Frame& frame, Test test) {
    int count = 0;
    for (size_t i = 0; i + 2 < frame.size(); i += 3)
        count += test(frame[i], frame[i + 1], frame[i + 2]) ? 1 : 0;
    return count;
}

int nonBackground(const Frame& frame) {
    return countPixels(frame, [](int r, int g, int b) { return r != 9 || g != 48 || b != 75; });
}

std::array<int, 3> pixelAt(const Frame& frame, const Vec2& p) {
    const size_t i =
        (size_t(std::lround(p.y)) * gltest::windowWidth + size_t(std::lround(p.x))) * 3;
    return {frame[i], frame[i + 1], frame[i + 2]};
}

// A press and release at p through whatever the scene puts under the pointer there.
void clickAt(Scene& scene, const Vec2& p) {
    scene.panel()->resize(gltest::windowWidth, gltest::windowHeight);
    Interactor* target = scene.interactorAt(p);
    ASSERT_NE(target, nullptr);
    target->press(p);
    target->release(p);
}

class MoebiusScenes : public testing::Test {
protected:
    float savedRotation[16];
    void SetUp() override {
        gltest::resetState();
        std::memcpy(savedRotation, moebiusTrackball.rotation, sizeof savedRotation);
    }
    void TearDown() override {
        releaseElapsedTime();
        std::memcpy(moebiusTrackball.rotation, savedRotation, sizeof savedRotation);
        moebiusTrackball.spinVelocity = {0, 0};
    }
};

TEST_F(MoebiusScenes, FirstWheelStartsAtTheSeamWhenTheProgramStarts) {
    // Declared first, so it runs before any other test touches the wheels.
    ASSERT_EQ(wheelsScene.strip.wheelPhases.size(), 1u);
    // The wheel was added while the scene was built, before main opened the window; its
    // phase puts it at x = 1, the seam, at that moment. Phases are tenths of a millisecond
    // count, exact to the rounding of one product.
    const double addedAt = -wheelsScene.strip.wheelPhases[0] / 0.0001;
    EXPECT_GE(addedAt, beforeWheels - 1e-6);
    EXPECT_LE(addedAt, afterWheels + 1e-6);
    // Now that the toolkit runs, the clock that places the wheels continues from the same
    // origin: the wheel has moved on only by the few seconds since the program started.
    const int now = elapsedTimeMs();
    EXPECT_GE(now, afterWheels);
    EXPECT_LT(now - afterWheels, 60000) << "the clock jumped when the toolkit started";
    const double x = 0.0001 * now + wheelsScene.strip.wheelPhases[0] + 1.0;
    EXPECT_GE(x, 1.0);
    EXPECT_LT(x, 1.0 + 0.0001 * 60000);
}

TEST_F(MoebiusScenes, StyleRowRebuildsTheCachedStripOnlyForANewStyle) {
    // Nothing has drawn the wheels scene yet: the cache is built by its first frame.
    EXPECT_TRUE(wheelsScene.strip.listDirty);
    wheelsScene.strip.clearWheels(); // the strip alone
    const int solid = nonBackground(drawFrame(wheelsScene));
    EXPECT_FALSE(wheelsScene.strip.listDirty);
    EXPECT_TRUE(glIsList(wheelsScene.strip.listId));
    EXPECT_GT(solid, 10000);

    // With the cache emptied behind the scene's back, only a rebuild can bring the strip back.
    auto emptyTheCache = [] {
        glNewList(wheelsScene.strip.listId, GL_COMPILE);
        glEndList();
    };
    const Vec2 choice0 = wheelsScene.styleRow->choiceCentre(0);
    const Vec2 choice1 = wheelsScene.styleRow->choiceCentre(1);
    emptyTheCache();
    clickAt(wheelsScene, choice0); // already chosen
    EXPECT_EQ(nonBackground(drawFrame(wheelsScene)), 0);

    clickAt(wheelsScene, choice1);
    const int sliced = nonBackground(drawFrame(wheelsScene));
    EXPECT_EQ(wheelsScene.strip.listVariant, 1);
    EXPECT_GT(sliced, 10000);
    EXPECT_LT(sliced, solid); // the gaps between the slices show the background

    emptyTheCache();
    clickAt(wheelsScene, choice1);
    EXPECT_EQ(nonBackground(drawFrame(wheelsScene)), 0);

    clickAt(wheelsScene, choice0);
    EXPECT_EQ(nonBackground(drawFrame(wheelsScene)), solid);
}

TEST_F(MoebiusScenes, WheelButtonsAddRemoveAndClear) {
    auto& phases = wheelsScene.strip.wheelPhases;
    wheelsScene.strip.clearWheels();
    const Vec2 add{100, 20}, remove{120, 20}, clear{140, 20};
    struct Step {
        int ms;
        Vec2 button;
        std::vector<double> phases; // expected afterwards, oldest first
    };
    const Step steps[] = {
        {1000, add, {-0.1}},
        {2000, add, {-0.1, -0.2}},
        {2500, add, {-0.1, -0.2, -0.25}},
        {3000, remove, {-0.2, -0.25}}, // the oldest goes
        {3500, clear, {}},
        {4000, remove, {}}, // nothing to remove
        {5000, add, {-0.5}},
    };
    for (const Step& s : steps) {
        driveElapsedTime(s.ms);
        clickAt(wheelsScene, s.button);
        ASSERT_EQ(phases.size(), s.phases.size()) << "at " << s.ms << " ms";
        for (size_t i = 0; i < phases.size(); ++i)
            // -0.0001 times the milliseconds, one rounding.
            EXPECT_NEAR(phases[i], s.phases[i], 1e-12) << "wheel " << i << " at " << s.ms;
    }
    // A wheel shows on the cached strip and moves with the clock.
    driveElapsedTime(5000);
    const Frame atStart = drawFrame(wheelsScene);
    driveElapsedTime(6000);
    const Frame later = drawFrame(wheelsScene);
    EXPECT_FALSE(atStart == later);
    wheelsScene.strip.clearWheels();
    const Frame still = drawFrame(wheelsScene);
    driveElapsedTime(7000);
    EXPECT_TRUE(drawFrame(wheelsScene) == still);
}

struct SliderCase {
    SliderStripScene* scene;
    double slider;
    double dial;
    double bend, separation, twist;
};

TEST_F(MoebiusScenes, SliderAndDialDriveTheStrip) {
    const SliderCase cases[] = {
        {&squareScene, 0.0, pi, 0.0, 0.0, pi},
        {&squareScene, 0.4, 3.0, 0.4, 0.0, pi}, // 3.0 snaps onto pi
        {&squareScene, 1.0, 2.0, 1.0, 0.0, 2.0},
        {&cutInTwoScene, 0.0, pi, 1.0, 0.0, pi},
        {&cutInTwoScene, 0.2, 6.5, 1.0, 0.2, 2 * pi},
    };
    for (const SliderCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scene->title() << " slider " << c.slider);
        c.scene->progressSlider->value = c.slider;
        c.scene->twistDial->setAngle(c.dial);
        drawFrame(*c.scene);
        EXPECT_EQ(c.scene->strip.progress, c.slider);
        EXPECT_EQ(c.scene->strip.bend, c.bend);
        EXPECT_EQ(c.scene->strip.separation, c.separation);
        // Snapping divides by pi and multiplies back.
        EXPECT_NEAR(c.scene->strip.twist, c.twist, 1e-12);
        c.scene->progressSlider->value = 0;
        c.scene->twistDial->setAngle(pi);
    }
}

TEST_F(MoebiusScenes, FlatSquareFillsTheMiddleAndTheClosedRingLeavesAHole) {
    squareScene.progressSlider->value = 0;
    const Frame flat = drawFrame(squareScene);
    const auto middle = pixelAt(flat, {400, 300});
    EXPECT_GT(middle[1], 150) << "the teal square covers the middle";
    squareScene.progressSlider->value = 1;
    const Frame ring = drawFrame(squareScene);
    EXPECT_EQ(pixelAt(ring, {400, 300}), (std::array<int, 3>{9, 48, 75}));
    EXPECT_GT(nonBackground(ring), 2 * nonBackground(flat));
    squareScene.progressSlider->value = 0;
}

TEST_F(MoebiusScenes, MiddleBandRowColoursOrRemovesTheMiddlePiece) {
    auto yellow = [](int r, int g, int b) { return r > 120 && g > 120 && b < r / 2; };
    struct BandCase {
        int choice;
        bool yellowShown;
    };
    cutInThreeScene.progressSlider->value = 1.0;
    int pixelsWithMiddle = 0;
    for (const BandCase& c : {BandCase{0, false}, BandCase{1, true}, BandCase{2, false}}) {
        clickAt(cutInThreeScene, cutInThreeScene.bandRow->choiceCentre(c.choice));
        const Frame frame = drawFrame(cutInThreeScene);
        EXPECT_EQ(cutInThreeScene.strip.middleBand, c.choice);
        EXPECT_EQ(countPixels(frame, yellow) > 500, c.yellowShown) << "choice " << c.choice;
        if (c.choice == 0) {
            pixelsWithMiddle = nonBackground(frame);
        } else if (c.choice == 2) {
            EXPECT_LT(nonBackground(frame), pixelsWithMiddle);
        }
    }
    clickAt(cutInThreeScene, cutInThreeScene.bandRow->choiceCentre(0));
    cutInThreeScene.progressSlider->value = 0.0;
    drawFrame(cutInThreeScene);
    EXPECT_EQ(cutInThreeScene.strip.separation, 0.0);
}

TEST_F(MoebiusScenes, SlideDialSetsTheSlidingProgress) {
    struct SlideCase {
        double angle, progress;
    };
    for (const SlideCase& c : {SlideCase{pi, 0.25}, SlideCase{pi / 2, 0.125},
                               SlideCase{-pi / 2, -0.125}, SlideCase{2 * pi, 0.5}}) {
        slidingScene.slideDial->setAngle(c.angle);
        drawFrame(slidingScene);
        // The angle times 1 / (4 pi) rounds in the last bits.
        EXPECT_NEAR(slidingScene.strip.progress, c.progress, 1e-12) << "angle " << c.angle;
    }
    // Half a cycle of progress apart, or a whole turn of the dial: the same picture.
    slidingScene.slideDial->setAngle(-pi / 2);
    const Frame below = drawFrame(slidingScene);
    slidingScene.slideDial->setAngle(3 * pi / 2);
    EXPECT_TRUE(drawFrame(slidingScene) == below);
    slidingScene.slideDial->setAngle(pi);
}

// Where a point of the strip (strip coordinates) shows in the window, through the scene's
// own transforms.
Vec2 windowPoint(const StripModel& strip, double x, double u, double v) {
    Vec3 p, across, normal;
    strip.frameAt(x, p, across, normal);
    const Vec3 q = p + u * across + v * normal;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslated(0, 0, -10);
    glMultMatrixf(moebiusTrackball.rotation);
    glRotatef(90, 0, 0, 1);
    glRotatef(-90, 0, 1, 0);
    GLdouble model[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glPopMatrix();
    GLdouble wx = 0, wy = 0, wz = 0;
    gluProject(q.x, q.y, q.z, model, projection, viewport, &wx, &wy, &wz);
    return {wx, wy};
}

class MapPicking : public MoebiusScenes {
protected:
    void SetUp() override {
        MoebiusScenes::SetUp();
        for (auto& c : mapScene.strip.regionColour)
            c = 0;
        // Turned half round, so the middle of the strip (x = 0.5) faces the viewer up close.
        const float halfTurn[16] = {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};
        std::memcpy(moebiusTrackball.rotation, halfTurn, sizeof halfTurn);
        drawFrame(mapScene);
    }
    static bool isCyan(const std::array<int, 3>& c) {
        return c[0] < 60 && c[1] > 100 && c[2] > 100;
    }
    static bool isDark(const std::array<int, 3>& c) { return c[0] < 90 && c[1] < 90 && c[2] < 90; }
};

TEST_F(MapPicking, ClickOnARegionPaintsItAndASecondClickClearsIt) {
    mapScene.strip.drawStrip(); // sets bend 1 for windowPoint
    const Vec2 inRegion4 = windowPoint(mapScene.strip, 0.33, 0.0, 0.025);
    ASSERT_TRUE(isDark(pixelAt(drawFrame(mapScene), inRegion4)));
    EXPECT_EQ(mapScene.pick(inRegion4), 4);

    Interactor* target = mapScene.interactorAt(inRegion4);
    ASSERT_EQ(target, static_cast<Interactor*>(&mapScene));
    float before[16];
    std::memcpy(before, moebiusTrackball.rotation, sizeof before);
    target->press(inRegion4);
    EXPECT_FALSE(mapScene.rotating);
    // Dragging after painting neither turns the strip nor paints more.
    target->drag(inRegion4 + Vec2{60, 40});
    target->release(inRegion4 + Vec2{60, 40});
    EXPECT_EQ(std::memcmp(before, moebiusTrackball.rotation, sizeof before), 0);
    const std::int32_t painted[6] = {0, 0, 0, 4, 0, 0};
    EXPECT_EQ(std::memcmp(mapScene.strip.regionColour, painted, sizeof painted), 0);
    const auto colour = pixelAt(drawFrame(mapScene), inRegion4);
    EXPECT_TRUE(isCyan(colour)) << colour[0] << " " << colour[1] << " " << colour[2];

    target->press(inRegion4);
    target->release(inRegion4);
    for (int c : mapScene.strip.regionColour)
        EXPECT_EQ(c, 0);
    EXPECT_TRUE(isDark(pixelAt(drawFrame(mapScene), inRegion4)));
}

TEST_F(MapPicking, PressOnABoundaryLineOrOffTheStripTurnsIt) {
    mapScene.strip.drawStrip();
    // The cross line of the middle stripe at x = 0.498 ... 0.502, 5.8 pixels wide up close:
    // wider than the 5-pixel pick square around its middle.
    const Vec2 onLine = windowPoint(mapScene.strip, 0.5, 0.0, 0.025);
    const Vec2 offStrip{700, 500};
    for (const Vec2& p : {onLine, offStrip}) {
        SCOPED_TRACE(testing::Message() << "press at " << p.x << ", " << p.y);
        EXPECT_EQ(mapScene.pick(p), 0);
        float before[16];
        std::memcpy(before, moebiusTrackball.rotation, sizeof before);
        mapScene.press(p);
        EXPECT_TRUE(mapScene.rotating);
        mapScene.drag(p + Vec2{30, 0});
        mapScene.release(p + Vec2{30, 0});
        EXPECT_NE(std::memcmp(before, moebiusTrackball.rotation, sizeof before), 0);
        for (int c : mapScene.strip.regionColour)
            EXPECT_EQ(c, 0);
        std::memcpy(moebiusTrackball.rotation, before, sizeof before);
        moebiusTrackball.spinVelocity = {0, 0};
    }
    // Either side of the line lie regions 4 and 5.
    EXPECT_EQ(mapScene.pick(windowPoint(mapScene.strip, 0.49, 0.0, 0.025)), 4);
    EXPECT_EQ(mapScene.pick(windowPoint(mapScene.strip, 0.51, 0.0, 0.025)), 5);
}

TEST_F(MoebiusScenes, EveryExhibitSharesTheTrackballAndKeepsTheMatrix) {
    struct Exhibit {
        Scene* scene;
        const char* title;
    };
    const Exhibit exhibits[] = {
        {&squareScene, "Dal quadrato al nastro di Moebius"},
        {&wheelsScene, "Rotelline sul nastro"},
        {&cutInTwoScene, "Nastro tagliato in due"},
        {&slidingScene, "Nastro che scorre su se stesso"},
        {&cutInThreeScene, "Nastro tagliato in tre"},
        {&mapScene, "Mappa sul nastro"},
    };
    for (const Exhibit& e : exhibits) {
        SCOPED_TRACE(e.title);
        EXPECT_EQ(e.scene->title(), e.title);
        EXPECT_EQ(e.scene->defaultInteractor(), static_cast<Interactor*>(&moebiusTrackball));
        e.scene->reshape(gltest::windowWidth, gltest::windowHeight);
        e.scene->setupGL();
        const auto before = gltest::readMatrix(GL_MODELVIEW_MATRIX);
        e.scene->draw();
        EXPECT_EQ(gltest::readMatrix(GL_MODELVIEW_MATRIX), before);
        EXPECT_EQ(gltest::readInteger(GL_MATRIX_MODE), GL_MODELVIEW);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}
} // namespace
