// Pointer behaviour, hit areas and pixel conversions of the overlay controls, without a window.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "core/elapsed_time.h"
#include "playlist_scenes.h"
#include "stage/background_colour.h"
#include "stage/scene_registry.h"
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

const double pi = 3.141592653589793;

// One pointer event sent straight to a control.
struct PointerStep {
    char kind; // 'p' press, 'd' drag, 'r' release
    double x, y;
};

// Events go to the control in order; any kind other than 'p' or 'd' is a release.
template <class C> void send(C& control, const std::vector<PointerStep>& steps) {
    for (const PointerStep& s : steps) {
        if (s.kind == 'p')
            control.press({s.x, s.y});
        else if (s.kind == 'd')
            control.drag({s.x, s.y});
        else
            control.release({s.x, s.y});
    }
}

// ---- Slider -------------------------------------------------------------------------------

// The track at (150, 20) spans pixels 100 .. 199. Each case starts from a value, sends the
// pointer events and checks the value and the knob's pixel that follow.
TEST(SliderTest, ConversionsPressesAndDrags) {
    // The cases fit these rules: pixel = 100 + value × 99, truncated; a press within 10 px of the
    // knob grabs it without moving it, 11 px away the knob jumps there (160 → 60/99); each drag
    // moves the knob by the step's horizontal change, truncated toward zero, from its current
    // pixel, then clamps, so 400 → 390 after reaching 199 gives 189, and two 0.9 px steps give
    // nothing.
    struct Case {
        const char* what;
        double start;
        std::vector<PointerStep> steps;
        double value;
        int knob;
    } cases[] = {
        {"the left end", 0.0, {}, 0.0, 100},
        {"the right end", 1.0, {}, 1.0, 199},
        {"the middle truncates to a whole pixel", 0.5, {}, 0.5, 149},
        {"a press at the left end jumps there", 0.5, {{'p', 100, 20}}, 0.0, 100},
        {"a press at the right end jumps there", 0.5, {{'p', 199, 20}}, 1.0, 199},
        {"a press 6 px from the knob grabs it", 0.5, {{'p', 155, 20}}, 0.5, 149},
        {"a press 10 px right of the knob still grabs it", 0.5, {{'p', 159, 20}}, 0.5, 149},
        {"a press 10 px left of the knob still grabs it", 0.5, {{'p', 139, 20}}, 0.5, 149},
        {"a press 11 px away jumps", 0.5, {{'p', 160, 20}}, 60.0 / 99, 160},
        {"the press position is truncated", 0.5, {{'p', 160.9, 20}}, 60.0 / 99, 160},
        {"a press in the left margin clamps to 0", 0.5, {{'p', 95, 15}}, 0.0, 100},
        {"a press in the right margin clamps to 1", 0.5, {{'p', 209, 50}}, 1.0, 199},
        {"300 px to the right gives exactly 1", 0.0, {{'p', 100, 20}, {'d', 400, 20}}, 1.0, 199},
        {"300 px to the right from the knob at 0.3",
         0.3,
         {{'p', 129, 20}, {'d', 429, 20}},
         1.0,
         199},
        {"back by 10 lowers the value at once",
         0.0,
         {{'p', 100, 20}, {'d', 400, 20}, {'d', 390, 20}},
         89.0 / 99,
         189},
        {"a drag with no horizontal movement re-quantises",
         0.5,
         {{'p', 150, 20}, {'d', 150, 60}},
         49.0 / 99,
         149},
        {"the drag moves by whole pixels", 0.5, {{'p', 150, 20}, {'d', 170.7, 20}}, 69.0 / 99, 169},
        {"sub-pixel steps are lost",
         0.5,
         {{'p', 150.5, 20}, {'d', 151.4, 20}, {'d', 152.3, 20}},
         49.0 / 99,
         149},
        {"far to the left gives exactly 0", 1.0, {{'p', 199, 20}, {'d', -500, 20}}, 0.0, 100},
        {"a release keeps the value",
         0.5,
         {{'p', 150, 20}, {'d', 160, 20}, {'r', 300, 20}},
         59.0 / 99,
         159},
        {"a wild pointer is held to the track", 0.5, {{'p', 150, 20}, {'d', 1e300, 20}}, 1.0, 199},
        {"a wild pointer to the left", 0.5, {{'p', 150, 20}, {'d', -1e300, 20}}, 0.0, 100},
    };
    // A fresh slider per case, placed so the track covers 100 .. 199.
    for (const Case& c : cases) {
        Slider slider;
        slider.position = {150, 20};
        slider.value = c.start;
        send(slider, c.steps);
        EXPECT_EQ(slider.value, c.value) << c.what;
        // valueToPixel gives the knob's pixel for the value reached.
        EXPECT_EQ(slider.valueToPixel(slider.value), c.knob) << c.what;
        // Pressed stays true after a press or a drag and is false after a release or with no
        // events.
        const bool held = !c.steps.empty() && c.steps.back().kind != 'r';
        EXPECT_EQ(slider.pressed, held) << c.what;
    }
}

// pixelToValue is (pixel − 100) / 99: 100 gives 0, 199 gives 1 and 0 gives −100/99.
TEST(SliderTest, StartsAtZeroOnAHundredPixelTrackAndPixelsMapBackToValues) {
    Slider slider;
    EXPECT_EQ(slider.minimum, 0.0);
    EXPECT_EQ(slider.maximum, 1.0);
    EXPECT_EQ(slider.value, 0.0);
    EXPECT_EQ(slider.length, 100.0);
    slider.position = {150, 20};
    EXPECT_EQ(slider.pixelToValue(100), 0.0);
    EXPECT_EQ(slider.pixelToValue(199), 1.0);
    // Not clamped: the pointer operations clamp.
    EXPECT_EQ(slider.pixelToValue(0), -100.0 / 99);
}

// The area is x 90 .. 209, the track 100 .. 199 with 10 px either side, and y 10 .. 50, 10 below
// the track's y and 30 above, ends included: 209.5 and 50.1 fall out.
TEST(SliderTest, HitAreaReachesTenPixelsAroundTheTrackAndThirtyAbove) {
    struct Case {
        Vec2 p;
        bool inside;
    } cases[] = {
        {{95, 15}, true},    {{89, 20}, false},    {{90, 20}, true},
        {{209, 20}, true},   {{209.5, 20}, false}, {{150, 10}, true},
        {{150, 9.9}, false}, {{150, 50}, true},    {{150, 50.1}, false},
    };
    Slider slider;
    slider.position = {150, 20};
    for (const Case& c : cases) {
        EXPECT_EQ(slider.contains(c.p), c.inside) << c.p.x << ", " << c.p.y;
        // interactorAt returns the slider itself when hit and null otherwise.
        EXPECT_EQ(slider.interactorAt(c.p), c.inside ? &slider : nullptr) << c.p.x;
    }
}

TEST(SliderTest, EnterAndLeaveFollowTheHover) {
    Slider slider;
    slider.enter();
    EXPECT_TRUE(slider.hovered);
    slider.leave();
    EXPECT_FALSE(slider.hovered);
}

// ---- Colour selector ------------------------------------------------------------------------

class ColourSelectorTest : public testing::Test {
protected:
    // colour is declared before selector, so it is initialised first, and the selector works on
    // this array: the tests read it back after dragging.
    int colour[3] = {9, 48, 75};
    ColourSelector selector{colour};
    void SetUp() override { selector.position = {80, 520}; }
};

// componentToPixel is 30 + c × 99 / 255, truncated: 128 gives 79.69 → 79; pixelToComponent is (p −
// 30) × 255 / 99, truncated toward zero and not clamped: 55 gives 64.39 → 64, 29 gives −2.58 → −2,
// 200 gives 437.9 → 437.
TEST_F(ColourSelectorTest, BarsSpanThirtyToOneHundredTwentyNine) {
    struct Case {
        int component, pixel;
    } toPixel[] = {{0, 30}, {255, 129}, {9, 33}, {128, 79}};
    for (const Case& c : toPixel)
        EXPECT_EQ(selector.componentToPixel(c.component), c.pixel) << c.component;
    struct Back {
        int pixel, component;
    } toComponent[] = {{30, 0}, {129, 255}, {50, 51}, {55, 64}, {29, -2}, {200, 437}};
    for (const Back& c : toComponent)
        EXPECT_EQ(selector.pixelToComponent(c.pixel), c.component) << c.pixel;
}

// The rows fit dy / 15 truncated toward zero: −10 gives −0.67 → 0, so row 0 spans −15 < dy < 15,
// twice as tall as rows 1 and 2; 45 gives 3 and −20 gives −1, both outside the bars.
TEST_F(ColourSelectorTest, HeightPicksTheRowInUnevenBands) {
    struct Case {
        double dy;
        int row;
    } cases[] = {{-10, 0}, {-5, 0}, {0, 0},  {14.9, 0}, {15, 1},  {29.9, 1},
                 {30, 2},  {35, 2}, {40, 2}, {45, 3},   {-20, -1}};
    for (const Case& c : cases) {
        // hovered is cleared first so each hover shows that it sets it.
        selector.hovered = false;
        selector.hover({80, 520 + c.dy});
        EXPECT_EQ(selector.activeRow, c.row) << "hover at y + " << c.dy;
        EXPECT_TRUE(selector.hovered);
        selector.press({80, 520 + c.dy});
        EXPECT_EQ(selector.activeRow, c.row) << "press at y + " << c.dy;
        EXPECT_TRUE(selector.pressed);
        selector.release({80, 520 + c.dy});
        EXPECT_FALSE(selector.pressed);
    }
    selector.leave();
    EXPECT_FALSE(selector.hovered);
}

// The area is x 20 .. 139, the bars 30 .. 129 with 10 px margins, and y 510 .. 560, from 10 below
// the position to 40 above, ends included.
TEST_F(ColourSelectorTest, HitAreaCoversTheBarsWithMargins) {
    struct Case {
        Vec2 p;
        bool inside;
    } cases[] = {{{80, 560}, true},    {{80, 561}, false},   {{80, 510}, true},
                 {{80, 509.9}, false}, {{20, 520}, true},    {{19.9, 520}, false},
                 {{139, 520}, true},   {{139.1, 520}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(selector.contains(c.p), c.inside) << c.p.x << ", " << c.p.y;
}

// The marker keeps the distance from the pointer that it had at the press.
TEST_F(ColourSelectorTest, DraggingAMarkerSetsItsComponentOnly) {
    // Traces: with red 0 the tip is at 30, a grab at 35 keeps 5 px, so a drag to 60 puts the tip
    // at 55 → (55 − 30) × 255 / 99 = 64.4 → 64; blue 75 tips at 59, a grab at 100 keeps 41 px, so
    // 129 puts the tip at 88 → 149.4 → 149; a press at y 566 is dy 46, row 3, so nothing moves.
    struct Case {
        const char* what;
        int red;
        std::vector<PointerStep> steps;
        int expected[3];
    } cases[] = {
        {"grab at the tip, drag to 50", 0, {{'p', 30, 520}, {'d', 50, 520}}, {51, 48, 75}},
        {"grab 5 px right of the tip, drag to 60",
         0,
         {{'p', 35, 520}, {'d', 60, 520}},
         {64, 48, 75}},
        {"far to the right gives 255", 0, {{'p', 30, 520}, {'d', 5000, 520}}, {255, 48, 75}},
        {"far to the left gives 0", 200, {{'p', 106, 520}, {'d', -5000, 520}}, {0, 48, 75}},
        {"a wild pointer stays in range", 9, {{'p', 33, 520}, {'d', 1e300, 520}}, {255, 48, 75}},
        {"the row stays while the pointer climbs",
         0,
         {{'p', 30, 520}, {'d', 50, 555}},
         {51, 48, 75}},
        {"the blue row", 9, {{'p', 100, 555}, {'d', 129, 555}}, {9, 48, 149}},
        {"a press above the rows drags nothing", 9, {{'p', 40, 566}, {'d', 129, 566}}, {9, 48, 75}},
        {"a release changes nothing",
         0,
         {{'p', 30, 520}, {'d', 50, 520}, {'r', 129, 520}},
         {51, 48, 75}},
    };
    // The fixture's array carries over between cases, so all three components are reset.
    for (const Case& c : cases) {
        colour[0] = c.red;
        colour[1] = 48;
        colour[2] = 75;
        send(selector, c.steps);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(colour[i], c.expected[i]) << c.what << ", component " << i;
    }
}

// ---- Scene list ---------------------------------------------------------------------------

TEST(SceneListTest, NewListIsFoldedAndClosing) {
    // A new list is folded, with nothing highlighted; enter and leave only flip the opening
    // direction.
    SceneList list{SceneRegistry::instance()};
    EXPECT_EQ(list.openness, 0.0);
    EXPECT_EQ(list.openingDirection, -1.0);
    EXPECT_EQ(list.hoveredIndex, -1);
    list.enter();
    EXPECT_EQ(list.openingDirection, 1.0);
    list.leave();
    EXPECT_EQ(list.openingDirection, -1.0);
}

// Folded, only points closer than 10 px to the icon at (20, 20) are claimed: (27, 27) is 9.9 away,
// (20, 30) exactly 10; with openness above 0 every point left of 20 + menuWidth is claimed at any
// height: 219.9 yes, 220 no.
TEST(SceneListTest, FoldedItClaimsTheIconOpenEverythingLeftOfItsEdge) {
    struct Case {
        double openness, menuWidth;
        Vec2 p;
        bool claimed;
    } cases[] = {
        {0.0, 0, {20, 29.9}, true},   {0.0, 0, {20, 30}, false},    {0.0, 0, {27, 27}, true},
        {0.0, 200, {20, 100}, false}, {0.5, 200, {219, 500}, true}, {1.0, 200, {219.9, 20}, true},
        {1.0, 200, {220, 20}, false}, {1.0, 200, {-50, 20}, true},
    };
    for (const Case& c : cases) {
        SceneList list{SceneRegistry::instance()};
        list.position = {20, 20};
        list.openness = c.openness;
        list.menuWidth = c.menuWidth;
        EXPECT_EQ(list.interactorAt(c.p), c.claimed ? &list : nullptr)
            << "openness " << c.openness << " at " << c.p.x << ", " << c.p.y;
        // The point is kept for the highlight whether or not it is claimed.
        EXPECT_EQ(list.pointer.x, c.p.x);
        EXPECT_EQ(list.pointer.y, c.p.y);
    }
}

// In the panel the arrows come before the list, so they keep their spots while it is open.
TEST(SceneListTest, OpenListGivesWayToTheArrowsInThePanel) {
    ControlPanel panel(SceneRegistry::instance(), ClearColour);
    panel.resize(800, 600);
    // The list is the third widget; the first two are checked below at the arrows' spots.
    auto* list = dynamic_cast<SceneList*>(panel.widgets[2].get());
    ASSERT_NE(list, nullptr);
    list->openness = 1.0;
    list->menuWidth = 250;
    // (40, 20) and (60, 20) also lie inside the open list, left of 20 + 250 = 270, yet go to the
    // arrows.
    EXPECT_EQ(panel.interactorAt({40, 20}), dynamic_cast<Interactor*>(panel.widgets[0].get()));
    EXPECT_EQ(panel.interactorAt({60, 20}), dynamic_cast<Interactor*>(panel.widgets[1].get()));
    EXPECT_EQ(panel.interactorAt({100, 150}), static_cast<Interactor*>(list));
    EXPECT_EQ(panel.interactorAt({20, 20}), static_cast<Interactor*>(list));
    // x 300 is past the list's edge at 270 and no other widget claims it.
    EXPECT_EQ(panel.interactorAt({300, 150}), nullptr);
}

// The highlight is worked out while drawing; here it is set as a draw would leave it.
TEST(SceneListTest, APressSelectsTheHighlightedTitleAndFolds) {
    // Indices 0 .. 3 show that scene; −1 and 4 leave scene 0 shown; every press folds the list.
    struct Case {
        int hovered;
        int shownAfter;
    } cases[] = {{3, 3}, {1, 1}, {0, 0}, {-1, 0}, {4, 0}};
    for (const Case& c : cases) {
        // The registry is one shared instance, so each case starts again from scene 0.
        showPlaylistScene(0);
        SceneList list{SceneRegistry::instance()};
        list.openness = 1.0;
        list.enter();
        list.hoveredIndex = c.hovered;
        // The press point is the same in every case; only the highlighted index changes the
        // outcome.
        list.press({20, 100});
        EXPECT_EQ(SceneRegistry::instance().currentIndex, c.shownAfter) << c.hovered;
        EXPECT_EQ(list.openingDirection, -1.0) << c.hovered;
    }
}

// ---- Navigation arrows --------------------------------------------------------------------

TEST(NavigationArrowTest, StepsThroughThePlaylistWithoutWrapping) {
    // With scenes 0 .. 3, Previous on 0 and Next on 3 leave the scene as it is.
    struct Case {
        int shown;
        int direction;
        int shownAfter;
    } cases[] = {
        {0, NavigationArrow::Previous, 0}, {0, NavigationArrow::Next, 1},
        {1, NavigationArrow::Previous, 0}, {2, NavigationArrow::Next, 3},
        {3, NavigationArrow::Next, 3},     {3, NavigationArrow::Previous, 2},
    };
    for (const Case& c : cases) {
        showPlaylistScene(c.shown);
        NavigationArrow arrow(c.direction, SceneRegistry::instance());
        arrow.position = {60, 20};
        // activate steps at once, without pointer events.
        arrow.activate();
        EXPECT_EQ(SceneRegistry::instance().currentIndex, c.shownAfter)
            << "from " << c.shown << " direction " << c.direction;
    }
}

// A release 2 px from the press still lands on the arrow and steps to scene 2; one 20 px away does
// not.
TEST(NavigationArrowTest, OnlyAReleaseOnTheArrowSteps) {
    struct Case {
        Vec2 press, release;
        int shownAfter;
    } cases[] = {{{60, 20}, {62, 22}, 2}, {{60, 20}, {80, 20}, 1}};
    for (const Case& c : cases) {
        showPlaylistScene(1);
        NavigationArrow next(NavigationArrow::Next, SceneRegistry::instance());
        next.position = {60, 20};
        next.press(c.press);
        next.release(c.release);
        EXPECT_EQ(SceneRegistry::instance().currentIndex, c.shownAfter) << c.release.x;
    }
}

// ---- Credits badge ------------------------------------------------------------------------

TEST(CreditsBadgeTest, HoverReachesTwentyNinePixelsAndClicksDoNothing) {
    // The badge claims points closer than 30 px to (740, 30): (769, 30) is 29 away, (758, 53)
    // √(18² + 23²) ≈ 29.2, while (770, 30) and (758, 54), √(18² + 24²) = 30, fall out.
    CreditsBadge badge;
    badge.position = {740, 30};
    struct Case {
        Vec2 p;
        bool inside;
    } cases[] = {{{769, 30}, true}, {{770, 30}, false}, {{740, 1}, true},
                 {{740, 0}, false}, {{758, 53}, true},  {{758, 54}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(badge.interactorAt(c.p), c.inside ? &badge : nullptr) << c.p.x << ", " << c.p.y;

    badge.enter();
    EXPECT_TRUE(badge.hovered);
    // Set by hand, the openness survives the press, drag, release and fling, and lastFrameTime
    // stays 0, so none of them advances the badge.
    badge.openness = 0.25;
    badge.press({740, 30});
    badge.drag({750, 40});
    badge.release({750, 40});
    badge.fling({750, 40}, {500, 0});
    EXPECT_TRUE(badge.hovered);
    EXPECT_EQ(badge.openness, 0.25);
    EXPECT_EQ(badge.lastFrameTime, 0);
    badge.leave();
    EXPECT_FALSE(badge.hovered);
}

// ---- Choice row ---------------------------------------------------------------------------

class BlankRow : public ChoiceRow {
public:
    // drawChoice does nothing, so the row can be built and probed without a GL context.
    BlankRow(int count, double spacing) : ChoiceRow(count, spacing) {}
    void drawChoice(int) override {}
};

// Centres are x + (i − (count − 1) / 2) × spacing: four pictures at 200 give 200 − 1.5 × 20 = 170,
// then 190, 210 and 230.
TEST(ChoiceRowTest, PicturesAreCentredOnThePosition) {
    struct Case {
        int count;
        std::vector<double> centres;
    } cases[] = {{3, {180, 200, 220}}, {4, {170, 190, 210, 230}}};
    for (const Case& c : cases) {
        BlankRow row(c.count, 20);
        row.position = {200, 100};
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(row.choiceCentre(i).x, c.centres[size_t(i)]) << c.count << " " << i;
            EXPECT_EQ(row.choiceCentre(i).y, 100.0);
        }
    }
}

// Three pictures 20 apart at (200, 100).
TEST(ChoiceRowTest, PointerPicksAndHoversTheChoiceUnderIt) {
    // Centres at 180, 200 and 220; the row takes x strictly between 167 and 233 and y strictly
    // between 80 and 120; the split points 190 and 210 go to the right-hand picture; a press
    // outside keeps selection 1.
    struct Case {
        Vec2 p;
        int choice; // -1: outside the row
    } cases[] = {
        {{168, 100}, 0},  {{232, 100}, 2},   {{205, 100}, 1},     {{210, 100}, 2},
        {{190, 100}, 1},  {{189.9, 100}, 0}, {{167.1, 119.9}, 0}, {{232.9, 80.1}, 2},
        {{167, 100}, -1}, {{233, 100}, -1},  {{200, 120}, -1},    {{200, 80}, -1},
    };
    for (const Case& c : cases) {
        BlankRow row(3, 20);
        row.position = {200, 100};
        row.setSelectedChoice(1);
        // interactorAt also sets hoveredChoice, checked on the next line.
        EXPECT_EQ(row.interactorAt(c.p), c.choice >= 0 ? &row : nullptr) << c.p.x;
        EXPECT_EQ(row.hoveredChoice, c.choice) << "hover at " << c.p.x << ", " << c.p.y;
        row.press(c.p);
        EXPECT_EQ(row.selectedChoice, c.choice >= 0 ? c.choice : 1)
            << "press at " << c.p.x << ", " << c.p.y;
    }
}

TEST(ChoiceRowTest, LeavingClearsTheHoverAndTheSelectionIsStoredAsGiven) {
    BlankRow row(4, 20);
    row.position = {200, 100};
    EXPECT_EQ(row.selectedChoice, 0);
    EXPECT_EQ(row.hoveredChoice, -1);
    row.interactorAt({215, 100});
    EXPECT_EQ(row.hoveredChoice, 2);
    row.leave();
    EXPECT_EQ(row.hoveredChoice, -1);
    row.interactorAt({215, 100});
    // Moving the pointer off the row clears the hover just as leave does.
    row.interactorAt({200, 130});
    EXPECT_EQ(row.hoveredChoice, -1);
    // 7 is stored although the row has only four pictures.
    row.setSelectedChoice(7);
    EXPECT_EQ(row.selectedChoice, 7);
}

// ---- Dial ---------------------------------------------------------------------------------

// `steps` + 1 points on a circle of `radius` around (100, 100), from angle `from` to `to`.
std::vector<PointerStep> arc(double from, double to, int steps, double radius) {
    // (to − from) × i is a double, so the division by steps does not truncate; the first point is
    // the press.
    std::vector<PointerStep> path;
    for (int i = 0; i <= steps; ++i) {
        const double t = from + (to - from) * i / steps;
        path.push_back(
            {i == 0 ? 'p' : 'd', 100 + radius * std::cos(t), 100 + radius * std::sin(t)});
    }
    return path;
}

TEST(DialTest, DraggingTurnsByTheAngleSweptAroundTheCentre) {
    struct Case {
        const char* what;
        std::vector<PointerStep> path;
        double turn;
    } cases[] = {
        {"a quarter turn counter-clockwise", arc(0, pi / 2, 90, 15), pi / 2},
        {"a quarter turn clockwise", arc(0, -pi / 2, 90, 15), -pi / 2},
        {"a quarter turn outside the ring", arc(pi, 1.5 * pi, 90, 40), pi / 2},
        {"along a ray through the centre",
         {{'p', 115, 100}, {'d', 120, 100}, {'d', 105, 100}, {'d', 85, 100}, {'d', 80, 100}},
         0.0},
        {"through the exact centre", {{'p', 110, 100}, {'d', 100, 100}, {'d', 100, 110}}, 0.0},
    };
    for (const Case& c : cases) {
        Dial dial;
        dial.position = {100, 100};
        // Each dial starts at π, so the turn is measured as angle − π.
        dial.setAngle(pi);
        send(dial, c.path);
        // Each 1-degree step adds its sine, short of the step by under 1e-4 over a quarter.
        EXPECT_NEAR(dial.angle - pi, c.turn, 1e-3) << c.what;
        // No release is sent, so the dial stays pressed.
        EXPECT_TRUE(dial.pressed) << c.what;
    }
}

// The spin is the tangential speed over the radius: 100 px/s at 15 px gives 6.667 rad/s; on the
// left side upward motion is clockwise, hence negative; 0.1 px/s gives about 0.0067 rad/s, which
// ends as no spin.
TEST(DialTest, AFlingSpinsAtThePointersAngularSpeed) {
    struct Case {
        const char* what;
        Vec2 at, velocity;
        double spin;
    } cases[] = {
        {"counter-clockwise at 100 px/s, 15 px out", {115, 100}, {0, 100}, 100.0 / 15},
        {"clockwise at 100 px/s, 15 px out", {115, 100}, {0, -100}, -100.0 / 15},
        {"upward on the left side is clockwise", {85, 100}, {0, 100}, -100.0 / 15},
        {"radial motion", {115, 100}, {100, 0}, 0.0},
        {"a pointer at rest", {115, 100}, {0.05, 0.05}, 0.0},
        {"too slow to spin", {115, 100}, {0, 0.1}, 0.0},
        {"released at the exact centre", {100, 100}, {0, 100}, 0.0},
    };
    // The clock is held at 1234 so lastFrameTime can be compared after a fling that spins.
    driveElapsedTime(1234);
    for (const Case& c : cases) {
        Dial dial;
        dial.position = {100, 100};
        dial.setAngle(2.0);
        dial.press(c.at);
        // The fling follows a press and release at the same point, as from the pointer.
        dial.release(c.at);
        dial.fling(c.at, c.velocity);
        // The spin is the angle of a 1 ms step, atan(v/r); it differs from v/r by (v/r)^3/3.
        EXPECT_NEAR(dial.spinRate, c.spin, 1e-3) << c.what;
        if (c.spin == 0.0)
            EXPECT_EQ(dial.spinRate, 0.0) << c.what;
        else
            EXPECT_EQ(dial.lastFrameTime, 1234) << c.what;
        EXPECT_EQ(dial.angle, 2.0) << c.what;
        EXPECT_FALSE(dial.pressed) << c.what;
    }
    // Pairs with driveElapsedTime(1234) before the loop.
    releaseElapsedTime();
}

TEST(DialTest, NonFiniteValuesChangeNothingAndHugeAnglesAreReduced) {
    const double inf = HUGE_VAL, nan = std::nan("");
    struct Fling {
        const char* what;
        Vec2 at, velocity;
    } flings[] = {
        {"infinite speed", {115, 100}, {0, inf}},
        {"not-a-number speed", {115, 100}, {nan, 100}},
        {"infinite pointer", {inf, 100}, {0, 100}},
    };
    // A fling with an infinite or not-a-number value, even without a press, leaves the dial as it
    // was.
    for (const Fling& f : flings) {
        Dial dial;
        dial.position = {100, 100};
        dial.setAngle(2.0);
        dial.fling(f.at, f.velocity);
        EXPECT_EQ(dial.spinRate, 0.0) << f.what;
        EXPECT_EQ(dial.angle, 2.0) << f.what;
    }
    // setAngle ignores non-finite values and keeps the previous 2.0.
    for (double angle : {nan, inf, -inf}) {
        Dial dial;
        dial.setAngle(2.0);
        dial.setAngle(angle);
        EXPECT_EQ(dial.angle, 2.0) << angle;
    }
    // Huge angles drop whole pairs of turns, which no scene tells apart; ordinary ones keep
    // every turn.
    const double twoTurns = 4 * M_PI;
    // Each huge angle ends within 4π and equals fmod(angle, 4π); 3e5 is reduced while 12345 is
    // kept whole.
    for (double angle : {1e308, -1e308, 1e20, 3e5}) {
        Dial dial;
        dial.setAngle(angle);
        EXPECT_LE(std::fabs(dial.angle), twoTurns) << angle;
        EXPECT_EQ(dial.angle, std::fmod(angle, twoTurns)) << angle;
    }
    for (double angle : {-100.0, 12345.0}) {
        Dial dial;
        dial.setAngle(angle);
        EXPECT_EQ(dial.angle, angle);
    }
}

// 300 px/s at 15 px is 20 rad/s, above the 19 asserted; a second press anywhere on the dial stops
// it and leaves it pressed.
TEST(DialTest, APressStopsASpinningDial) {
    Dial dial;
    dial.position = {100, 100};
    dial.press({115, 100});
    dial.release({115, 100});
    dial.fling({115, 100}, {0, 300});
    ASSERT_GT(dial.spinRate, 19.0);
    dial.press({112, 100});
    EXPECT_EQ(dial.spinRate, 0.0);
    EXPECT_TRUE(dial.pressed);
}

// Points closer than 20 px count: (112, 116) is √(144 + 256) = 20 away and falls out, (112, 115.9)
// about 19.92 and is in.
TEST(DialTest, HitAreaIsTheTwentyPixelCircle) {
    Dial dial;
    dial.position = {100, 100};
    struct Case {
        Vec2 p;
        bool inside;
    } cases[] = {{{119.9, 100}, true},
                 {{120, 100}, false},
                 {{112, 116}, false},
                 {{112, 115.9}, true},
                 {{100, 100}, true}};
    for (const Case& c : cases)
        EXPECT_EQ(dial.interactorAt(c.p), c.inside ? &dial : nullptr) << c.p.x << ", " << c.p.y;
    dial.enter();
    EXPECT_TRUE(dial.hovered);
    dial.leave();
    EXPECT_FALSE(dial.hovered);
}

// ---- Text ---------------------------------------------------------------------------------

TEST(StrokeTextTest, FormatIntegerWritesPlainDecimals) {
    // INT_MAX has ten digits, the longest positive int.
    struct Case {
        int value;
        const char* text;
    } cases[] = {{0, "0"},     {7, "7"},     {9, "9"},
                 {10, "10"},   {48, "48"},   {75, "75"},
                 {100, "100"}, {255, "255"}, {INT_MAX, "2147483647"}};
    for (const Case& c : cases)
        EXPECT_EQ(formatInteger(c.value), c.text) << c.value;
}

// An empty string gives exactly 0.0, not merely a small width.
TEST(StrokeTextTest, AnEmptyStringHasNoWidth) {
    EXPECT_EQ(strokeTextWidth(GLUT_STROKE_ROMAN, ""), 0.0);
}

} // namespace
