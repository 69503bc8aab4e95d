// What the page's live region says when the accessible exhibit changes, and the roles as
// WAI-ARIA names them; no session, no GL.
#include "shell/accessible_view.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds a radio-group stop whose valueText is the label, a colon and the choice, so row("bordo",
// 3) reads "bordo: 3", the exact text the choice cases expect to be announced.
AccessibleStop row(const std::string& label, int checked) {
    AccessibleStop stop;
    stop.role = AccessibleStop::RadioGroup;
    stop.label = label;
    stop.checked = checked;
    stop.valueText = label + ": " + std::to_string(checked);
    return stop;
}

// Builds a slider stop. std::to_string on a double gives six decimals, so slider("x", 0.5) reads
// "x: 0.500000", and the last case expects even that changed text to stay unannounced.
AccessibleStop slider(const std::string& label, double value) {
    AccessibleStop stop;
    stop.role = AccessibleStop::Slider;
    stop.label = label;
    stop.value = value;
    stop.valueText = label + ": " + std::to_string(value);
    return stop;
}

// The title is derived from the key, so a change of key is expected to announce "title of b" for
// exhibit b.
AccessibleExhibit exhibit(const std::string& key, std::vector<AccessibleStop> stops) {
    AccessibleExhibit e;
    e.key = key;
    e.title = "title of " + key;
    e.stops = std::move(stops);
    return e;
}

TEST(AccessibleView, AnnouncesANewExhibitsTitleAndARowsNewChoiceOnly) {
    struct Case {
        const char* what;
        AccessibleExhibit before, after;
        std::string said;
    };
    const Case cases[] = {
        {"nothing changed", exhibit("a", {row("bordo", 1)}), exhibit("a", {row("bordo", 1)}), ""},
        {"another exhibit", exhibit("a", {row("bordo", 1)}), exhibit("b", {row("bordo", 1)}),
         "title of b"},
        {"a choice", exhibit("a", {slider("x", 0), row("bordo", 1)}),
         exhibit("a", {slider("x", 0), row("bordo", 3)}), "bordo: 3"},
        // A choice that shows another stop: the row is found by its label, not its place.
        {"a choice adding a stop", exhibit("a", {row("superficie", 0), row("bordo", 2)}),
         exhibit("a", {row("superficie", 0), row("bordo", 3), slider("sezione", 0)}), "bordo: 3"},
        {"a slider moved", exhibit("a", {slider("x", 0)}), exhibit("a", {slider("x", 0.5)}), ""},
    };
    // An empty expected string means the live region says nothing for that change; the case name
    // tags any failure.
    for (const Case& c : cases)
        EXPECT_EQ(AccessibleView::announcement(c.before, c.after), c.said) << c.what;
}

// Each stop role maps to the WAI-ARIA role string a page sets on the element that stands for it.
TEST(AccessibleView, RolesAreWaiAriasNames) {
    EXPECT_STREQ(ariaRole(AccessibleStop::Model), "application");
    EXPECT_STREQ(ariaRole(AccessibleStop::Slider), "slider");
    EXPECT_STREQ(ariaRole(AccessibleStop::RadioGroup), "radiogroup");
    EXPECT_STREQ(ariaRole(AccessibleStop::Button), "button");
    EXPECT_STREQ(ariaRole(AccessibleStop::Navigation), "navigation");
}

} // namespace
