// Widgets, anchored layout, the push button and the control panel's hit testing.
#include <gtest/gtest.h>

#include "app/button.h"
#include "app/control_panel.h"
#include "ui/colour_selector.h"
#include "ui/credits_badge.h"
#include "ui/navigation_arrow.h"
#include "ui/scene_list.h"

namespace {

// activationsSeenAtFling records the count at fling time. This shows whether activate ran during
// release, before the fling.
class CountingButton : public Button {
public:
    int activations = 0;
    int activationsSeenAtFling = -1;
    void activate() override { ++activations; }
    void fling(const Vec2&, const Vec2&) override { activationsSeenAtFling = activations; }
};

// Box is hit within a square of half-side 5 around its position and draws nothing. It lets layout
// and hit order be tested without a real widget.
class Box : public Control {
public:
    bool contains(const Vec2& p) const override {
        return std::abs(p.x - position.x) <= 5 && std::abs(p.y - position.y) <= 5;
    }
    void draw() override {}
};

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
    for (const Case& c : cases) {
        Box box;
        box.anchor = c.anchor;
        box.offset = c.offset;
        box.layout(c.width, c.height);
        EXPECT_EQ(box.position.x, c.expected.x) << "anchor " << c.anchor << " " << c.width;
        EXPECT_EQ(box.position.y, c.expected.y) << "anchor " << c.anchor << " " << c.height;
    }
}

TEST(ButtonTest, HitCircleHasRadiusTenExclusive) {
    Button button;
    button.position = {100, 100};
    // 109.99 is inside and 110 is not, so the radius test is strictly less than 10.
    EXPECT_TRUE(button.contains({109.99, 100}));
    EXPECT_FALSE(button.contains({110, 100}));
    EXPECT_FALSE(button.contains({100, 90}));
    // sqrt(7² + 7²) = sqrt(98), about 9.9, falls inside the circle.
    EXPECT_TRUE(button.contains({107, 107}));  // 9.9 away: the corner of the drawn square
    EXPECT_EQ(button.interactorAt({100, 100}), static_cast<Interactor*>(&button));
    EXPECT_EQ(button.interactorAt({100, 120}), nullptr);
}

TEST(ButtonTest, ReleaseInsideActivatesOnceBeforeTheFling) {
    CountingButton button;
    button.position = {100, 100};
    button.press({100, 100});
    EXPECT_TRUE(button.pressed);
    // A release 3 away is still within the radius of 10, so it activates. The release at 150 below
    // is 50 away and does not.
    button.release({103, 100});
    button.fling({103, 100}, {0, 0});
    EXPECT_EQ(button.activations, 1);
    EXPECT_EQ(button.activationsSeenAtFling, 1);
    EXPECT_FALSE(button.pressed);
}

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

TEST(ControlPanelTest, StartsWithTheFiveStandardWidgetsInOrder) {
    ControlPanel panel;
    ASSERT_EQ(panel.widgets.size(), 5u);
    auto* previous = dynamic_cast<NavigationArrow*>(panel.widgets[0].get());
    auto* next = dynamic_cast<NavigationArrow*>(panel.widgets[1].get());
    ASSERT_NE(previous, nullptr);
    ASSERT_NE(next, nullptr);
    // direction 0 is the previous arrow and 1 is the next arrow.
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
    // The last two match the layout cases above. The credits badge sits at (740, 30) as
    // BottomRight with offset (-60, 30), and the selector at (80, 520) as TopLeft with offset (80,
    // -80).
    const Vec2 expected[] = {{40, 20}, {60, 20}, {20, 20}, {740, 30}, {80, 520}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(panel.widgets[i]->position.x, expected[i].x) << "widget " << i;
        EXPECT_EQ(panel.widgets[i]->position.y, expected[i].y) << "widget " << i;
    }
}

TEST(ControlPanelTest, TheFirstWidgetAddedWinsAndHiddenOnesStillClaim) {
    ControlPanel panel;
    Box* lower = panel.add(new Box);
    Box* upper = panel.add(new Box);
    for (Box* box : {lower, upper}) {
        box->anchor = AnchorBottomLeft;
        box->offset = {400, 300};
    }
    panel.resize(800, 600);
    // (402, 300) is 2 from both boxes' position (400, 300), so both contain it, and the earlier
    // addition is returned.
    EXPECT_EQ(panel.interactorAt({402, 300}), static_cast<Interactor*>(lower));
    lower->hidden = true;
    // Hiding a widget does not remove it from hit testing, so the hidden box still claims the
    // point.
    EXPECT_EQ(panel.interactorAt({402, 300}), static_cast<Interactor*>(lower));
    // 20 away is outside both boxes' half-side of 5.
    EXPECT_EQ(panel.interactorAt({420, 300}), nullptr);
    // The hidden colour selector keeps its area.
    EXPECT_EQ(panel.interactorAt({80, 520}), dynamic_cast<Interactor*>(panel.selector));
}

} // namespace
