// The Moebius exhibits in the real program, driven with the keyboard and the mouse.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/elapsed_time.h"
#include "support/app_driver.h"

namespace {
const std::array<int, 3> background{9, 48, 75};

bool isBackground(const std::array<int, 3>& c) {
    return c == background;
}
bool isTeal(const std::array<int, 3>& c) {
    return c[1] > 150 && c[0] < c[1] - 60;
}

// Which playlist scene is on show, told by its controls: the previous arrow is hidden on the
// first scene, the next arrow on the last; the second has the wheel buttons.
int shownIndex(const RgbImage& image) {
    const bool previousShown = !isBackground(image.at(42, 20));
    const bool nextShown = !isBackground(image.at(58, 20));
    if (!previousShown)
        return 0;
    if (!nextShown)
        return 3;
    return isTeal(image.at(95, 15)) ? 1 : 2;
}

// Pixels that differ between two frames, above the control strip at the bottom.
int changedPixels(const RgbImage& a, const RgbImage& b) {
    int changed = 0;
    for (int y = 80; y < a.height && y < b.height; ++y)
        for (int x = 0; x < a.width && x < b.width; ++x)
            changed += near(a.at(x, y), b.at(x, y), 0) ? 0 : 1;
    return changed;
}

// Pixels of the picture that are not background, above the control strip.
int picturePixels(const RgbImage& image) {
    int count = 0;
    for (int y = 80; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            count += isBackground(image.at(x, y)) ? 0 : 1;
    return count;
}

class MoebiusEndToEnd : public testing::Test {
protected:
    AppUnderTest app{programPath("diroraziv")};
    void SetUp() override { ASSERT_TRUE(app.waitForWindow()); }
    // Whether the picture keeps changing by itself; a still picture is redrawn identically,
    // a rolling wheel or a spin changes hundreds of pixels. Yes as soon as a frame shows the
    // change. The viewer draws without pause, but its animations run by the clock: a slow
    // one shows only over time, so stillness means no change over frames that span `spanMs`.
    bool moving(int spanMs = 700) {
        const RgbImage before = app.grab();
        const long long start = elapsedTimeMs();
        for (int frames = 0; frames < 3 || elapsedTimeMs() - start < spanMs; ++frames) {
            if (!app.waitForFrames(1)) {
                ADD_FAILURE() << "the viewer stopped drawing";
                return false;
            }
            if (changedPixels(before, app.grab()) > 20)
                return true;
        }
        return false;
    }
    // Waits until the window shows the playlist scene `index`.
    RgbImage showing(int index, const std::string& after) {
        return app.waitForPicture([index](const RgbImage& i) { return shownIndex(i) == index; },
                                  "scene " + std::to_string(index) + " after " + after);
    }
    // Waits until the scene list over its icon is open: its translucent background reaches
    // past its fourth title.
    void listOpen() {
        app.waitForPicture(
            [](const RgbImage& i) {
                const auto c = i.at(17, 180);
                return c[0] > 140 && c[1] > 130 && c[2] < 70;
            },
            "the scene list to open");
    }
};

TEST_F(MoebiusEndToEnd, FirstPictureIsTheFlatSquareOnDarkBlue) {
    const RgbImage first = app.grab();
    app.screenshot("moebius-first-picture.png");
    EXPECT_EQ(shownIndex(first), 0);
    for (auto p : {std::array<int, 2>{400, 500}, {700, 300}, {100, 300}, {400, 100}})
        EXPECT_EQ(first.at(p[0], p[1]), background) << "at " << p[0] << ", " << p[1];
    // A 1 x 1 square 10 units away: about 72 pixels across, in the middle.
    EXPECT_TRUE(isTeal(first.at(400, 300)));
    EXPECT_TRUE(isTeal(first.at(375, 300)));
    EXPECT_TRUE(isTeal(first.at(425, 300)));
    EXPECT_TRUE(isBackground(first.at(460, 300)));
    EXPECT_TRUE(isBackground(first.at(340, 300)));
    EXPECT_FALSE(moving());
}

TEST_F(MoebiusEndToEnd, KeysWalkThePlaylistAndStopAtEitherEnd) {
    struct Step {
        const char* key;
        int index;
    };
    const Step steps[] = {
        {"Right", 1}, {"Next", 2},  {"Right", 3}, {"Next", 3},  {"Right", 3},
        {"Left", 2},  {"Prior", 1}, {"Left", 0},  {"Prior", 0}, {"Left", 0},
    };
    int n = 0;
    for (const Step& s : steps) {
        app.key(s.key);
        const RgbImage image = showing(s.index, std::string("the key ") + s.key);
        EXPECT_EQ(shownIndex(image), s.index) << "after " << s.key << " (step " << n << ")";
        app.screenshot("moebius-keys-" + std::to_string(n++) + ".png");
    }
}

TEST_F(MoebiusEndToEnd, ArrowsAndSceneListSwitchScenes) {
    struct Step {
        double x, y;
        int index;
    };
    // Next three times, once more on the hidden arrow, then back once.
    const Step arrows[] = {{60, 20, 1}, {60, 20, 2}, {60, 20, 3}, {60, 20, 3}, {40, 20, 2}};
    for (const Step& s : arrows) {
        app.click(s.x, s.y);
        EXPECT_EQ(shownIndex(showing(s.index, "a click")), s.index) << "click at " << s.x;
    }
    // The list opens over its icon; its entries are 26 pixels high, the first at the top.
    struct Entry {
        double y;
        int index;
    };
    for (const Entry& e : {Entry{163, 0}, Entry{85, 3}, Entry{137, 1}}) {
        app.moveTo(20, 20);
        listOpen();
        // Up over the list, as a hand would, so that the pointer never leaves it.
        app.moveTo(20, 60);
        app.waitForFrameAfterInput();
        app.moveTo(20, e.y);
        app.waitForFrameAfterInput();
        app.screenshot("moebius-scene-list-open-" + std::to_string(e.index) + ".png");
        app.click(20, e.y);
        app.moveTo(400, 500); // away, so the list folds
        EXPECT_EQ(shownIndex(showing(e.index, "a click on the list")), e.index)
            << "entry at " << e.y;
    }
}

TEST_F(MoebiusEndToEnd, SliderBendsTheSquareIntoTheClosedStrip) {
    const int square = picturePixels(app.grab());
    // The knob sits at the left end of the track (100, 20); drag it halfway, then to the end.
    app.moveTo(100, 20);
    app.waitForFrameAfterInput();
    app.pressButton();
    for (int x = 110; x <= 150; x += 10) {
        AppUnderTest::paceInput(30);
        app.moveTo(x, 20);
    }
    const RgbImage half = app.waitForPicture(
        [&](const RgbImage& i) { return picturePixels(i) > 2 * square; }, "the strip half bent");
    app.screenshot("moebius-slider-half.png");
    for (int x = 160; x <= 260; x += 10) {
        AppUnderTest::paceInput(30);
        app.moveTo(x, 20);
    }
    app.releaseButton();
    const RgbImage closed = app.waitForPicture(
        [&](const RgbImage& i) {
            return picturePixels(i) > 3 * square && isBackground(i.at(400, 300));
        },
        "the strip closed into a ring");
    app.screenshot("moebius-slider-closed.png");
    // The band grows to 15 long and curls round; the middle becomes the ring's hole.
    EXPECT_GT(picturePixels(half), 2 * square);
    EXPECT_GT(picturePixels(closed), 3 * square);
    EXPECT_TRUE(isBackground(closed.at(400, 300)));
    EXPECT_GT(changedPixels(half, closed), 1000);
}

TEST_F(MoebiusEndToEnd, DragTurnsTheStripAQuickReleaseSpinsItAClickStopsIt) {
    const RgbImage start = app.grab();
    // A drag that stops before the release turns the strip and leaves it still.
    // Held still for longer than the pointer's speed is measured over, so that the release
    // finds it at rest.
    app.drag(600, 400, 660, 400, 6, 20, 300);
    EXPECT_GT(changedPixels(start, app.grab()), 500);
    EXPECT_FALSE(moving());

    // Released while moving: it keeps turning.
    app.drag(600, 400, 700, 420, 10, 15);
    EXPECT_TRUE(moving());
    app.screenshot("moebius-spinning.png");

    // A click stops it.
    app.click(600, 400);
    EXPECT_FALSE(moving());
}

TEST_F(MoebiusEndToEnd, WheelsRollByThemselvesAndTheButtonsAddRemoveAndClearThem) {
    app.key("Right");
    ASSERT_EQ(shownIndex(showing(1, "the key Right")), 1);
    app.screenshot("moebius-wheels-first.png");
    EXPECT_TRUE(moving()) << "the first wheel rolls by itself";

    const std::array<double, 2> add{100, 20}, remove{120, 20}, clear{140, 20};
    struct Step {
        std::array<double, 2> button;
        bool moving;
        const char* what;
    };
    const Step steps[] = {
        {clear, false, "clear leaves the strip alone"},
        {remove, false, "remove with no wheel does nothing"},
        {add, true, "add sets a wheel off"},
        {add, true, "a second wheel"},
        {remove, true, "remove leaves one"},
        {remove, false, "remove takes the last"},
        {add, true, "add after clearing"},
    };
    for (const Step& s : steps) {
        app.click(s.button[0], s.button[1]);
        EXPECT_EQ(moving(), s.moving) << s.what;
    }

    // The style row: slices and the half-transparent strip draw other pictures.
    // Each click's frame draws the style it chose.
    const RgbImage solid = app.grab();
    app.click(230, 20);
    app.screenshot("moebius-wheels-transparent.png");
    EXPECT_GT(changedPixels(solid, app.grab()), 1000);
    app.click(210, 20);
    app.screenshot("moebius-wheels-slices.png");
    const int sliced = picturePixels(app.grab());
    app.click(190, 20);
    EXPECT_LT(sliced, picturePixels(app.grab())) << "the slices leave gaps";
}

TEST_F(MoebiusEndToEnd, CutInThreeHighlightsAndRemovesTheMiddlePiece) {
    for (int i = 0; i < 3; ++i)
        app.key("Right");
    ASSERT_EQ(shownIndex(showing(3, "three keys Right")), 3);
    // Pull the pieces apart with the slider, then try the three middle-piece pictures.
    const int together = picturePixels(app.grab());
    app.drag(100, 20, 260, 20, 16, 15);
    auto yellowPixels = [](const RgbImage& image) {
        int n = 0;
        for (int y = 80; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const auto c = image.at(x, y);
                n += c[0] > 120 && c[1] > 120 && c[2] < c[0] / 2 ? 1 : 0;
            }
        return n;
    };
    const RgbImage apart = app.grab();
    EXPECT_NE(picturePixels(apart), together) << "the slider did not pull the pieces apart";
    EXPECT_EQ(yellowPixels(apart), 0);
    app.click(330, 20);
    const RgbImage yellow = app.waitForPicture(
        [&](const RgbImage& i) { return yellowPixels(i) > 1000; }, "the middle piece in yellow");
    app.screenshot("moebius-cut-in-three-yellow.png");
    EXPECT_GT(yellowPixels(yellow), 1000);
    app.click(350, 20);
    const RgbImage removed = app.waitForPicture(
        [&](const RgbImage& i) { return yellowPixels(i) == 0; }, "the middle piece removed");
    app.screenshot("moebius-cut-in-three-removed.png");
    EXPECT_EQ(yellowPixels(removed), 0);
    EXPECT_LT(picturePixels(removed), picturePixels(apart));
}
} // namespace
