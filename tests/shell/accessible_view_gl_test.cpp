// The catalogue's exhibits as a screen reader's platform sees them: every keyboard stop with its
// role, label and value, in the keyboard's order, and the operations assistive technology
// performs reaching the same controls the keys and the pointer move.
#include "shell/accessible_view.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "core/elapsed_time.h"
#include "roster/roster.h"
#include "session_fixture.h"
#include "shell/catalogue_session.h"
#include "shell/event_dispatch.h"
#include "shell/keyboard_focus.h"
#include "stage/scene.h"
#include "stage/scene_registry.h"
#include "support/gl_context.h"
#include "widgets/adjustable.h"
#include "widgets/colour_selector.h"
#include "widgets/control_panel.h"
#include "widgets/credits_badge.h"

namespace {

// Each test gets a new session and an AccessibleView built on it. `now`, which starts at startMs,
// is passed as the time to every operation.
class AccessibleViewTest : public sessiontest::SessionFixture {
protected:
    long long now = startMs;
    std::unique_ptr<CatalogueSession> session;
    std::unique_ptr<AccessibleView> view;

    void SetUp() override {
        SessionFixture::SetUp();
        session = std::make_unique<CatalogueSession>(CatalogueOptions(), catalogueKeys(),
                                                     CataloguePlatform(), gltest::windowWidth,
                                                     gltest::windowHeight, 1.0, now);
        view = std::make_unique<AccessibleView>(*session);
    }
    void TearDown() override {
        // The view is released before the session it was built from.
        view.reset();
        session.reset();
        SessionFixture::TearDown();
    }
    Scene& shown() { return *session->current(); }
};

// The role each kind of keyboard stop is given.
AccessibleStop::Role expectedRole(const FocusStop& stop) {
    // Control stops take their role from their adjustable's kind: rows become radio groups,
    // buttons become buttons, and every other kind becomes a slider. A stop of any kind not listed
    // here becomes a button.
    switch (stop.kind) {
    case FocusStop::Model:
        return AccessibleStop::Model;
    case FocusStop::Control:
        switch (stop.widget->adjustable()->kind()) {
        case Adjustable::RowKind:
            return AccessibleStop::RadioGroup;
        case Adjustable::ButtonKind:
            return AccessibleStop::Button;
        default:
            return AccessibleStop::Slider;
        }
    case FocusStop::List:
        return AccessibleStop::Navigation;
    case FocusStop::ColourBar:
        return AccessibleStop::Slider;
    default:
        return AccessibleStop::Button;
    }
}

TEST_F(AccessibleViewTest, EveryExhibitsStopsComeInTheKeyboardsOrderNamedAndValued) {
    const int count = SceneRegistry::instance().count();
    ASSERT_GT(count, 1);
    for (int i = 0; i < count; ++i) {
        // Walks every registered exhibit. The session's current scene is then read through
        // shown().
        SceneRegistry::instance().show(i);
        // The colour selector's bars are stops too while it is shown.
        shown().panel()->selector->hidden = false;
        const AccessibleExhibit exhibit = view->exhibit();
        const std::vector<FocusStop> stops = KeyboardFocus::stops(shown());
        EXPECT_EQ(exhibit.key, shown().key());
        EXPECT_EQ(exhibit.title, shown().title());
        EXPECT_EQ(exhibit.description, shown().description());
        EXPECT_FALSE(exhibit.description.empty()) << exhibit.key;
        // No stop is focused until the platform asks for one.
        EXPECT_EQ(exhibit.focused, -1) << exhibit.key;
        // The exhibit must list exactly the keyboard's stops, in the same order, so index s names
        // the same control in both lists.
        ASSERT_EQ(exhibit.stops.size(), stops.size()) << exhibit.key;
        for (size_t s = 0; s < stops.size(); ++s) {
            const AccessibleStop& stop = exhibit.stops[s];
            const std::string where = exhibit.key + " stop " + std::to_string(s);
            EXPECT_EQ(stop.role, expectedRole(stops[s])) << where;
            EXPECT_FALSE(stop.label.empty()) << where;
            EXPECT_FALSE(stop.valueText.empty()) << where;
            if (stop.role == AccessibleStop::Slider) {
                EXPECT_LT(stop.minimum, stop.maximum) << where;
                EXPECT_GE(stop.value, stop.minimum) << where;
                EXPECT_LE(stop.value, stop.maximum) << where;
                EXPECT_GT(stop.step, 0) << where;
            }
            if (stop.role == AccessibleStop::RadioGroup) {
                ASSERT_FALSE(stop.choices.empty()) << where;
                EXPECT_GE(stop.checked, 0) << where;
                EXPECT_LT(stop.checked, int(stop.choices.size())) << where;
            }
            // The exhibit list names every exhibit, checks the one shown and gives its title at
            // that index.
            if (stop.role == AccessibleStop::Navigation) {
                EXPECT_EQ(int(stop.choices.size()), count) << where;
                EXPECT_EQ(stop.checked, i) << where;
                EXPECT_EQ(stop.choices[size_t(i)], shown().title()) << where;
            }
        }
        shown().panel()->selector->hidden = true;
    }
}

TEST_F(AccessibleViewTest, FocusFollowsThePlatformsFocusAndOperationsMoveTheControls) {
    const int count = SceneRegistry::instance().count();
    for (int i = 0; i < count; ++i) {
        SceneRegistry::instance().show(i);
        const std::vector<FocusStop> stops = KeyboardFocus::stops(shown());
        for (size_t s = 0; s < stops.size(); ++s) {
            const std::string where = shown().key() + " stop " + std::to_string(s);
            // Focusing a stop through the view must move the session's keyboard focus to the same
            // widget and part.
            ASSERT_TRUE(view->focusStop(int(s), now)) << where;
            EXPECT_EQ(view->exhibit().focused, int(s)) << where;
            FocusStop here;
            ASSERT_TRUE(session->keyboardFocus().current(shown(), here)) << where;
            EXPECT_EQ(here.widget, stops[s].widget) << where;
            EXPECT_EQ(here.part, stops[s].part) << where;
            // Only control stops are operated here; other kinds are covered by the last test.
            if (stops[s].kind != FocusStop::Control)
                continue;
            Adjustable& control = *stops[s].widget->adjustable();
            const AccessibleStop before = view->exhibit().stops[s];
            switch (control.kind()) {
            case Adjustable::SliderKind: {
                // Picks whichever end of the range the value is not already at, so the reading is
                // sure to change.
                const double target =
                    before.value > before.minimum ? before.minimum : before.maximum;
                EXPECT_TRUE(view->setValue(int(s), target, now)) << where;
                EXPECT_DOUBLE_EQ(control.reading(), target) << where;
                break;
            }
            case Adjustable::DialKind: {
                // Moves the dial 90 either way, depending on where it stands, and accepts the
                // reported value within 1 of the target.
                const double target = before.value < 180 ? before.value + 90 : before.value - 90;
                EXPECT_TRUE(view->setValue(int(s), target, now)) << where;
                EXPECT_NEAR(view->exhibit().stops[s].value, target, 1) << where;
                break;
            }
            case Adjustable::RowKind: {
                // Next choice, wrapping to 0 after the last. A row rejects setValue and rejects a
                // choice equal to its choice count.
                const int target = (before.checked + 1) % int(before.choices.size());
                EXPECT_FALSE(view->setValue(int(s), target, now)) << where;
                EXPECT_FALSE(view->choose(int(s), int(before.choices.size()), now)) << where;
                EXPECT_TRUE(view->choose(int(s), target, now)) << where;
                EXPECT_EQ(view->exhibit().stops[s].checked, target) << where;
                break;
            }
            case Adjustable::ButtonKind:
                // A button rejects choose, and each press raises its reading by one.
                EXPECT_FALSE(view->choose(int(s), 0, now)) << where;
                EXPECT_TRUE(view->press(int(s), now)) << where;
                EXPECT_EQ(control.reading(), before.value + 1) << where;
                break;
            }
            // What it says changed too (a button says only its name).
            if (control.kind() != Adjustable::ButtonKind) {
                EXPECT_NE(view->exhibit().stops[s].valueText, before.valueText) << where;
            }
        }
        // Leaving the stops turns off keyboard focus. Indices of −1 or the stop count are then
        // rejected.
        view->leaveStops();
        EXPECT_FALSE(session->keyboardFocus().active());
        EXPECT_FALSE(view->focusStop(int(stops.size()), now));
        EXPECT_FALSE(view->focusStop(-1, now));
        EXPECT_FALSE(view->press(int(stops.size()), now));
        // Resets the exhibit's controls before moving on, since scenes come from the registry and
        // the loop moved them.
        shown().reset();
    }
}

TEST_F(AccessibleViewTest, TheListPicksExhibitsAndTheCreditsAndBarsAnswerAsOnTheCanvas) {
    const AccessibleExhibit first = view->exhibit();
    int list = -1, credits = -1;
    for (size_t s = 0; s < first.stops.size(); ++s) {
        // The exhibit list is found by its role and the credits by their label.
        if (first.stops[s].role == AccessibleStop::Navigation)
            list = int(s);
        if (first.stops[s].label == "riconoscimenti")
            credits = int(s);
    }
    ASSERT_GE(list, 0);
    ASSERT_GE(credits, 0);
    // Exhibit 3 exists only if at least four are registered. The announcement for the switch is
    // the new exhibit's title.
    EXPECT_TRUE(view->pickExhibit(3, now));
    EXPECT_EQ(SceneRegistry::instance().currentIndex, 3);
    EXPECT_EQ(view->exhibit().title, shown().title());
    EXPECT_EQ(AccessibleView::announcement(first, view->exhibit()), shown().title());
    EXPECT_FALSE(view->pickExhibit(SceneRegistry::instance().count(), now));
    EXPECT_FALSE(view->pickExhibit(-1, now));

    // The credits open and close as the key does.
    const AccessibleExhibit third = view->exhibit();
    // Stops differ between exhibits, so the credits index is looked up again in the new exhibit.
    for (size_t s = 0; s < third.stops.size(); ++s)
        if (third.stops[s].label == "riconoscimenti")
            credits = int(s);
    // Each press toggles the credits, first open and then closed again.
    EXPECT_TRUE(view->press(credits, now));
    EXPECT_TRUE(view->exhibit().stops[size_t(credits)].expanded);
    EXPECT_TRUE(view->press(credits, now));
    EXPECT_FALSE(view->exhibit().stops[size_t(credits)].expanded);

    // A colour bar takes a value out of 255, kept within it.
    shown().panel()->selector->hidden = false;
    const AccessibleExhibit withBars = view->exhibit();
    int green = -1;
    for (size_t s = 0; s < withBars.stops.size(); ++s)
        if (withBars.stops[s].label == "verde dello sfondo")
            green = int(s);
    ASSERT_GE(green, 0);
    // 300 is kept within range and becomes 255, and the value text reports it out of 255.
    EXPECT_TRUE(view->setValue(green, 300, now));
    EXPECT_EQ(view->exhibit().stops[size_t(green)].value, 255);
    EXPECT_EQ(view->exhibit().stops[size_t(green)].valueText, "verde dello sfondo: 255 su 255");
    // A bar rejects press. The panel is then reset before the test ends.
    EXPECT_FALSE(view->press(green, now));
    shown().panel()->reset();
}

} // namespace
