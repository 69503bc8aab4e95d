// The scene list drawn in a real GL context: its unfolding frame by frame, the highlight under
// the pointer, the outline of the scene on show and the press that chooses.
#include <GL/freeglut_std.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/elapsed_time.h"
#include "draw/frame_context.h"
#include "overlay_gl_fixture.h"
#include "playlist_scenes.h"
#include "stage/scene_registry.h"
#include "support/gl_context.h"
#include "widgets/button.h"
#include "widgets/choice_row.h"
#include "widgets/colour_selector.h"
#include "widgets/control_panel.h"
#include "widgets/credits_badge.h"
#include "widgets/dial.h"
#include "widgets/navigation_arrow.h"
#include "widgets/scene_list.h"
#include "widgets/slider.h"
#include "widgets/stroke_text.h"

namespace {

using namespace overlaytest;

// ---- Scene list ---------------------------------------------------------------------------

// The translucent background over black, and the highlight blended over that; each blend
// rounds to 8 bits, hence the tolerance of 2.
const Rgb listYellow{163, 143, 20};
const Rgb listHighlight{133, 148, 36};
const int blendRounding = 2;
const int entryMiddle[4] = {163, 137, 111, 85};

class SceneListGlTest : public OverlayGlTest {
protected:
    SceneList list{SceneRegistry::instance()};
    void SetUp() override {
        OverlayGlTest::SetUp();
        showPlaylistScene(0);
        list.position = {20, 20};
    }
    void drawAt(TimeMs ms) {
        driveElapsedTime(ms);
        clearTo(black);
        list.advance(); // a frame moves the list, then draws it
        list.draw();
    }
    // Opens the list fully with the pointer at window height y.
    void openWithPointerAt(double y) {
        drawAt(1000);
        list.enter();
        list.interactorAt({30, y});
        drawAt(1100);
        ASSERT_EQ(list.openness, 1.0);
    }
    int iconPixels() const { return readBlock(10, 10, 30, 30).countNear(white, 0); }
    void unfoldAndFold(TimeMs origin);
};

TEST_F(SceneListGlTest, UnfoldsOverAHundredMillisecondsAndFoldsAgain) {
    // Near the start of the clock, and with the unfolding straddling 2^31 ms.
    for (TimeMs origin : {TimeMs(0), (TimeMs(1) << 31) - 5050}) {
        SCOPED_TRACE(testing::Message() << "origin " << origin);
        list = SceneList(SceneRegistry::instance());
        list.position = {20, 20};
        unfoldAndFold(origin);
    }
}

void SceneListGlTest::unfoldAndFold(TimeMs origin) {
    auto drawAt = [&](TimeMs ms) { this->drawAt(origin + ms); };
    // A new list folded for a long time does not start opening by itself.
    drawAt(5000);
    EXPECT_EQ(list.openness, 0.0);
    EXPECT_GE(iconPixels(), 4 * 13) << "the 14 x 14 outline";
    EXPECT_TRUE(colourAt(20, 20, black, 0)) << "the icon is hollow";

    list.enter();
    drawAt(5050);
    EXPECT_EQ(list.openness, 0.5);
    EXPECT_EQ(iconPixels(), 0);
    EXPECT_TRUE(colourAt(18, 60, listYellow, blendRounding)) << "half open: 41 .. 103";
    EXPECT_TRUE(colourAt(18, 120, black, 0)) << "half open: 41 .. 103";

    drawAt(5100);
    EXPECT_EQ(list.openness, 1.0);
    for (int y : {67, 120, 180})
        EXPECT_TRUE(colourAt(18, y, listYellow, blendRounding)) << "open: 67 .. 181";
    for (int y : {66, 181})
        EXPECT_TRUE(colourAt(18, y, black, 0)) << "open: 67 .. 181";
    drawAt(5400);
    EXPECT_EQ(list.openness, 1.0);

    list.leave();
    drawAt(5450);
    EXPECT_EQ(list.openness, 0.5);
    drawAt(5500);
    EXPECT_EQ(list.openness, 0.0);
    EXPECT_GE(iconPixels(), 4 * 13);
}

// Entries are 26 pixels high, the first at the top; a pointer on a border between two
// entries, or beyond the ends, highlights nothing.
TEST_F(SceneListGlTest, HighlightsTheEntryUnderThePointer) {
    openWithPointerAt(0);
    struct Case {
        double y;
        int entry;
    } cases[] = {{151, 0}, {163, 0}, {175, 0}, {176, -1}, {150, -1}, {149, 1}, {125, 1}, {124, -1},
                 {123, 2}, {99, 2},  {98, -1}, {97, 3},   {73, 3},   {72, -1}, {60, -1}, {190, -1}};
    for (const Case& c : cases) {
        list.interactorAt({30, c.y});
        clearTo(black);
        list.advance(); // a frame moves the list, then draws it
        list.draw();
        EXPECT_EQ(list.hoveredIndex, c.entry) << "pointer at " << c.y;
        for (int e = 0; e < 4; ++e)
            EXPECT_TRUE(colourAt(24, entryMiddle[e], e == c.entry ? listHighlight : listYellow,
                                 blendRounding))
                << "entry " << e << ", pointer at " << c.y;
    }
}

TEST_F(SceneListGlTest, OutlinesTheTitleOfTheSceneOnShow) {
    for (int shown = 0; shown < 4; ++shown) {
        showPlaylistScene(shown);
        SceneList fresh{SceneRegistry::instance()};
        fresh.position = {20, 20};
        driveElapsedTime(1000);
        fresh.advance(); // a frame moves the list, then draws it
        fresh.draw();
        fresh.enter();
        driveElapsedTime(1100);
        clearTo(black);
        fresh.advance(); // a frame moves the list, then draws it
        fresh.draw();
        for (int e = 0; e < 4; ++e) {
            const Block leftEdge = readBlock(18, entryMiddle[e] - 8, 22, entryMiddle[e] + 8);
            EXPECT_EQ(leftEdge.countNear(currentGreen, halfStep) > 0, e == shown)
                << "entry " << e << " with scene " << shown << " on show";
        }
    }
}

// In high contrast the list is dark under its white titles and the exhibit on show has a
// yellow outline.
TEST_F(SceneListGlTest, HighContrastDarkensTheListAndOutlinesInYellow) {
    FrameContext highContrast;
    highContrast.highContrast = true;
    driveElapsedTime(1000);
    list.advance();
    list.enter();
    driveElapsedTime(1100);
    clearTo(black);
    list.advance();
    list.drawWith(highContrast);
    ASSERT_EQ(list.openness, 1.0);
    const Rgb darkList{46, 34, 0}; // (0.2, 0.15, 0) at 0.9 over black
    const Rgb yellow{255, 217, 51};
    EXPECT_GT(readBlock(60, entryMiddle[3] - 12, 200, entryMiddle[3] - 10)
                  .countNear(darkList, blendRounding),
              0);
    EXPECT_GT(readBlock(18, entryMiddle[0] - 8, 22, entryMiddle[0] + 8).countNear(yellow, halfStep),
              0);
    EXPECT_EQ(readBlock(0, 0, 799, 599).countNear(listYellow, blendRounding), 0)
        << "the design's yellow backing";
}

TEST_F(SceneListGlTest, TitlesAreWrittenInWhiteAndTheListIsAsWideAsTheLongest) {
    openWithPointerAt(0);
    const double longest =
        strokeTextWidth(GLUT_STROKE_ROMAN, "Dal quadrato al nastro di Moebius") * 0.15;
    EXPECT_EQ(list.menuWidth, longest + 25);
    const double edge = 20 + list.menuWidth;
    EXPECT_EQ(list.interactorAt({edge - 0.5, 500}), &list);
    EXPECT_EQ(list.interactorAt({edge, 20}), nullptr);
    EXPECT_TRUE(colourAt(int(edge) - 2, 120, listYellow, blendRounding));
    EXPECT_TRUE(colourAt(int(edge) + 1, 120, black, 0));

    // Each title starts 10 pixels in and 7 above its entry's bottom; the first is the longest.
    const Block first = readBlock(20, 151, 400, 175);
    int right = 0, leftmost = 400;
    for (int y = 151; y <= 175; ++y)
        for (int x = 20; x <= 400; ++x)
            if (first.at(x, y) == white) {
                right = std::max(right, x);
                leftmost = std::min(leftmost, x);
            }
    // Glyph side bearings keep the strokes a pixel or two inside the measured width.
    EXPECT_NEAR(right, 30 + longest, 3);
    EXPECT_NEAR(leftmost, 30, 3);
    // "Rotelline sul nastro" has no descender: it sits on its baseline, 104 + 7 up the list.
    const Block second = readBlock(30, 125, 400, 149);
    int lowest = 200;
    for (int y = 125; y <= 149; ++y)
        for (int x = 30; x <= 400; ++x)
            if (second.at(x, y) == white)
                lowest = std::min(lowest, y);
    // A stroke lying on the baseline, a pixel boundary, may be drawn on the row below it.
    EXPECT_NEAR(lowest, 131, 1);
    for (int e = 1; e < 4; ++e)
        EXPECT_GT(readBlock(30, entryMiddle[e] - 6, 120, entryMiddle[e] + 6).countNear(white, 0),
                  20)
            << "entry " << e;
}

TEST_F(SceneListGlTest, APressSelectsTheHighlightedTitleAndFolds) {
    struct Case {
        double y;
        int shownAfter;
    } cases[] = {{85, 3}, {137, 1}, {163, 0}, {150, 0}, {190, 0}};
    for (const Case& c : cases) {
        showPlaylistScene(0);
        SceneList fresh{SceneRegistry::instance()};
        fresh.position = {20, 20};
        driveElapsedTime(1000);
        fresh.advance(); // a frame moves the list, then draws it
        fresh.draw();
        fresh.enter();
        fresh.interactorAt({30, c.y});
        driveElapsedTime(1100);
        fresh.advance(); // a frame moves the list, then draws it
        fresh.draw();
        fresh.press({30, c.y});
        EXPECT_EQ(SceneRegistry::instance().currentIndex, c.shownAfter) << "press at " << c.y;
        EXPECT_EQ(fresh.openingDirection, -1.0) << "press at " << c.y;
        driveElapsedTime(1200);
        fresh.advance(); // a frame moves the list, then draws it
        fresh.draw();
        EXPECT_EQ(fresh.openness, 0.0) << "press at " << c.y;
    }
}

} // namespace
