// The overlay controls drawn in a real GL context under the 800 x 600 pixel projection: where
// their colours land, how they open and close over time, and the GL state they leave behind.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/elapsed_time.h"
#include "playlist_scenes.h"
#include "stage/background_colour.h"
#include "stage/scene_registry.h"
#include "support/gl_context.h"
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

using Rgb = std::array<int, 3>;

const Rgb black{0, 0, 0};
const Rgb white{255, 255, 255};
// Components such as 0.1 or 0.3 fall half a step between two 8-bit levels and may round
// either way, so colours given as fractions are compared within 1.
const int halfStep = 1;
const Rgb teal{26, 204, 204};         // (0.1, 0.8, 0.8)
const Rgb lightGrey{204, 217, 217};   // (0.8, 0.85, 0.85)
const Rgb deepBlue{51, 26, 204};      // (0.2, 0.1, 0.8)
const Rgb ringRed{237, 65, 92};       // the badge's ring and angle marker
const Rgb legBlue{0, 142, 169};       // the badge's legs
const Rgb markerGrey{77, 128, 140};   // (0.3, 0.5, 0.55), the choice row's markers
const Rgb currentGreen{102, 153, 51}; // (0.4, 0.6, 0.2), the scene list's outline

testing::AssertionResult colourAt(int x, int y, const Rgb& want, int tolerance) {
    const Rgb got = gltest::readPixel(x, y);
    for (int i = 0; i < 3; ++i)
        if (std::abs(got[size_t(i)] - want[size_t(i)]) > tolerance)
            return testing::AssertionFailure()
                   << "pixel (" << x << ", " << y << ") is " << got[0] << " " << got[1] << " "
                   << got[2] << ", expected " << want[0] << " " << want[1] << " " << want[2];
    return testing::AssertionSuccess();
}

bool near(const Rgb& a, const Rgb& b, int tolerance) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[size_t(i)] - b[size_t(i)]) > tolerance)
            return false;
    return true;
}

// The back buffer's pixels in x0..x1, y0..y1 (inclusive, y up).
struct Block {
    int x0 = 0, y0 = 0, width = 0, height = 0;
    std::vector<unsigned char> rgb;

    Rgb at(int x, int y) const {
        const size_t i = size_t(((y - y0) * width + (x - x0)) * 3);
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    int count(const std::function<bool(const Rgb&)>& matches) const {
        int n = 0;
        for (int y = y0; y < y0 + height; ++y)
            for (int x = x0; x < x0 + width; ++x)
                n += matches(at(x, y)) ? 1 : 0;
        return n;
    }
    int countNear(const Rgb& colour, int tolerance) const {
        return count([&](const Rgb& c) { return near(c, colour, tolerance); });
    }
};

Block readBlock(int x0, int y0, int x1, int y1) {
    Block block;
    block.x0 = x0;
    block.y0 = y0;
    block.width = x1 - x0 + 1;
    block.height = y1 - y0 + 1;
    block.rgb.resize(size_t(block.width * block.height * 3));
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x0, y0, block.width, block.height, GL_RGB, GL_UNSIGNED_BYTE, block.rgb.data());
    return block;
}

class OverlayGlTest : public testing::Test {
protected:
    void SetUp() override {
        gltest::resetState();
        glMatrixMode(GL_PROJECTION);
        glOrtho(0, 800, 0, 600, -200, 200);
        glMatrixMode(GL_MODELVIEW);
    }
    void TearDown() override { releaseElapsedTime(); }

    static void clearTo(const Rgb& c) {
        glClearColor(GLclampf(c[0] / 255.0), GLclampf(c[1] / 255.0), GLclampf(c[2] / 255.0), 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
};

// ---- Slider -------------------------------------------------------------------------------

TEST_F(OverlayGlTest, SliderDrawsTrackEndMarksAndAKnobColouredByItsState) {
    struct Case {
        bool pressed, hovered;
        Rgb knob;
    } cases[] = {{false, false, teal},
                 {false, true, lightGrey},
                 {true, false, deepBlue},
                 {true, true, deepBlue}};
    for (const Case& c : cases) {
        Slider slider;
        slider.position = {150, 20};
        slider.value = 0.5;
        slider.pressed = c.pressed;
        slider.hovered = c.hovered;
        clearTo(black);
        slider.draw();
        SCOPED_TRACE(testing::Message() << "pressed " << c.pressed << " hovered " << c.hovered);
        EXPECT_TRUE(colourAt(120, 20, teal, halfStep)) << "track";
        EXPECT_TRUE(colourAt(120, 18, teal, halfStep)) << "track, bottom row";
        EXPECT_TRUE(colourAt(120, 21, teal, halfStep)) << "track, top row";
        EXPECT_TRUE(colourAt(120, 17, black, 0)) << "below the track";
        EXPECT_TRUE(colourAt(120, 22, black, 0)) << "above the track";
        EXPECT_TRUE(colourAt(97, 20, teal, halfStep)) << "left end mark";
        EXPECT_TRUE(colourAt(99, 20, black, 0)) << "gap before the track";
        EXPECT_TRUE(colourAt(201, 20, teal, halfStep)) << "right end mark";
        EXPECT_TRUE(colourAt(200, 20, black, 0)) << "gap after the track";
        EXPECT_TRUE(colourAt(149, 27, c.knob, halfStep)) << "knob over pixel 149";
        EXPECT_TRUE(colourAt(149, 31, black, 0)) << "above the knob";
        EXPECT_TRUE(colourAt(170, 27, black, 0)) << "beside the knob";
    }
}

TEST_F(OverlayGlTest, SliderKnobFollowsTheValue) {
    struct Case {
        double value;
        int knob;
    } cases[] = {{0.0, 100}, {1.0, 199}, {60.0 / 99, 160}};
    for (const Case& c : cases) {
        Slider slider;
        slider.position = {150, 20};
        slider.value = c.value;
        slider.hovered = true;
        clearTo(black);
        slider.draw();
        EXPECT_TRUE(colourAt(c.knob, 27, lightGrey, halfStep)) << c.value;
        EXPECT_TRUE(colourAt(c.knob, 24, lightGrey, halfStep)) << c.value;
        EXPECT_TRUE(colourAt(c.knob + 8, 24, black, 0)) << c.value;
    }
}

// ---- Colour selector ----------------------------------------------------------------------

TEST_F(OverlayGlTest, SelectorBarsRunFromBlackToTheirComponent) {
    int colour[3] = {9, 48, 75};
    ColourSelector selector(colour);
    selector.position = {80, 520};
    const Rgb grey{128, 128, 128};
    clearTo(grey);
    selector.draw();
    for (int row = 0; row < 3; ++row) {
        const int y = 520 + 15 * row;
        Rgb pure{0, 0, 0};
        pure[size_t(row)] = 255;
        SCOPED_TRACE(testing::Message() << "row " << row);
        // The left pixel is 0.5 of 99 steps into the gradient, the right one 98.5.
        const Rgb left = gltest::readPixel(30, y), right = gltest::readPixel(128, y);
        EXPECT_LE(left[size_t(row)], 3) << left[0] << " " << left[1] << " " << left[2];
        EXPECT_GE(right[size_t(row)], 251) << right[0] << " " << right[1] << " " << right[2];
        for (int other = 0; other < 3; ++other)
            if (other != row) {
                EXPECT_EQ(left[size_t(other)], 0);
                EXPECT_EQ(right[size_t(other)], 0);
            }
        EXPECT_TRUE(colourAt(79, y, {pure[0] / 2, pure[1] / 2, pure[2] / 2}, 2))
            << "the middle of the gradient: 49.5 of 99 steps, rounded";
        EXPECT_TRUE(colourAt(26, y, black, 0)) << "left end mark";
        EXPECT_TRUE(colourAt(29, y, grey, 0)) << "gap";
        EXPECT_TRUE(colourAt(131, y, pure, 0)) << "right end mark";
        EXPECT_TRUE(colourAt(130, y, grey, 0)) << "gap";
        EXPECT_TRUE(colourAt(80, y - 3, grey, 0)) << "below the bar";
    }
}

TEST_F(OverlayGlTest, SelectorMarkersSitAtTheComponentsAndShowTheActiveRow) {
    int colour[3] = {9, 48, 75};
    const int markerX[3] = {33, 48, 59};
    struct Case {
        int activeRow;
        bool pressed, hovered;
        Rgb active;
    } cases[] = {{1, false, true, lightGrey}, {1, true, false, deepBlue}, {1, true, true, deepBlue},
                 {1, false, false, teal},     {3, true, true, teal},      {-1, false, true, teal}};
    for (const Case& c : cases) {
        ColourSelector selector(colour);
        selector.position = {80, 520};
        selector.activeRow = c.activeRow;
        selector.pressed = c.pressed;
        selector.hovered = c.hovered;
        clearTo(black);
        selector.draw();
        for (int row = 0; row < 3; ++row) {
            const int tipY = 522 + 15 * row;
            const Rgb want = row == c.activeRow ? c.active : teal;
            EXPECT_TRUE(colourAt(markerX[row], tipY + 5, want, halfStep))
                << "row " << row << ", active " << c.activeRow << " pressed " << c.pressed
                << " hovered " << c.hovered;
            EXPECT_TRUE(colourAt(markerX[row] + 12, tipY + 5, black, 0)) << "row " << row;
        }
    }
}

// The figures beside the bars are the components in decimal, white on dark backgrounds and
// black on light ones; the reference is the same text drawn on its own.
TEST_F(OverlayGlTest, SelectorWritesEachValueBesideItsBar) {
    struct Case {
        int colour[3];
        Rgb text;
    } cases[] = {{{9, 48, 75}, white},
                 {{128, 128, 128}, black},
                 {{127, 128, 128}, white},
                 {{255, 0, 100}, white},
                 {{0, 255, 255}, black}};
    for (const Case& c : cases) {
        int colour[3] = {c.colour[0], c.colour[1], c.colour[2]};
        const Rgb background{colour[0], colour[1], colour[2]};
        ColourSelector selector(colour);
        selector.position = {80, 520};
        clearTo(background);
        selector.draw();
        const Block drawn = readBlock(138, 512, 190, 565);

        clearTo(background);
        glColor3d(c.text[0] / 255.0, c.text[1] / 255.0, c.text[2] / 255.0);
        for (int row = 0; row < 3; ++row)
            drawTextAt(135, 518 + 15 * row, 0.5, std::to_string(colour[row]));
        const Block expected = readBlock(138, 512, 190, 565);

        SCOPED_TRACE(testing::Message() << colour[0] << "," << colour[1] << "," << colour[2]);
        EXPECT_GT(drawn.countNear(c.text, 0), 20);
        EXPECT_EQ(drawn.count([&](const Rgb& p) { return p != background && p != c.text; }), 0);
        EXPECT_TRUE(drawn.rgb == expected.rgb);
    }
}

// ---- Navigation arrows --------------------------------------------------------------------

TEST_F(OverlayGlTest, ArrowsShowOnlyWhereTheyCanMove) {
    struct Case {
        int shown;
        bool previous, next;
    } cases[] = {{0, false, true}, {1, true, true}, {2, true, true}, {3, true, false}};
    for (const Case& c : cases) {
        showPlaylistScene(c.shown);
        NavigationArrow previous(NavigationArrow::Previous, SceneRegistry::instance());
        NavigationArrow next(NavigationArrow::Next, SceneRegistry::instance());
        previous.position = {40, 20};
        next.position = {60, 20};
        clearTo(black);
        previous.draw();
        next.draw();
        SCOPED_TRACE(testing::Message() << "scene " << c.shown);
        EXPECT_TRUE(colourAt(43, 20, c.previous ? teal : black, halfStep)) << "previous";
        EXPECT_TRUE(colourAt(57, 20, c.next ? teal : black, halfStep)) << "next";
    }
}

TEST_F(OverlayGlTest, ArrowsPointOutwardInTheButtonColours) {
    showPlaylistScene(1);
    struct Case {
        bool pressed, hovered;
        Rgb face;
    } cases[] = {{false, false, teal},
                 {false, true, {128, 255, 255}},
                 {true, false, {204, 26, 26}},
                 {true, true, {255, 128, 128}}};
    for (const Case& c : cases) {
        NavigationArrow previous(NavigationArrow::Previous, SceneRegistry::instance());
        NavigationArrow next(NavigationArrow::Next, SceneRegistry::instance());
        previous.position = {40, 20};
        next.position = {60, 20};
        for (NavigationArrow* arrow : {&previous, &next}) {
            arrow->pressed = c.pressed;
            arrow->hovered = c.hovered;
        }
        clearTo(black);
        previous.draw();
        next.draw();
        SCOPED_TRACE(testing::Message() << "pressed " << c.pressed << " hovered " << c.hovered);
        // Each triangle is tall at its inner end and comes to a point at its outer end.
        EXPECT_TRUE(colourAt(46, 25, c.face, halfStep));
        EXPECT_TRUE(colourAt(34, 20, c.face, halfStep));
        EXPECT_TRUE(colourAt(34, 25, black, 0));
        EXPECT_TRUE(colourAt(53, 25, c.face, halfStep));
        EXPECT_TRUE(colourAt(65, 20, c.face, halfStep));
        EXPECT_TRUE(colourAt(66, 25, black, 0));
        EXPECT_TRUE(colourAt(50, 20, black, 0)) << "between the arrows";
    }
}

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

// ---- Credits badge ------------------------------------------------------------------------

// White pixels where the two credit lines go: right-aligned 30 px left of the centre.
int creditPixels() {
    return readBlock(540, 2, 739, 40).countNear(white, 0);
}

TEST_F(OverlayGlTest, BadgeOpensInHalfASecondShowsCreditsOnlyWhenOpenAndClosesInAFifth) {
    CreditsBadge badge;
    badge.position = {740, 30};
    struct Step {
        TimeMs ms;
        bool hovered;
        double openness;
        bool credits;
    } steps[] = {
        {10000, false, 0.0, false}, {10250, true, 0.5, false},  {10499, true, 0.998, false},
        {10500, true, 1.0, true},   {10900, true, 1.0, true},   {10901, false, 0.995, false},
        {11000, false, 0.5, false}, {11100, false, 0.0, false}, {11300, false, 0.0, false},
    };
    // Near the start of the clock, and with the opening straddling 2^31 ms.
    for (TimeMs origin : {TimeMs(0), (TimeMs(1) << 31) - 10300}) {
        badge.openness = 0.0;
        for (const Step& s : steps) {
            s.hovered ? badge.enter() : badge.leave();
            driveElapsedTime(origin + s.ms);
            clearTo(black);
            badge.draw();
            // Steps of 0.002 and 0.005 per millisecond are not exact in binary.
            EXPECT_NEAR(badge.openness, s.openness, 1e-12)
                << "at " << s.ms << " ms, origin " << origin;
            if (s.credits)
                EXPECT_GT(creditPixels(), 100) << "at " << s.ms << " ms, origin " << origin;
            else
                EXPECT_EQ(creditPixels(), 0) << "at " << s.ms << " ms, origin " << origin;
        }
    }
}

TEST_F(OverlayGlTest, BadgeCreditsAreTwoLinesEndingThirtyPixelsLeftOfTheCentre) {
    CreditsBadge badge;
    badge.position = {740, 30};
    badge.openness = 1.0;
    badge.hovered = true;
    driveElapsedTime(0);
    clearTo(black);
    badge.draw();
    const Block area = readBlock(400, 0, 739, 60);
    int right = 0, left = 800, top = 0, bottom = 100;
    for (int y = 0; y <= 60; ++y)
        for (int x = 400; x <= 739; ++x)
            if (area.at(x, y) == white) {
                right = std::max(right, x);
                left = std::min(left, x);
                top = std::max(top, y);
                bottom = std::min(bottom, y);
            }
    const double longWidth =
        strokeTextWidth(GLUT_STROKE_ROMAN, "superfici matematiche in movimento") * 0.08;
    // Glyph side bearings leave the strokes up to a few pixels inside the measured ends.
    EXPECT_LE(right, 710);
    EXPECT_GE(right, 706);
    EXPECT_NEAR(left, 710 - longWidth, 3);
    // The upper line's capital reaches about 8 px above its baseline at 24; the lower line's
    // descender ("p") reaches about 3 px below its baseline at 10.
    EXPECT_NEAR(top, 32, 2);
    EXPECT_NEAR(bottom, 8, 2);
    EXPECT_GT(readBlock(690, 24, 709, 33).countNear(white, 0), 10) << "upper line";
    EXPECT_GT(readBlock(560, 10, 600, 19).countNear(white, 0), 10) << "lower line";
    EXPECT_EQ(readBlock(560, 24, 640, 40).countNear(white, 0), 0) << "the upper line is short";
}

// Closed, the moving leg stands at 1.151 rad; open, at 2.7266; the fixed leg stays at 0.415.
TEST_F(OverlayGlTest, BadgeRingAndLegsAtBothEnds) {
    struct Probe {
        int x, y;
        Rgb closed, open;
        const char* what;
    } probes[] = {
        {720, 30, ringRed, ringRed, "ring, left of the centre"},
        {740, 11, ringRed, ringRed, "ring, below the centre"},
        {785, 51, legBlue, legBlue, "fixed leg, 50 px out"},
        {761, 75, legBlue, black, "moving leg closed, 50 px out"},
        {694, 51, black, legBlue, "moving leg open, 50 px out"},
        {756, 46, ringRed, ringRed, "angle marker on the bisector when closed"},
        {734, 54, black, ringRed, "angle marker between the open legs"},
        {740, 30, legBlue, legBlue, "where the legs meet"},
    };
    for (double openness : {0.0, 1.0}) {
        CreditsBadge badge;
        badge.position = {740, 30};
        badge.openness = openness;
        badge.hovered = openness == 1.0;
        driveElapsedTime(0);
        clearTo(black);
        badge.draw();
        for (const Probe& p : probes)
            EXPECT_TRUE(colourAt(p.x, p.y, openness == 1.0 ? p.open : p.closed, 0))
                << p.what << ", openness " << openness;
    }
}

// ---- Choice row ---------------------------------------------------------------------------

// Records where each picture is asked for; draws nothing itself.
class RecordingRow : public ChoiceRow {
public:
    RecordingRow() : ChoiceRow(3, 20) {}
    std::vector<int> drawn;
    std::vector<Vec2> origins;
    void drawChoice(int index) override {
        drawn.push_back(index);
        const auto m = gltest::readMatrix(GL_MODELVIEW_MATRIX);
        origins.push_back({m[12], m[13]});
    }
};

TEST_F(OverlayGlTest, ChoiceRowAsksForEachPictureAtItsCentre) {
    RecordingRow row;
    row.position = {400, 300};
    row.draw();
    EXPECT_EQ(row.drawn, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(row.origins.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(row.origins[size_t(i)].x, 380.0 + 20 * i) << i;
        EXPECT_EQ(row.origins[size_t(i)].y, 300.0) << i;
    }
}

// The selection is marked by a filled triangle under its picture, the hovered picture, if
// another, by the triangle's outline.
TEST_F(OverlayGlTest, ChoiceRowMarksTheSelectionAndAnotherHoveredPicture) {
    const int centres[3] = {380, 400, 420};
    struct Case {
        double pointerX; // 0: no pointer over the row
        int outlined;    // -1: none
    } cases[] = {{0, -1}, {400, -1}, {380, 0}, {420, 2}};
    for (const Case& c : cases) {
        RecordingRow row;
        row.position = {400, 300};
        row.setSelectedChoice(1);
        row.interactorAt({c.pointerX, 300});
        clearTo(black);
        row.draw();
        SCOPED_TRACE(testing::Message() << "pointer at " << c.pointerX);
        EXPECT_TRUE(colourAt(400, 287, markerGrey, halfStep)) << "filled marker";
        // Tip 9 below the centre, base 8 lower: the marker fills rows 283 .. 290.
        EXPECT_TRUE(colourAt(400, 283, markerGrey, halfStep)) << "the marker's base";
        EXPECT_TRUE(colourAt(400, 282, black, 0)) << "below the marker";
        EXPECT_TRUE(colourAt(400, 292, black, 0)) << "above the marker's tip";
        for (int i : {0, 2}) {
            const Block under = readBlock(centres[i] - 10, 280, centres[i] + 10, 294);
            EXPECT_EQ(under.countNear(markerGrey, halfStep) > 0, i == c.outlined) << i;
            EXPECT_TRUE(colourAt(centres[i], 287, black, 0)) << "outline only, " << i;
        }
    }
    RecordingRow row;
    row.position = {400, 300};
    row.setSelectedChoice(1);
    row.interactorAt({380, 300});
    row.leave();
    clearTo(black);
    row.draw();
    EXPECT_EQ(readBlock(370, 280, 390, 294).countNear(markerGrey, halfStep), 0)
        << "leaving the row removes the outline";
}

// ---- Dial ---------------------------------------------------------------------------------

TEST_F(OverlayGlTest, DialDrawsItsRingAndAKnobAtItsAngle) {
    const double pi = 3.141592653589793;
    const Rgb ring{77, 102, 204};
    struct Case {
        double angle;
        bool pressed, hovered;
        int knobX, knobY;
        Rgb knob;
    } cases[] = {
        {0.0, false, false, 414, 300, {179, 102, 204}},
        {pi / 2, false, true, 400, 314, {230, 179, 217}},
        {pi, true, false, 385, 300, {204, 153, 191}},
        {-pi / 2, true, true, 400, 285, {204, 153, 191}},
    };
    for (const Case& c : cases) {
        Dial dial;
        dial.position = {400, 300};
        dial.setAngle(c.angle);
        dial.pressed = c.pressed;
        dial.hovered = c.hovered;
        clearTo(black);
        dial.draw();
        SCOPED_TRACE(testing::Message() << "angle " << c.angle);
        EXPECT_TRUE(colourAt(c.knobX, c.knobY, c.knob, halfStep)) << "knob";
        // The point opposite the knob is plain ring.
        EXPECT_TRUE(colourAt(800 - c.knobX - 1, 600 - c.knobY - 1, ring, halfStep)) << "ring";
        EXPECT_TRUE(colourAt(400, 300, black, 0)) << "the hole";
        EXPECT_TRUE(colourAt(421, 300, black, 0)) << "outside";
    }
}

TEST_F(OverlayGlTest, DialSpinsFromFrameToFrameAndAPressStopsIt) {
    // Near the start of the clock, and with the spin straddling 2^31 ms.
    for (TimeMs origin : {TimeMs(0), (TimeMs(1) << 31) - 2300}) {
        SCOPED_TRACE(testing::Message() << "origin " << origin);
        Dial dial;
        dial.position = {400, 300};
        driveElapsedTime(origin + 2000);
        dial.press({415, 300});
        dial.release({415, 300});
        dial.fling({415, 300}, {0, 100});
        const double rate = dial.spinRate;
        ASSERT_GT(rate, 6.6);

        driveElapsedTime(origin + 2600);
        clearTo(black);
        dial.advance();
        dial.draw();
        EXPECT_EQ(dial.angle, 0.0) << "the turn shows from the next frame on";
        dial.draw();
        EXPECT_EQ(dial.angle, 0.0) << "drawing moves nothing";
        dial.advance();
        EXPECT_EQ(dial.angle, 600 * rate * 0.001);
        dial.advance();
        EXPECT_EQ(dial.angle, 600 * rate * 0.001) << "no time, no turn";

        // The knob is drawn where the angle stood before the frame's advance: about 4 rad
        // round.
        const double angle = dial.angle;
        clearTo(black);
        dial.draw();
        const int x = int(400 + 15 * std::cos(angle)), y = int(300 + 15 * std::sin(angle));
        EXPECT_TRUE(colourAt(x, y, {179, 102, 204}, halfStep)) << "knob at " << angle << " rad";

        dial.press({415, 300});
        dial.release({415, 300});
        driveElapsedTime(origin + 5000);
        dial.advance();
        dial.advance();
        EXPECT_EQ(dial.angle, angle) << "stopped by the press";
    }
}

TEST_F(OverlayGlTest, DialSetToAHugeAngleStillShowsItsKnob) {
    Dial dial;
    dial.position = {400, 300};
    dial.setAngle(1e308);
    const double angle = dial.angle;
    ASSERT_TRUE(std::isfinite(angle));
    clearTo(black);
    dial.draw();
    const int x = int(std::lround(400 + 15 * std::cos(angle)));
    const int y = int(std::lround(300 + 15 * std::sin(angle)));
    EXPECT_TRUE(colourAt(x, y, {179, 102, 204}, halfStep)) << "knob at " << angle << " rad";
}

TEST_F(OverlayGlTest, DialFlungFromItsCentreStaysStillAndFinite) {
    Dial dial;
    dial.position = {400, 300};
    dial.setAngle(1.0);
    driveElapsedTime(100);
    dial.press({400, 300});
    dial.release({400, 300});
    dial.fling({400, 300}, {250, -40});
    driveElapsedTime(900);
    dial.advance();
    dial.advance();
    EXPECT_EQ(dial.spinRate, 0.0);
    EXPECT_EQ(dial.angle, 1.0);
}

// ---- Text ---------------------------------------------------------------------------------

TEST_F(OverlayGlTest, DrawTextAtLeavesTheMatrixExactlyAsFound) {
    glTranslated(3.25, -7.5, 1);
    glRotated(30, 0.2, 0.3, 1);
    glScaled(1.5, 0.75, 1);
    const auto before = gltest::readMatrix(GL_MODELVIEW_MATRIX);
    const int depth = gltest::readInteger(GL_MODELVIEW_STACK_DEPTH);
    for (const char* text : {"48", "", "255"}) {
        drawTextAt(10, 20, 0.5, text);
        EXPECT_EQ(gltest::readMatrix(GL_MODELVIEW_MATRIX), before) << '"' << text << '"';
        EXPECT_EQ(gltest::readInteger(GL_MODELVIEW_STACK_DEPTH), depth);
        EXPECT_EQ(gltest::readInteger(GL_MATRIX_MODE), GL_MODELVIEW);
    }
}

TEST_F(OverlayGlTest, DrawTextAtIsTheStrokeTextMovedAndScaledByATenthAtSizeHalf) {
    const auto placed =
        gltest::allVertices(gltest::captureGeometry([] { drawTextAt(10, 20, 0.5, "48"); }, 50));
    const auto byHand = gltest::allVertices(gltest::captureGeometry(
        [] {
            glTranslated(10, 20, 0);
            glScaled(0.1, 0.1, 0.1);
            drawStrokeText(GLUT_STROKE_ROMAN, "48");
        },
        50));
    ASSERT_FALSE(placed.empty());
    ASSERT_EQ(placed.size(), byHand.size());
    double low = 1e9, high = -1e9, left = 1e9;
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(placed[i].x, byHand[i].x) << i;
        EXPECT_EQ(placed[i].y, byHand[i].y) << i;
        low = std::min(low, placed[i].y);
        high = std::max(high, placed[i].y);
        left = std::min(left, placed[i].x);
    }
    // Digits stand on the baseline and are about 10 pixels tall at this size; feedback
    // coordinates carry single-precision rounding.
    EXPECT_NEAR(low, 20, 0.01);
    EXPECT_GT(high, 29);
    EXPECT_LT(high, 31);
    EXPECT_GE(left, 10 - 0.01);

    EXPECT_TRUE(gltest::captureGeometry([] { drawTextAt(10, 20, 0.5, ""); }, 50).empty());
    EXPECT_TRUE(gltest::captureGeometry([] { drawStrokeText(GLUT_STROKE_ROMAN, ""); }, 50).empty());
}

TEST_F(OverlayGlTest, StrokeTextWidthAddsTheGlyphWidths) {
    const double width = strokeTextWidth(GLUT_STROKE_ROMAN, "48");
    EXPECT_EQ(width, double(glutStrokeWidth(GLUT_STROKE_ROMAN, '4')) +
                         glutStrokeWidth(GLUT_STROKE_ROMAN, '8'));
    EXPECT_GT(width, 100.0);
    EXPECT_EQ(strokeTextWidth(GLUT_STROKE_ROMAN, "48 48"),
              2 * width + glutStrokeWidth(GLUT_STROKE_ROMAN, ' '));
}

// ---- GL hygiene ---------------------------------------------------------------------------

TEST_F(OverlayGlTest, EveryControlLeavesTheMatrixAndBlendingAsFound) {
    showPlaylistScene(1);
    int colour[3] = {9, 48, 75};
    Slider slider;
    slider.position = {150, 20};
    slider.pressed = true;
    ColourSelector selector(colour);
    selector.position = {80, 520};
    SceneList folded{SceneRegistry::instance()}, open{SceneRegistry::instance()};
    folded.position = open.position = {20, 20};
    open.openness = 1.0;
    open.openingDirection = 1.0;
    open.interactorAt({30, 163});
    CreditsBadge closed, opening, full;
    closed.position = opening.position = full.position = {740, 30};
    opening.openness = 0.4;
    opening.hovered = true;
    full.openness = 1.0;
    full.hovered = true;
    Dial dial;
    dial.position = {300, 20};
    dial.spinRate = 3.0;
    RecordingRow row;
    row.position = {400, 100};
    row.interactorAt({380, 100});
    NavigationArrow previous(NavigationArrow::Previous, SceneRegistry::instance());
    NavigationArrow next(NavigationArrow::Next, SceneRegistry::instance());
    previous.position = {40, 20};
    next.position = {60, 20};

    struct Case {
        const char* what;
        Widget* widget;
    } cases[] = {
        {"slider", &slider},           {"selector", &selector},   {"folded list", &folded},
        {"open list", &open},          {"closed badge", &closed}, {"opening badge", &opening},
        {"open badge", &full},         {"dial", &dial},           {"choice row", &row},
        {"previous arrow", &previous}, {"next arrow", &next}};
    driveElapsedTime(700);
    glGetError();
    glTranslated(5, 7, 0);
    const auto before = gltest::readMatrix(GL_MODELVIEW_MATRIX);
    for (const Case& c : cases) {
        c.widget->draw();
        EXPECT_EQ(gltest::readMatrix(GL_MODELVIEW_MATRIX), before) << c.what;
        EXPECT_EQ(gltest::readInteger(GL_MODELVIEW_STACK_DEPTH), 1) << c.what;
        EXPECT_EQ(gltest::readInteger(GL_MATRIX_MODE), GL_MODELVIEW) << c.what;
        EXPECT_FALSE(gltest::isEnabled(GL_BLEND)) << c.what;
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << c.what;
    }
}

// Notes the lighting and depth test in force while it is drawn.
class ProbeWidget : public Widget {
public:
    int draws = 0;
    bool lighting = true, depthTest = true;
    void draw() override {
        ++draws;
        lighting = gltest::isEnabled(GL_LIGHTING);
        depthTest = gltest::isEnabled(GL_DEPTH_TEST);
    }
};

TEST_F(OverlayGlTest, OverlayDrawsFlatAndTurnsLightingAndDepthTestBackOn) {
    showPlaylistScene(0);
    struct Case {
        bool lighting, depthTest;
    } cases[] = {{true, true}, {false, false}, {true, false}, {false, true}};
    for (const Case& c : cases) {
        ControlPanel panel(SceneRegistry::instance(), ClearColour);
        ProbeWidget* probe = panel.add(new ProbeWidget);
        ProbeWidget* hiddenProbe = panel.add(new ProbeWidget);
        hiddenProbe->hidden = true;
        panel.resize(800, 600);
        c.lighting ? glEnable(GL_LIGHTING) : glDisable(GL_LIGHTING);
        c.depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
        const auto before = gltest::readMatrix(GL_MODELVIEW_MATRIX);
        driveElapsedTime(100);
        clearTo(black);
        panel.draw();
        SCOPED_TRACE(testing::Message() << "lighting " << c.lighting << " depth " << c.depthTest);
        EXPECT_EQ(probe->draws, 1);
        EXPECT_FALSE(probe->lighting);
        EXPECT_FALSE(probe->depthTest);
        EXPECT_EQ(hiddenProbe->draws, 0);
        EXPECT_TRUE(gltest::isEnabled(GL_LIGHTING));
        EXPECT_TRUE(gltest::isEnabled(GL_DEPTH_TEST));
        EXPECT_EQ(gltest::readMatrix(GL_MODELVIEW_MATRIX), before);
        // The standard widgets are drawn in window pixels, the hidden selector is not.
        EXPECT_TRUE(colourAt(57, 20, teal, halfStep)) << "next arrow";
        EXPECT_TRUE(colourAt(720, 30, ringRed, 0)) << "badge ring";
        EXPECT_TRUE(colourAt(131, 520, black, 0)) << "hidden selector";
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
    }
}

} // namespace
