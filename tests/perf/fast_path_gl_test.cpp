// The fast way of drawing each exhibit against the reference way kept in the library: the
// same pixels, the same map regions under the pointer, and no stale caches.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/elapsed_time.h"
#include "draw/trackball.h"
#include "programs/snap/snapshot_controls.h"
#include "roster/roster.h"
#include "scenes/klein/klein_bottle_model.h"
#include "scenes/moebius/map_scene.h"
#include "scenes/moebius/sliding_scene.h"
#include "scenes/ring/woven_band_scene.h"
#include "shell/event_dispatch.h"
#include "stage/frame.h"
#include "stage/scene.h"
#include "stage/scene_registry.h"
#include "support/exhibit_poses.h"
#include "support/gl_context.h"
#include "widgets/button.h"
#include "widgets/choice_row.h"
#include "widgets/dial.h"
#include "widgets/slider.h"

namespace {

// Draws the scene's frame, controls included, as the window would after two frames at the
// pose's clock reading and turn, and reads it back; the trackball is left as it was.
std::vector<unsigned char> drawPosed(Scene& scene, const Pose& pose, const FrameContext& context) {
    auto* trackball = scene.modelTrackball();
    const Trackball saved = trackball ? *trackball : Trackball();
    if (trackball)
        trackball->rotateBy(pose.turnX, pose.turnY);
    gltest::resetState();
    ViewportSize = {gltest::windowWidth, gltest::windowHeight};
    scene.reshape(gltest::windowWidth, gltest::windowHeight);
    scene.setupGL();
    scene.panel()->resize(gltest::windowWidth, gltest::windowHeight);
    // Two frames, so that whatever measures time between frames has a previous reading.
    driveElapsedTime(pose.timeMs - 16);
    drawFrame(scene, ViewportSize.width, ViewportSize.height, true, nullptr, context);
    driveElapsedTime(pose.timeMs);
    drawFrame(scene, ViewportSize.width, ViewportSize.height, true, nullptr, context);
    releaseElapsedTime();
    std::vector<unsigned char> pixels(size_t(gltest::windowWidth) * gltest::windowHeight * 3);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, gltest::windowWidth, gltest::windowHeight, GL_RGB, GL_UNSIGNED_BYTE,
                 pixels.data());
    if (trackball)
        *trackball = saved;
    return pixels;
}

// Every render sets all of the pose's controls again; buttons act anew.
std::vector<unsigned char> render(Scene& scene, const Pose& pose, bool reference,
                                  unsigned passes = ~0u) {
    const std::vector<ControlSetting> settings = settingsFor(scene, pose);
    EXPECT_EQ(checkSettings(scene, settings), "") << scene.key();
    // Wheels set off from where the clock stands when they are added.
    driveElapsedTime(pose.timeMs - 16);
    applySettings(scene, settings);
    releaseElapsedTime();
    FrameContext context;
    context.referencePath = reference;
    context.passes = passes;
    // Material as a program starts with it: some scenes leave their highlights set, and a
    // scene that does not set its own would then show them.
    const GLfloat none[4] = {0, 0, 0, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, none);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0.0f);
    return drawPosed(scene, pose, context);
}

struct Difference {
    int pixels = 0;  // pixels with any channel different
    int largest = 0; // the largest difference of one channel
    int firstX = -1, firstY = -1;
    int awayFromOutlines = 0; // of those, pixels where neither picture is dark
    int awayX = -1, awayY = -1;
    int awayColours[6] = {}; // the first of those in both pictures
};

// The polyhedra's black outlines, and the background, stay below this in every channel
// that is not blue; faces are brighter.
bool dark(const unsigned char* rgb) {
    return rgb[0] <= 40 && rgb[1] <= 60;
}

Difference compare(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    Difference d;
    if (a.size() != b.size()) {
        d.pixels = -1;
        return d;
    }
    for (size_t p = 0; p + 2 < a.size(); p += 3) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(int(a[p + c]) - int(b[p + c])));
        if (worst > 0) {
            if (d.pixels == 0) {
                d.firstX = int(p / 3) % gltest::windowWidth;
                d.firstY = int(p / 3) / gltest::windowWidth;
            }
            ++d.pixels;
            d.largest = std::max(d.largest, worst);
            if (!dark(&a[p]) && !dark(&b[p])) {
                if (d.awayFromOutlines == 0) {
                    d.awayX = int(p / 3) % gltest::windowWidth;
                    d.awayY = int(p / 3) / gltest::windowWidth;
                    for (size_t c = 0; c < 3; ++c) {
                        d.awayColours[c] = a[p + c];
                        d.awayColours[3 + c] = b[p + c];
                    }
                }
                ++d.awayFromOutlines;
            }
        }
    }
    return d;
}

// What the fast path may change in a picture.
struct Tolerance {
    int maxPixels = 0;         // pixels that may differ
    bool nearOutlines = false; // and then only where one of the two pictures is dark
};

::testing::AssertionResult sameWithin(const Difference& d, const Tolerance& t) {
    if (d.pixels < 0)
        return ::testing::AssertionFailure() << "pictures of different sizes";
    const bool fits = d.pixels <= t.maxPixels && (!t.nearOutlines || d.awayFromOutlines == 0);
    if (fits)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << d.pixels << " pixels differ, by up to " << d.largest << " levels, "
           << d.awayFromOutlines << " of them away from the outlines; the first at (" << d.firstX
           << ", " << d.firstY << ") from the top left; the first away from the "
           << "outlines at (" << d.awayX << ", " << d.awayY << "): " << d.awayColours[0] << " "
           << d.awayColours[1] << " " << d.awayColours[2] << " against " << d.awayColours[3] << " "
           << d.awayColours[4] << " " << d.awayColours[5];
}

// The polyhedra's outlines are rods whose axes lie in the plane of the faces they border,
// half buried: where rod and face meet, both reach a pixel at the same depth and rounding
// picks the winner (the reference shows speckles of face colour inside its outlines). The
// fast outlines are flat bands facing the eye, as wide as the ten-sided tubes at their
// widest, at the mean depth of the tubes' near sides: along their edges and ends, and where
// a face meets them, they cover a pixel the tube does not or the other way about (350 to
// 1525 pixels seen, most on "icododeca"): allowed, on at most 0.5 % of the window, and only
// where one of the two pictures shows the dark outline.
// The woven band and the sliding strips are closed solids, drawn the fast way without their
// inner sides. Where a solid passes through itself or another, a face and an inner side reach
// some pixels at the same depth, and where two faces meet at a seam rounding can leave a
// crack: on a few such pixels (1 to 6 per picture seen) the reference shows an inner side and
// the fast picture the face beyond. Allowed, on at most 0.01 % of the window.
const Tolerance innerSides = {gltest::windowWidth * gltest::windowHeight / 10000, false};

Tolerance toleranceFor(const Scene& scene) {
    const std::string key = scene.key();
    if (key == "tetratetra" || key == "cubeocta" || key == "icododeca")
        return {gltest::windowWidth * gltest::windowHeight / 200, true};
    if (key == "ring" || key == "Moebius4")
        return innerSides;
    return {};
}

Scene& sceneByKey(const std::string& key) {
    Scene* scene = SceneRegistry::instance().scenesByKey.at(key);
    return *scene;
}

class FastPath : public ::testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() {
        if (SceneRegistry::instance().count() == 0)
            buildCataloguePlaylist();
    }
};

// Where the fast path sends the same polygons in another way, the pixels are the same;
// toleranceFor says where not.
TEST_P(FastPath, DrawsWhatTheReferenceDraws) {
    Scene& scene = sceneByKey(GetParam());
    const Tolerance tolerance = toleranceFor(scene);
    for (const Pose& pose : poses) {
        const std::vector<unsigned char> reference = render(scene, pose, true);
        const std::vector<unsigned char> fast = render(scene, pose, false);
        EXPECT_TRUE(sameWithin(compare(reference, fast), tolerance))
            << scene.key() << ", " << pose.name;
    }
}

// Caches built for one value must not show after another: a render at the first values, at
// the second, then at the first again matches the reference at each.
TEST_P(FastPath, NothingStaleAfterAValueChangesAndComesBack) {
    Scene& scene = sceneByKey(GetParam());
    const Tolerance tolerance = toleranceFor(scene);
    const Pose& first = poses[1];
    const Pose second = {"second values, same time and turn",
                         0.8,
                         4.0,
                         9,
                         0,
                         first.timeMs,
                         first.turnX,
                         first.turnY};
    const std::vector<unsigned char> referenceFirst = render(scene, first, true);
    const std::vector<unsigned char> referenceSecond = render(scene, second, true);
    const std::vector<unsigned char> atFirst = render(scene, first, false);
    const std::vector<unsigned char> atSecond = render(scene, second, false);
    const std::vector<unsigned char> backAtFirst = render(scene, first, false);
    EXPECT_TRUE(sameWithin(compare(referenceFirst, atFirst), tolerance)) << "first";
    EXPECT_TRUE(sameWithin(compare(referenceSecond, atSecond), tolerance)) << "second";
    EXPECT_TRUE(sameWithin(compare(referenceFirst, backAtFirst), tolerance)) << "first again";
}

// What is kept from frame to frame (lists compiled for a shape, corners read off once, the
// highlight quads found for a view) must not carry one view into another: turned another
// way with every control where it stood, the fast picture still matches the reference.
TEST_P(FastPath, NothingOfOneTurnStaysInAnother) {
    Scene& scene = sceneByKey(GetParam());
    const Pose& first = poses[1];
    const Pose turned = {"first values, turned", first.slider, first.dial, first.choice,
                         first.buttonPresses,    first.timeMs, -60,        45};
    render(scene, first, false);
    const std::vector<unsigned char> fast = render(scene, turned, false);
    const std::vector<unsigned char> reference = render(scene, turned, true);
    EXPECT_TRUE(sameWithin(compare(reference, fast), toleranceFor(scene))) << scene.key();
}

// The woven band leaves out its inner faces while its edge tube is whole: seen from every
// side, at any cut of the band and turn of its cross-sections, nothing but the crossings'
// few pixels may change; with the tube shortened the inside shows, and every face is drawn.
struct BandView {
    const char* name;
    double cut, rim, turn;
    double turnX, turnY;
};

const BandView bandViews[] = {
    {"whole, from above", 0, 0, 0, 0, 0},
    {"whole, edge on", 0, 0, 0, 0, 90},
    {"whole, turned, from below", 0, 0, 2.5, 30, 170},
    {"cut short, ends in view", 0.35, 0, 1.0, 80, 30},
    {"cut short, ends from the side", 0.7, 0, 4.0, -100, 60},
    {"almost all cut away", 0.99, 0, 0.3, 45, -45},
    {"tube shortened, inside in view", 0.2, 0.4, 0.5, 20, 80},
};

TEST(FastBand, HidesNothingThatShowsFromAnySide) {
    if (SceneRegistry::instance().count() == 0)
        buildCataloguePlaylist();
    auto& band = dynamic_cast<WovenBandScene&>(sceneByKey("ring"));
    const Trackball saved = band.trackball;
    for (const BandView& view : bandViews) {
        band.bandSlider->value = view.cut;
        band.rimSlider->value = view.rim;
        band.turnDial->setAngle(view.turn);
        const Pose pose = {view.name, -1, -1, -1, 0, 0, view.turnX, view.turnY};
        const std::vector<unsigned char> reference = render(band, pose, true);
        const std::vector<unsigned char> fast = render(band, pose, false);
        const Tolerance tolerance = view.rim > 0 ? Tolerance{} : innerSides;
        EXPECT_TRUE(sameWithin(compare(reference, fast), tolerance)) << view.name;
    }
    band.trackball = saved;
    band.reset();
}

// The sliding strips leave out their inner sides while the twist is a whole number of
// half-turns, which closes them; with any other twist their ends are open and every face is
// drawn.
struct SlideView {
    const char* name;
    double twist, slide;
    double turnX, turnY;
    bool closed;
};

const SlideView slideViews[] = {
    {"half-turn, apart", 3.141592653589793, 3.141592653589793, 0, 0, true},
    {"half-turn, overlapping", 3.141592653589793, 2.0, 40, 60, true},
    {"two half-turns", 6.283185307179586, 5.0, -70, 20, true},
    {"three half-turns, from below", 9.42477796076938, 0.5, 120, 170, true},
    {"locked onto a half-turn", 3.3, 9.0, 10, -40, true},
    {"between half-turns: open ends", 4.7, 3.0, 30, 30, false},
};

TEST(FastSlide, HidesNothingThatShowsAtAnyTwist) {
    if (SceneRegistry::instance().count() == 0)
        buildCataloguePlaylist();
    auto& sliding = dynamic_cast<SlidingScene&>(sceneByKey("Moebius4"));
    for (const SlideView& view : slideViews) {
        sliding.twistDial->setAngle(view.twist);
        sliding.slideDial->setAngle(view.slide);
        const Pose pose = {view.name, -1, -1, -1, 0, 0, view.turnX, view.turnY};
        const std::vector<unsigned char> reference = render(sliding, pose, true);
        const std::vector<unsigned char> fast = render(sliding, pose, false);
        EXPECT_TRUE(sameWithin(compare(reference, fast), view.closed ? innerSides : Tolerance{}))
            << view.name;
    }
    sliding.reset();
}

// The polyhedra's outlines are drawn as bands facing the eye instead of tubes: at each end of
// the morph and half way, seen as the exhibit starts and turned, they cover what the tubes
// cover within the polyhedra's bound.
struct OutlineView {
    const char* name;
    double turnX, turnY;
};

const OutlineView outlineViews[] = {{"as it starts", 0, 0}, {"turned", -50, 70}};
const char* const solidKeys[] = {"tetratetra", "cubeocta", "icododeca"};
const double morphValues[] = {0.0, 0.5, 1.0};

TEST(FastOutlines, CoverWhatTheTubesCoverAtEveryMorphAndTurn) {
    if (SceneRegistry::instance().count() == 0)
        buildCataloguePlaylist();
    for (const char* key : solidKeys) {
        Scene& scene = sceneByKey(key);
        for (double morph : morphValues)
            for (const OutlineView& view : outlineViews) {
                const Pose pose = {view.name, morph, -1, -1, 0, 0, view.turnX, view.turnY};
                const std::vector<unsigned char> reference = render(scene, pose, true);
                const std::vector<unsigned char> fast = render(scene, pose, false);
                EXPECT_TRUE(sameWithin(compare(reference, fast), toleranceFor(scene)))
                    << key << " at " << morph << ", " << view.name;
            }
        scene.reset();
    }
}

// The glass's highlight pass sends only the quads the scene's light can brighten from where
// the bottle stands: every turn must show the same highlights as the whole film replayed.
struct GlassView {
    const char* key;
    double dial;
    int choice;
    double turnX, turnY;
};

const GlassView glassViews[] = {
    {"KleinBottle4", 0.0, -1, 0, 0},
    {"KleinBottle4", 2.0, -1, 60, 10},
    {"KleinBottle4", 5.5, -1, -120, 75},
    {"KleinBottle4", 9.0, -1, 200, -40},
    {"KleinBottle4", -3.0, -1, 15, 170},
    {"KleinBottle3", -1, KleinDrawModeGlass, 0, 0},
    {"KleinBottle3", -1, KleinDrawModeGlass, 90, 30},
    {"KleinBottle3", -1, KleinDrawModeGlass, -45, 160},
    {"KleinBottle3", -1, KleinDrawModeGlass, 170, -80},
};

TEST(FastGlass, AddsTheSameHighlightsFromEverySide) {
    if (SceneRegistry::instance().count() == 0)
        buildCataloguePlaylist();
    for (const GlassView& view : glassViews) {
        Scene& scene = sceneByKey(view.key);
        const Pose pose = {view.key, -1, view.dial, view.choice, 0, 0, view.turnX, view.turnY};
        const std::vector<unsigned char> reference = render(scene, pose, true);
        const std::vector<unsigned char> fast = render(scene, pose, false);
        EXPECT_TRUE(sameWithin(compare(reference, fast), {}))
            << view.key << " at " << view.dial << ", turned " << view.turnX << ", " << view.turnY;
        scene.reset();
    }
}

// The labelled bottle's passes, drawn apart for the benchmark: each adds to the picture, and
// all of them together draw what the bottle draws by default.
TEST(FastGlass, EachPassOfTheLabelledBottleDrawsItsPart) {
    if (SceneRegistry::instance().count() == 0)
        buildCataloguePlaylist();
    Scene& scene = sceneByKey("KleinBottle4");
    const std::vector<std::string> names = scene.passNames();
    ASSERT_EQ(names.size(), 3u);
    const Pose pose = {"turned", -1, 1.0, -1, 0, 0, 30, 20};
    const std::vector<unsigned char> whole = render(scene, pose, false);
    const std::vector<unsigned char> controlsOnly = render(scene, pose, false, 0);
    EXPECT_GT(compare(whole, controlsOnly).pixels, 1000);
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_GT(compare(render(scene, pose, false, 1u << i), controlsOnly).pixels, 100)
            << names[i];
    const unsigned all = (1u << names.size()) - 1;
    EXPECT_EQ(compare(render(scene, pose, false, all), whole).pixels, 0);
    scene.reset();
}

// The region under each point of a grid over the map, at two turns of the strip: the colour
// codes against selection mode. Where two faces meet at the same depth (a region and the
// strip's edge, a region and a boundary line) within the square selection looks through,
// selection decides by rounding: where moving the point by a third of a pixel changes its
// answer, the point is counted but not compared. Elsewhere the answers agree, but for a few
// points (14 of about 1000 seen) within two pixels of such a meeting, where the nearest depth
// is a tie that the two ways break differently: there one says the region and the other
// the line or edge (0), never another region.
TEST(FastPicking, FindsTheSameRegionAsTheReferenceAcrossTheMap) {
    if (SceneRegistry::instance().count() == 0)
        buildCataloguePlaylist();
    auto& map = dynamic_cast<MapScene&>(sceneByKey("Moebius6"));
    auto* trackball = map.modelTrackball();
    ASSERT_NE(trackball, nullptr);
    const Trackball saved = *trackball;
    gltest::resetState();
    map.reshape(gltest::windowWidth, gltest::windowHeight);
    map.setupGL();
    FrameContext referenceContext;
    referenceContext.referencePath = true;
    auto reference = [&](double x, double y) { return map.regionAt({x, y}, referenceContext); };
    int compared = 0, regionsSeen = 0, undecided = 0, ties = 0;
    for (const Vec2 turn : {Vec2{0, 0}, Vec2{40, -70}}) {
        *trackball = saved;
        trackball->rotateBy(turn.x, turn.y);
        for (int y = 160; y <= 440; y += 14)
            for (int x = 200; x <= 600; x += 14) {
                const int expected = reference(x, y);
                const double d = 1.0 / 3.0;
                if (reference(x + d, y) != expected || reference(x - d, y) != expected ||
                    reference(x, y + d) != expected || reference(x, y - d) != expected) {
                    ++undecided;
                    continue;
                }
                ++compared;
                regionsSeen += expected > 0;
                const int fast = map.regionAt({double(x), double(y)}, FrameContext());
                if (fast == expected)
                    continue;
                ++ties;
                EXPECT_TRUE(fast == 0 || expected == 0)
                    << "region " << fast << " instead of " << expected << " at (" << x << ", " << y
                    << "), turned by " << turn.x << ", " << turn.y;
            }
    }
    *trackball = saved;
    // The grid does cross the regions, and few points sit on a tie.
    EXPECT_GT(regionsSeen, 100);
    EXPECT_LT(undecided, compared / 10) << compared << " points compared";
    EXPECT_LE(ties, compared / 40) << compared << " points compared";
}

INSTANTIATE_TEST_SUITE_P(EveryExhibit, FastPath, ::testing::ValuesIn(catalogueKeys()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

} // namespace
