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
#include "draw/frame_context.h"
#include "overlay_gl_fixture.h"
#include "playlist_scenes.h"
#include "stage/background_colour.h"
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

// ---- Slider -------------------------------------------------------------------------------

TEST_F(OverlayGlTest, SliderDrawsTrackEndMarksAndAKnobColouredByItsState) {
    // Each case pairs a pressed and hovered state with the knob colour it should give; both
    // pressed cases expect deepBlue, so pressed wins over hovered.
    struct Case {
        bool pressed, hovered;
        Rgb knob;
    } cases[] = {{false, false, teal},
                 {false, true, lightGrey},
                 {true, false, deepBlue},
                 {true, true, deepBlue}};
    // A fresh slider per case keeps one case's state out of the next; value 0.5 puts the knob at
    // pixel 100 + 0.5 × 99 = 149.5, truncated to 149.
    for (const Case& c : cases) {
        Slider slider;
        slider.position = {150, 20};
        slider.value = 0.5;
        slider.pressed = c.pressed;
        slider.hovered = c.hovered;
        // Clearing to black lets the probes that expect untouched pixels use a tolerance of 0.
        clearTo(black);
        slider.draw();
        SCOPED_TRACE(testing::Message() << "pressed " << c.pressed << " hovered " << c.hovered);
        // The track at (150, 20) covers x 100 .. 199 and rows 18 .. 21; its end marks stand at 97
        // and 201, with black at 99 and 200 between them and the track.
        EXPECT_TRUE(colourAt(120, 20, teal, halfStep)) << "track";
        EXPECT_TRUE(colourAt(120, 18, teal, halfStep)) << "track, bottom row";
        EXPECT_TRUE(colourAt(120, 21, teal, halfStep)) << "track, top row";
        EXPECT_TRUE(colourAt(120, 17, black, 0)) << "below the track";
        EXPECT_TRUE(colourAt(120, 22, black, 0)) << "above the track";
        EXPECT_TRUE(colourAt(97, 20, teal, halfStep)) << "left end mark";
        EXPECT_TRUE(colourAt(99, 20, black, 0)) << "gap before the track";
        EXPECT_TRUE(colourAt(201, 20, teal, halfStep)) << "right end mark";
        EXPECT_TRUE(colourAt(200, 20, black, 0)) << "gap after the track";
        // The knob reaches above the track: row 27 is inside it, row 31 is above it and x 170 is
        // clear of its side.
        EXPECT_TRUE(colourAt(149, 27, c.knob, halfStep)) << "knob over pixel 149";
        EXPECT_TRUE(colourAt(149, 31, black, 0)) << "above the knob";
        EXPECT_TRUE(colourAt(170, 27, black, 0)) << "beside the knob";
    }
}

TEST_F(OverlayGlTest, SliderKnobFollowsTheValue) {
    // The knob pixel is 100 + value × 99, truncated: 0 gives 100, 1 gives 199 and 60/99 gives
    // exactly 160.
    struct Case {
        double value;
        int knob;
    } cases[] = {{0.0, 100}, {1.0, 199}, {60.0 / 99, 160}};
    for (const Case& c : cases) {
        Slider slider;
        slider.position = {150, 20};
        slider.value = c.value;
        // Hovering makes the knob lightGrey, a colour the teal track and end marks never have, so
        // a match can only come from the knob.
        slider.hovered = true;
        clearTo(black);
        slider.draw();
        EXPECT_TRUE(colourAt(c.knob, 27, lightGrey, halfStep)) << c.value;
        EXPECT_TRUE(colourAt(c.knob, 24, lightGrey, halfStep)) << c.value;
        // Black 8 px right of the knob's pixel bounds the knob's width at every value.
        EXPECT_TRUE(colourAt(c.knob + 8, 24, black, 0)) << c.value;
    }
}

// ---- Colour selector ----------------------------------------------------------------------

TEST_F(OverlayGlTest, SelectorBarsRunFromBlackToTheirComponent) {
    // The components are red, green and blue in that order; row r draws component r, as the pure
    // colour below sets only index r to 255.
    int colour[3] = {9, 48, 75};
    ColourSelector selector(colour);
    selector.position = {80, 520};
    // A mid-grey background tells the gaps apart from the black end mark and the black left end of
    // each gradient.
    const Rgb grey{128, 128, 128};
    clearTo(grey);
    selector.draw();
    for (int row = 0; row < 3; ++row) {
        // Rows stand 15 px apart: red at y 520, green at 535, blue at 550.
        const int y = 520 + 15 * row;
        Rgb pure{0, 0, 0};
        pure[size_t(row)] = 255;
        SCOPED_TRACE(testing::Message() << "row " << row);
        // The left pixel is 0.5 of 99 steps into the gradient, the right one 98.5.
        const Rgb left = gltest::readPixel(30, y), right = gltest::readPixel(128, y);
        // At pixel 30 the component is about 255 × 0.5 / 99 ≈ 1.3, so at most 3; at pixel 128
        // about 255 × 98.5 / 99 ≈ 253.7, so at least 251.
        EXPECT_LE(left[size_t(row)], 3) << left[0] << " " << left[1] << " " << left[2];
        EXPECT_GE(right[size_t(row)], 251) << right[0] << " " << right[1] << " " << right[2];
        for (int other = 0; other < 3; ++other)
            if (other != row) {
                // Each bar blends only its own component, so the other two channels are exactly 0
                // at both ends.
                EXPECT_EQ(left[size_t(other)], 0);
                EXPECT_EQ(right[size_t(other)], 0);
            }
        // pure / 2 is 127 in integer arithmetic against the 127.5 of the exact middle, inside the
        // tolerance of 2.
        EXPECT_TRUE(colourAt(79, y, {pure[0] / 2, pure[1] / 2, pure[2] / 2}, 2))
            << "the middle of the gradient: 49.5 of 99 steps, rounded";
        // The left end mark is black at x 26 and the right one is the full component at 131;
        // pixels 29 and 130 keep the grey gap.
        EXPECT_TRUE(colourAt(26, y, black, 0)) << "left end mark";
        EXPECT_TRUE(colourAt(29, y, grey, 0)) << "gap";
        EXPECT_TRUE(colourAt(131, y, pure, 0)) << "right end mark";
        EXPECT_TRUE(colourAt(130, y, grey, 0)) << "gap";
        EXPECT_TRUE(colourAt(80, y - 3, grey, 0)) << "below the bar";
    }
}

TEST_F(OverlayGlTest, SelectorMarkersSitAtTheComponentsAndShowTheActiveRow) {
    int colour[3] = {9, 48, 75};
    // The tips follow 30 + component × 99 / 255, truncated: 9 gives 33.49 → 33, 48 gives 48.6 →
    // 48, 75 gives 59.1 → 59.
    const int markerX[3] = {33, 48, 59};
    // Rows 3 and -1 match no bar, so in those cases every marker stays teal even when pressed and
    // hovered.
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
            // Only the marker of the active row takes the state colour; the others stay teal.
            const Rgb want = row == c.activeRow ? c.active : teal;
            EXPECT_TRUE(colourAt(markerX[row], tipY + 5, want, halfStep))
                << "row " << row << ", active " << c.activeRow << " pressed " << c.pressed
                << " hovered " << c.hovered;
            // Black 12 px right of the probe bounds each marker's width.
            EXPECT_TRUE(colourAt(markerX[row] + 12, tipY + 5, black, 0)) << "row " << row;
        }
    }
}

// The figures beside the bars are the components in decimal, white on dark backgrounds and
// black on light ones; the reference is the same text drawn on its own.
TEST_F(OverlayGlTest, SelectorWritesEachValueBesideItsBar) {
    // 127,128,128 gives white figures and 128,128,128 black ones, so the switch lies between them,
    // one unit of red apart.
    struct Case {
        int colour[3];
        Rgb text;
    } cases[] = {{{9, 48, 75}, white},
                 {{128, 128, 128}, black},
                 {{127, 128, 128}, white},
                 {{255, 0, 100}, white},
                 {{0, 255, 255}, black}};
    for (const Case& c : cases) {
        // c is a const reference, so its array is const; the selector is given this writable copy.
        int colour[3] = {c.colour[0], c.colour[1], c.colour[2]};
        const Rgb background{colour[0], colour[1], colour[2]};
        ColourSelector selector(colour);
        selector.position = {80, 520};
        clearTo(background);
        selector.draw();
        // The figures' area is read before the reference text is drawn over the same spot after a
        // fresh clear.
        const Block drawn = readBlock(138, 512, 190, 565);

        clearTo(background);
        // glColor3d takes components from 0 to 1, hence the division by 255.
        glColor3d(c.text[0] / 255.0, c.text[1] / 255.0, c.text[2] / 255.0);
        for (int row = 0; row < 3; ++row)
            drawTextAt(135, 518 + 15 * row, 0.5, std::to_string(colour[row]));
        const Block expected = readBlock(138, 512, 190, 565);

        SCOPED_TRACE(testing::Message() << colour[0] << "," << colour[1] << "," << colour[2]);
        EXPECT_GT(drawn.countNear(c.text, 0), 20);
        // Every pixel is either background or text colour, none in between, before the whole block
        // is compared pixel for pixel.
        EXPECT_EQ(drawn.count([&](const Rgb& p) { return p != background && p != c.text; }), 0);
        EXPECT_TRUE(drawn.rgb == expected.rgb);
    }
}

// ---- Navigation arrows --------------------------------------------------------------------

TEST_F(OverlayGlTest, ArrowsShowOnlyWhereTheyCanMove) {
    // The playlist has four scenes, 0 .. 3: no previous arrow on the first, no next arrow on the
    // last.
    struct Case {
        int shown;
        bool previous, next;
    } cases[] = {{0, false, true}, {1, true, true}, {2, true, true}, {3, true, false}};
    for (const Case& c : cases) {
        // The arrows are built after the scene is shown and read the same registry instance.
        showPlaylistScene(c.shown);
        NavigationArrow previous(NavigationArrow::Previous, SceneRegistry::instance());
        NavigationArrow next(NavigationArrow::Next, SceneRegistry::instance());
        previous.position = {40, 20};
        next.position = {60, 20};
        clearTo(black);
        previous.draw();
        next.draw();
        SCOPED_TRACE(testing::Message() << "scene " << c.shown);
        // A hidden arrow leaves its probe black.
        EXPECT_TRUE(colourAt(43, 20, c.previous ? teal : black, halfStep)) << "previous";
        EXPECT_TRUE(colourAt(57, 20, c.next ? teal : black, halfStep)) << "next";
    }
}

TEST_F(OverlayGlTest, ArrowsPointOutwardInTheButtonColours) {
    // Scene 1 has scenes on both sides, so both arrows are drawn in every case.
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
        // The arrows stand at x 40 and 60, and nothing is drawn at 50 between them.
        EXPECT_TRUE(colourAt(50, 20, black, 0)) << "between the arrows";
    }
}

// ---- Credits badge ------------------------------------------------------------------------

// White pixels where the two credit lines go: right-aligned 30 px left of the centre.
int creditPixels() {
    // The area stops at x 739, just left of the centre at 740, and counts only exact white.
    return readBlock(540, 2, 739, 40).countNear(white, 0);
}

TEST_F(OverlayGlTest, BadgeOpensInHalfASecondShowsCreditsOnlyWhenOpenAndClosesInAFifth) {
    CreditsBadge badge;
    badge.position = {740, 30};
    // Openness rises 0.002 per ms while hovered: 250 ms from 10000 give 0.5 and 500 ms give 1.0;
    // it falls 0.005 per ms after leaving: 10901 → 11000 is 99 ms, 0.995 − 0.495 = 0.5, and 0 at
    // 11100, where it stays. Credits show only at exactly 1.0: 0.998 at 10499 shows none.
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
        // The same badge serves both origins, so its openness is reset; with the second origin
        // 10000 .. 10500 fall at 2^31 − 300 .. 2^31 + 200.
        badge.openness = 0.0;
        for (const Step& s : steps) {
            // The hover changes before the clock moves, so the whole interval since the last frame
            // counts in the new direction: leaving at 10901 takes 1 ms × 0.005 off.
            s.hovered ? badge.enter() : badge.leave();
            driveElapsedTime(origin + s.ms);
            clearTo(black);
            // advance comes before draw, as in a frame, so the credits follow the openness just
            // reached.
            badge.advance();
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
    // Fully open and hovered, the state in which the animation shows the credits.
    badge.openness = 1.0;
    badge.hovered = true;
    driveElapsedTime(0);
    clearTo(black);
    badge.draw();
    const Block area = readBlock(400, 0, 739, 60);
    // Any white pixel replaces these starting values; top keeps the largest y and bottom the
    // smallest, since y grows upward in this projection.
    int right = 0, left = 800, top = 0, bottom = 100;
    for (int y = 0; y <= 60; ++y)
        for (int x = 400; x <= 739; ++x)
            if (area.at(x, y) == white) {
                right = std::max(right, x);
                left = std::min(left, x);
                top = std::max(top, y);
                bottom = std::min(bottom, y);
            }
    // The lower line is the long one, so the left edge should lie its width, at scale 0.08, left
    // of the right end at 740 − 30 = 710.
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
    // No white over x 560 .. 640 on the upper line's rows while the lower line has white at 560 ..
    // 600 shows the upper line is the shorter.
    EXPECT_EQ(readBlock(560, 24, 640, 40).countNear(white, 0), 0) << "the upper line is short";
}

// Closed, the moving leg stands at 1.151 rad; open, at 2.7266; the fixed leg stays at 0.415.
TEST_F(OverlayGlTest, BadgeRingAndLegsAtBothEnds) {
    // Worked probes: the closed moving leg at 1.151 rad, 50 px out, is 740 + 50 cos 1.151 ≈ 760.4
    // and 30 + 50 sin 1.151 ≈ 75.6, hence (761, 75); the closed bisector (0.415 + 1.151) / 2 ≈
    // 0.783 rad lies near 45°, so (756, 46) is 16 px right and 16 px up.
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
        // Hovered only when fully open, matching the states the animation reaches.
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

TEST_F(OverlayGlTest, ChoiceRowAsksForEachPictureAtItsCentre) {
    // RecordingRow keeps the index and centre of each picture it is asked to draw.
    RecordingRow row;
    row.position = {400, 300};
    row.draw();
    // Each picture is drawn once, in order.
    EXPECT_EQ(row.drawn, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(row.origins.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Centres are 400 + 20 × (i − 1): 380, 400 and 420, all at the row's height.
        EXPECT_EQ(row.origins[size_t(i)].x, 380.0 + 20 * i) << i;
        EXPECT_EQ(row.origins[size_t(i)].y, 300.0) << i;
    }
}

// The selection is marked by a filled triangle under its picture, the hovered picture, if
// another, by the triangle's outline.
TEST_F(OverlayGlTest, ChoiceRowMarksTheSelectionAndAnotherHoveredPicture) {
    const int centres[3] = {380, 400, 420};
    // With the pointer at 400 it rests on the selected picture, so no other picture is outlined.
    struct Case {
        double pointerX; // 0: no pointer over the row
        int outlined;    // -1: none
    } cases[] = {{0, -1}, {400, -1}, {380, 0}, {420, 2}};
    for (const Case& c : cases) {
        RecordingRow row;
        row.position = {400, 300};
        row.setSelectedChoice(1);
        // interactorAt also records which picture the pointer is over, which the outline follows.
        row.interactorAt({c.pointerX, 300});
        clearTo(black);
        row.draw();
        SCOPED_TRACE(testing::Message() << "pointer at " << c.pointerX);
        // The selected picture 1 keeps its filled marker in every case.
        EXPECT_TRUE(colourAt(400, 287, markerGrey, halfStep)) << "filled marker";
        // Tip 9 below the centre, base 8 lower: the marker fills rows 283 .. 290.
        EXPECT_TRUE(colourAt(400, 283, markerGrey, halfStep)) << "the marker's base";
        EXPECT_TRUE(colourAt(400, 282, black, 0)) << "below the marker";
        EXPECT_TRUE(colourAt(400, 292, black, 0)) << "above the marker's tip";
        for (int i : {0, 2}) {
            // The block spans 10 px either side of a picture's centre over rows 280 .. 294, where
            // its marker would be.
            const Block under = readBlock(centres[i] - 10, 280, centres[i] + 10, 294);
            EXPECT_EQ(under.countNear(markerGrey, halfStep) > 0, i == c.outlined) << i;
            // The centre of the marker area stays black even when outlined: only the edges are
            // drawn.
            EXPECT_TRUE(colourAt(centres[i], 287, black, 0)) << "outline only, " << i;
        }
    }
    RecordingRow row;
    row.position = {400, 300};
    row.setSelectedChoice(1);
    row.interactorAt({380, 300});
    // leave clears the hovered picture, so the outline under picture 0 goes.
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
    // The knob stands 15 px from (400, 300) at the angle: 0 gives x 415, probed at 414, π / 2
    // gives y 315, probed at 314; both pressed cases share a colour, so pressed wins over hovered.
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
        // The centre is a hole, and 21 px out is past the ring.
        EXPECT_TRUE(colourAt(400, 300, black, 0)) << "the hole";
        EXPECT_TRUE(colourAt(421, 300, black, 0)) << "outside";
    }
}

// The high-contrast colours reach the pixels of each control that has them; the design's are
// the cases above.
TEST_F(OverlayGlTest, HighContrastDrawsTheRaisedColours) {
    // Only drawWith takes a FrameContext; the cases above use draw.
    FrameContext highContrast;
    highContrast.highContrast = true;
    Slider slider;
    slider.position = {150, 20};
    slider.value = 0.5;
    slider.pressed = true;
    Button button;
    button.position = {300, 20};
    button.pressed = true;
    Dial dial;
    dial.position = {400, 300};
    struct Case {
        const char* what;
        // Held as Widget pointers so one loop draws the slider, the button and the dial.
        Widget* widget;
        int x, y;
        Rgb colour;
    } cases[] = {
        {"pressed slider knob", &slider, 149, 27, white},
        {"pressed button", &button, 300, 20, {255, 128, 128}},
        {"dial ring", &dial, 385, 300, {128, 166, 255}},
        {"dial knob", &dial, 414, 300, {77, 0, 102}},
    };
    for (const Case& c : cases) {
        clearTo(black);
        c.widget->drawWith(highContrast);
        EXPECT_TRUE(colourAt(c.x, c.y, c.colour, halfStep)) << c.what;
    }
}

// A fling of (0, 100) px/s at 15 px from the centre turns at about 100 / 15 ≈ 6.667 rad/s, above
// the 6.6 asserted.
TEST_F(OverlayGlTest, DialSpinsFromFrameToFrameAndAPressStopsIt) {
    // Near the start of the clock, and with the spin straddling 2^31 ms.
    for (TimeMs origin : {TimeMs(0), (TimeMs(1) << 31) - 2300}) {
        SCOPED_TRACE(testing::Message() << "origin " << origin);
        Dial dial;
        dial.position = {400, 300};
        driveElapsedTime(origin + 2000);
        // The press and release come before the fling, as they would from the pointer.
        dial.press({415, 300});
        dial.release({415, 300});
        dial.fling({415, 300}, {0, 100});
        const double rate = dial.spinRate;
        ASSERT_GT(rate, 6.6);

        driveElapsedTime(origin + 2600);
        clearTo(black);
        // This advance, 600 ms after the fling, leaves the angle at 0; the next one at the same
        // clock adds 600 × rate × 0.001 ≈ 4 rad, and a third adds nothing.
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
        // int truncates to the pixel holding the knob's centre.
        const int x = int(400 + 15 * std::cos(angle)), y = int(300 + 15 * std::sin(angle));
        EXPECT_TRUE(colourAt(x, y, {179, 102, 204}, halfStep)) << "knob at " << angle << " rad";

        // A press stops the spin, so two advances 2400 ms later change nothing.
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
    // 1e308 is reduced to a finite angle whose cosine and sine still place the knob; the pixel is
    // found by rounding here.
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
    // Pressed, released and flung at the centre itself, where the distance is 0.
    dial.press({400, 300});
    dial.release({400, 300});
    dial.fling({400, 300}, {250, -40});
    driveElapsedTime(900);
    dial.advance();
    dial.advance();
    // After 800 ms and two advances the dial has neither spin nor turn.
    EXPECT_EQ(dial.spinRate, 0.0);
    EXPECT_EQ(dial.angle, 1.0);
}

} // namespace
