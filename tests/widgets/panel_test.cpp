// Widgets, anchored layout, the push button and the control panel's hit testing.
#include <gtest/gtest.h>

#include <string>

#include "stage/background_colour.h"
#include "stage/scene_registry.h"
#include "widgets/button.h"
#include "widgets/colour_selector.h"
#include "widgets/control_panel.h"
#include "widgets/credits_badge.h"
#include "widgets/navigation_arrow.h"
#include "widgets/scene_list.h"

namespace {

// Counts activate() calls and stores the count it sees when fling() arrives, so a test can check
// that a release inside the button activated it before the later fling; -1 means no fling was
// delivered.
class CountingButton : public Button {
public:
    int activations = 0;
    int activationsSeenAtFling = -1;
    void activate() override { ++activations; }
    void fling(const Vec2&, const Vec2&) override { activationsSeenAtFling = activations; }
};

// A test control whose hit area is a square reaching 5 pixels each way from position, edges
// included. Its draw does nothing, so these tests need no GL context.
class Box : public Control {
public:
    // For example, with position (400, 300), the point (402, 300) is inside, while (420, 300) is
    // 20 away and outside.
    bool contains(const Vec2& p) const override {
        return std::abs(p.x - position.x) <= 5 && std::abs(p.y - position.y) <= 5;
    }
    void draw() override {}
};

// The anchor decides which window corner the offset is added to, with y counted up from the
// bottom. Bottom-right adds the width to x, top-left adds the height to y, top-right adds both,
// and bottom-left adds nothing. For example, top-right (-10, -10) at 800 x 600 gives (790, 590),
// and the unknown code 7 leaves the offset as it is.
TEST(LayoutTest, AnchorsShiftTheOffsetToTheirCorner) {
    struct Case {
        int anchor;
        Vec2 offset;
        int width, height;
        Vec2 expected;
    } cases[] = {
        {AnchorBottomRight, {-60, 30}, 800, 600, {740, 30}},
        {AnchorTopLeft, {80, -80}, 800, 600, {80, 520}},
        {AnchorBottomLeft, {40, 20}, 800, 600, {40, 20}},
        {AnchorTopRight, {-10, -10}, 800, 600, {790, 590}},
        {AnchorBottomRight, {-60, 30}, 1000, 700, {940, 30}},
        {AnchorTopLeft, {80, -80}, 1000, 700, {80, 620}},
        {AnchorBottomLeft, {40, 20}, 1000, 700, {40, 20}},
        {7, {5, 6}, 1000, 700, {5, 6}}, // an unknown code adds nothing
    };
    // A fresh Box for each case, so no position is left over from an earlier layout.
    for (const Case& c : cases) {
        Box box;
        box.anchor = c.anchor;
        box.offset = c.offset;
        box.layout(c.width, c.height);
        EXPECT_EQ(box.position.x, c.expected.x) << "anchor " << c.anchor << " " << c.width;
        EXPECT_EQ(box.position.y, c.expected.y) << "anchor " << c.anchor << " " << c.height;
    }
}

// The hit test is a strict distance below 10. At (110, 100) the distance is exactly 10, so it
// misses. At (107, 107) it is sqrt(98), about 9.9, so it hits.
TEST(ButtonTest, HitCircleHasRadiusTenExclusive) {
    Button button;
    button.position = {100, 100};
    EXPECT_TRUE(button.contains({109.99, 100}));
    EXPECT_FALSE(button.contains({110, 100}));
    EXPECT_FALSE(button.contains({100, 90}));
    EXPECT_TRUE(button.contains({107, 107})); // 9.9 away: the corner of the drawn square
    EXPECT_EQ(button.interactorAt({100, 100}), static_cast<Interactor*>(&button));
    EXPECT_EQ(button.interactorAt({100, 120}), nullptr);
}

// The release is 3 pixels from the centre, inside the radius, so it activates once and clears
// pressed. The fling that follows sees a count of 1.
TEST(ButtonTest, ReleaseInsideActivatesOnceBeforeTheFling) {
    CountingButton button;
    button.position = {100, 100};
    button.press({100, 100});
    EXPECT_TRUE(button.pressed);
    button.release({103, 100});
    button.fling({103, 100}, {0, 0});
    EXPECT_EQ(button.activations, 1);
    EXPECT_EQ(button.activationsSeenAtFling, 1);
    EXPECT_FALSE(button.pressed);
}

// 50 pixels away is outside the radius, yet pressed is still cleared.
TEST(ButtonTest, ReleaseOutsideDoesNotActivate) {
    CountingButton button;
    button.position = {100, 100};
    button.press({100, 100});
    button.release({150, 100});
    EXPECT_EQ(button.activations, 0);
    EXPECT_FALSE(button.pressed);
}

TEST(ButtonTest, EnterAndLeaveFollowTheHover) {
    Button button;
    button.enter();
    EXPECT_TRUE(button.hovered);
    button.leave();
    EXPECT_FALSE(button.hovered);
}

// The expected positions match the layout test's cases: the badge is laid out like its
// bottom-right case and the selector like its top-left case.
TEST(ControlPanelTest, StartsWithTheFiveStandardWidgetsInOrder) {
    ControlPanel panel(SceneRegistry::instance(), ClearColour);
    ASSERT_EQ(panel.widgets.size(), 5u);
    auto* previous = dynamic_cast<NavigationArrow*>(panel.widgets[0].get());
    auto* next = dynamic_cast<NavigationArrow*>(panel.widgets[1].get());
    ASSERT_NE(previous, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(previous->direction, 0);
    EXPECT_EQ(next->direction, 1);
    EXPECT_NE(dynamic_cast<SceneList*>(panel.widgets[2].get()), nullptr);
    EXPECT_NE(dynamic_cast<CreditsBadge*>(panel.widgets[3].get()), nullptr);
    auto* selector = dynamic_cast<ColourSelector*>(panel.widgets[4].get());
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(panel.selector, panel.widgets[4].get());
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(panel.widgets[size_t(i)]->hidden) << i;
    EXPECT_TRUE(selector->hidden);

    panel.resize(800, 600);
    const Vec2 expected[] = {{40, 20}, {60, 20}, {20, 20}, {740, 30}, {80, 520}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(panel.widgets[i]->position.x, expected[i].x) << "widget " << i;
        EXPECT_EQ(panel.widgets[i]->position.y, expected[i].y) << "widget " << i;
    }
}

// interactorAt checks the widgets in the order they were added, and the hidden flag does not stop
// one from claiming a point. So the five standard widgets come first, and of the two overlapping
// boxes the earlier one answers.
TEST(ControlPanelTest, TheFirstWidgetAddedWinsAndHiddenOnesStillClaim) {
    ControlPanel panel(SceneRegistry::instance(), ClearColour);
    // add returns the same pointer, typed as given, so the test can still reach the box that the
    // panel keeps in widgets.
    Box* lower = panel.add(new Box);
    Box* upper = panel.add(new Box);
    for (Box* box : {lower, upper}) {
        box->anchor = AnchorBottomLeft;
        box->offset = {400, 300};
    }
    panel.resize(800, 600);
    EXPECT_EQ(panel.interactorAt({402, 300}), static_cast<Interactor*>(lower));
    lower->hidden = true;
    EXPECT_EQ(panel.interactorAt({402, 300}), static_cast<Interactor*>(lower));
    EXPECT_EQ(panel.interactorAt({420, 300}), nullptr);
    // The hidden colour selector keeps its area.
    EXPECT_EQ(panel.interactorAt({80, 520}), dynamic_cast<Interactor*>(panel.selector));
}

// A box that also records the points and velocity it is handed.
class RecordingBox : public Box {
public:
    Vec2 pressed, dragged, released, hovered, flungAt, flungVelocity;
    void press(const Vec2& p) override { pressed = p; }
    void drag(const Vec2& p) override { dragged = p; }
    void release(const Vec2& p) override { released = p; }
    void hover(const Vec2& p) override { hovered = p; }
    void fling(const Vec2& p, const Vec2& v) override {
        flungAt = p;
        flungVelocity = v;
    }
};

TEST(ControlPanelScaleTest, ALargerPanelClaimsTheEnlargedAreaAboutEachCorner) {
    // 800 x 600; each box 5 pixels each way from its reference point at its designed size.
    struct Case {
        int anchor;
        Vec2 offset;
        Vec2 corner;
    } cases[] = {
        {AnchorBottomLeft, {150, 20}, {0, 0}},
        {AnchorBottomRight, {-60, 30}, {800, 0}},
        {AnchorTopLeft, {80, -80}, {0, 600}},
        {AnchorTopRight, {-40, -50}, {800, 600}},
    };
    for (const Case& c : cases)
        for (double scale : {2.0, 3.5}) {
            ControlPanel panel(SceneRegistry::instance(), ClearColour);
            panel.widgets.clear(); // the standard widgets would claim points of their own
            auto* box = panel.add(new RecordingBox, c.anchor, c.offset);
            panel.uiScale = scale;
            panel.resize(800, 600);
            const Vec2 centre = c.corner + c.offset * scale;
            const std::string where =
                "anchor " + std::to_string(c.anchor) + " scale " + std::to_string(scale);
            // A point 4.9 * s away on each axis is inside the enlarged square; 5.1 * s on one axis
            // is outside it.
            Interactor* hit = panel.interactorAt(centre + Vec2{4.9 * scale, -4.9 * scale});
            ASSERT_NE(hit, nullptr) << where;
            EXPECT_NE(hit, box) << where << ": a scaled box needs its points translated";
            EXPECT_EQ(panel.interactorAt(centre), hit) << where << ": one stand-in per widget";
            EXPECT_EQ(panel.interactorAt(centre + Vec2{5.1 * scale, 0}), nullptr) << where;
            EXPECT_EQ(panel.interactorAt(centre + Vec2{0, -5.1 * scale}), nullptr) << where;
            // The designed spot is no longer the box, unless the corner is right next to it.
            EXPECT_EQ(panel.interactorAt(box->position), nullptr) << where;

            // The box is told the points it would have had at its designed size.
            const Vec2 p = centre + Vec2{2 * scale, 4 * scale};
            hit->press(p);
            hit->drag(p);
            hit->release(p);
            hit->hover(p);
            hit->fling(p, {300, -100});
            const Vec2 designed = box->position + Vec2{2, 4};
            for (const Vec2& got :
                 {box->pressed, box->dragged, box->released, box->hovered, box->flungAt}) {
                EXPECT_NEAR(got.x, designed.x, 1e-9) << where; // rounding of the division
                EXPECT_NEAR(got.y, designed.y, 1e-9) << where;
            }
            EXPECT_NEAR(box->flungVelocity.x, 300 / scale, 1e-9) << where;
            EXPECT_NEAR(box->flungVelocity.y, -100 / scale, 1e-9) << where;
        }
}

// Without setting uiScale, the panel hands back the box itself. (640, 30) is 800 - 160; (646, 30)
// is 6 away, beyond the box's 5.
TEST(ControlPanelScaleTest, AtScaleOneTheWidgetsThemselvesAnswer) {
    ControlPanel panel(SceneRegistry::instance(), ClearColour);
    panel.widgets.clear();
    auto* box = panel.add(new RecordingBox, AnchorBottomRight, {-160, 30});
    panel.resize(800, 600);
    EXPECT_EQ(panel.interactorAt({640, 30}), box);
    EXPECT_EQ(panel.interactorAt({646, 30}), nullptr);
}

// reset also shows widgets added after construction, and hides the selector again even if it had
// been shown.
TEST(ControlPanelScaleTest, ResetShowsEveryWidgetButTheSelector) {
    ControlPanel panel(SceneRegistry::instance(), ClearColour);
    auto* box = panel.add(new Box, AnchorBottomLeft, {200, 20});
    box->hidden = true;
    panel.selector->hidden = false;
    panel.reset();
    EXPECT_FALSE(box->hidden);
    EXPECT_TRUE(panel.selector->hidden);
}

} // namespace
