// The exhibit on show as an accessibility tree: the keyboard's stops with roles, names and
// values, and what assistive technology does to them.
#include "shell/accessible_view.h"

#include <algorithm>
#include <cmath>

#include "shell/catalogue_session.h"
#include "shell/keyboard_focus.h"
#include "stage/scene.h"
#include "widgets/adjustable.h"
#include "widgets/colour_selector.h"
#include "widgets/control_panel.h"
#include "widgets/credits_badge.h"
#include "widgets/navigation_arrow.h"
#include "widgets/scene_list.h"

namespace {

const double pi = 3.141592653589793;

// The Italian names of the stops every exhibit shares: the one place a translation swaps them
// (the exhibits' own controls are named where their scenes add them).
struct SharedTexts {
    const char* model = "modello: le frecce lo fanno ruotare, Invio lo ferma";
    const char* previous = "esposizione precedente";
    const char* next = "esposizione successiva";
    const char* list = "elenco delle esposizioni";
    const char* bars[3] = {"rosso dello sfondo", "verde dello sfondo", "blu dello sfondo"};
    const char* outOf = " su 255";
    const char* credits = "riconoscimenti";
};
const SharedTexts texts;

// fmod keeps the sign of its input, so negative angles are moved up by 360, and the rounded result
// can reach 360, which % wraps to 0: -0.01 rad gives -0.57, then 359.43, then 359; 6.2831 rad
// gives 359.99, which rounds to 360 and so to 0.
double degreesWithinTurn(double radians) {
    double degrees = std::fmod(radians * 180 / pi, 360.0);
    if (degrees < 0)
        degrees += 360;
    return std::lround(degrees) % 360;
}

// Every kind starts from the control's own label, value text, reading and range; dials are then
// moved to whole degrees in 0..359 with their keyboard step converted from radians, and sliders
// step by KeyboardFocus::sliderStep as a share of their range.
AccessibleStop controlStop(const Adjustable& control) {
    AccessibleStop stop;
    stop.label = control.label;
    stop.valueText = control.valueText();
    stop.value = control.reading();
    stop.minimum = control.lowest();
    stop.maximum = control.highest();
    switch (control.kind()) {
    case Adjustable::SliderKind:
        stop.role = AccessibleStop::Slider;
        stop.step = KeyboardFocus::sliderStep * (stop.maximum - stop.minimum);
        break;
    case Adjustable::DialKind:
        stop.role = AccessibleStop::Slider;
        stop.value = degreesWithinTurn(control.reading());
        stop.minimum = 0;
        stop.maximum = 359;
        stop.step = KeyboardFocus::dialStep * 180 / pi;
        break;
    case Adjustable::RowKind:
        stop.role = AccessibleStop::RadioGroup;
        stop.step = 1;
        stop.choices = control.choiceLabels;
        // The row's reading, rounded, is the index of the checked choice.
        stop.checked = int(std::lround(control.reading()));
        break;
    case Adjustable::ButtonKind:
        stop.role = AccessibleStop::Button;
        stop.step = 1;
        break;
    }
    return stop;
}

// Each stop kind fills in the role and label it needs; a stop left with no value text is given its
// label, so stops without a value read out their label.
AccessibleStop describe(const FocusStop& focus, const SceneList* list) {
    AccessibleStop stop;
    switch (focus.kind) {
    case FocusStop::Model:
        stop.role = AccessibleStop::Model;
        stop.label = texts.model;
        break;
    case FocusStop::Control:
        stop = controlStop(*focus.widget->adjustable());
        break;
    case FocusStop::Previous:
    case FocusStop::Next:
        stop.role = AccessibleStop::Button;
        stop.label = focus.kind == FocusStop::Previous ? texts.previous : texts.next;
        break;
    case FocusStop::List: {
        stop.role = AccessibleStop::Navigation;
        stop.label = texts.list;
        // A List stop needs a non-null list here: its navigator gives the playlist titles as
        // choices and the one on show as the checked index.
        const SceneNavigator& navigator = *list->navigator;
        for (int i = 0; i < navigator.playlistLength(); ++i)
            stop.choices.push_back(navigator.titleAt(i));
        stop.checked = navigator.indexOnShow();
        break;
    }
    case FocusStop::ColourBar: {
        const auto* selector = static_cast<const ColourSelector*>(focus.widget);
        stop.role = AccessibleStop::Slider;
        stop.label = texts.bars[focus.part];
        stop.value = selector->colour[focus.part];
        stop.minimum = 0;
        stop.maximum = 255;
        stop.step = KeyboardFocus::colourStep;
        // For example, a red component of 128 reads as "rosso dello sfondo: 128 su 255".
        stop.valueText =
            stop.label + ": " + std::to_string(selector->colour[focus.part]) + texts.outOf;
        break;
    }
    case FocusStop::Credits:
        stop.role = AccessibleStop::Button;
        stop.label = texts.credits;
        stop.expandable = true;
        // Whether the badge is hovered is what reports it as expanded; press toggles that same
        // flag.
        stop.expanded = static_cast<const CreditsBadge*>(focus.widget)->hovered;
        break;
    }
    if (stop.valueText.empty())
        stop.valueText = stop.label;
    return stop;
}

} // namespace

const char* ariaRole(AccessibleStop::Role role) {
    switch (role) {
    case AccessibleStop::Model:
        return "application";
    case AccessibleStop::Slider:
        return "slider";
    case AccessibleStop::RadioGroup:
        return "radiogroup";
    case AccessibleStop::Button:
        return "button";
    case AccessibleStop::Navigation:
        return "navigation";
    }
    // This is reached only for a value outside the listed roles.
    return "group";
}

// The stops are rebuilt from KeyboardFocus::stops on each call; the focused index is the stop that
// matches the current focus in kind, widget and part, and an empty exhibit is returned when no
// scene is on show.
AccessibleExhibit AccessibleView::exhibit() const {
    AccessibleExhibit exhibit;
    Scene* scene = session_.current();
    if (!scene)
        return exhibit;
    exhibit.key = scene->key();
    exhibit.title = scene->title();
    exhibit.description = scene->description();
    const std::vector<FocusStop> stops = KeyboardFocus::stops(*scene);
    FocusStop here;
    const bool focused = session_.keyboardFocus().current(*scene, here);
    for (size_t i = 0; i < stops.size(); ++i) {
        exhibit.stops.push_back(describe(stops[i], scene->panel()->sceneList));
        if (focused && here.kind == stops[i].kind && here.widget == stops[i].widget &&
            here.part == stops[i].part)
            exhibit.focused = int(i);
    }
    return exhibit;
}

// Every action that changes something reports the input time to the exhibit mode and asks for a
// frame, so the change is drawn.
void AccessibleView::touched(long long nowMs) {
    session_.exhibitMode().input(nowMs);
    session_.wantFrame();
}

bool AccessibleView::focusStop(int index, long long nowMs) {
    Scene* scene = session_.current();
    // index is checked for being negative before the cast to size_t, where -1 would become the
    // largest value.
    if (!scene || index < 0 || !session_.keyboardFocus().focusAt(*scene, size_t(index)))
        return false;
    touched(nowMs);
    return true;
}

void AccessibleView::leaveStops() {
    session_.keyboardFocus().clear(session_.current());
    session_.wantFrame();
}

bool AccessibleView::setValue(int index, double value, long long nowMs) {
    Scene* scene = session_.current();
    // A NaN or infinite value is refused before it can reach a control.
    if (!scene || index < 0 || !std::isfinite(value))
        return false;
    const std::vector<FocusStop> stops = KeyboardFocus::stops(*scene);
    if (size_t(index) >= stops.size())
        return false;
    const FocusStop& stop = stops[size_t(index)];
    if (stop.kind == FocusStop::ColourBar) {
        // The value is clamped and rounded to a component: 300 gives 255 and 12.6 gives 13.
        static_cast<ColourSelector*>(stop.widget)
            ->setComponent(stop.part, int(std::lround(std::clamp(value, 0.0, 255.0))));
    } else if (stop.kind == FocusStop::Control) {
        Adjustable& control = *stop.widget->adjustable();
        if (control.kind() == Adjustable::SliderKind)
            control.adjust(value);
        else if (control.kind() == Adjustable::DialKind)
            // Within the turn the dial stands in, as the element shows it.
            control.adjust(control.reading() +
                           (value - degreesWithinTurn(control.reading())) * pi / 180);
        else
            return false;
    } else {
        // Model, arrow, list and credits stops have no value to set here.
        return false;
    }
    touched(nowMs);
    return true;
}

bool AccessibleView::choose(int index, int choice, long long nowMs) {
    Scene* scene = session_.current();
    if (!scene || index < 0)
        return false;
    const std::vector<FocusStop> stops = KeyboardFocus::stops(*scene);
    if (size_t(index) >= stops.size() || stops[size_t(index)].kind != FocusStop::Control)
        return false;
    Adjustable& control = *stops[size_t(index)].widget->adjustable();
    // The choice must lie within the row's range, from 0 to its highest index.
    if (control.kind() != Adjustable::RowKind || choice < 0 || choice > control.highest())
        return false;
    control.adjust(choice);
    touched(nowMs);
    return true;
}

bool AccessibleView::press(int index, long long nowMs) {
    Scene* scene = session_.current();
    if (!scene || index < 0)
        return false;
    const std::vector<FocusStop> stops = KeyboardFocus::stops(*scene);
    if (size_t(index) >= stops.size())
        return false;
    const FocusStop& stop = stops[size_t(index)];
    switch (stop.kind) {
    case FocusStop::Control: {
        Adjustable& control = *stop.widget->adjustable();
        if (control.kind() != Adjustable::ButtonKind)
            return false;
        // A button is pressed by raising its reading by one.
        control.adjust(control.reading() + 1);
        break;
    }
    case FocusStop::Previous:
    case FocusStop::Next:
        static_cast<NavigationArrow*>(stop.widget)->push();
        break;
    case FocusStop::Credits: {
        auto* credits = static_cast<CreditsBadge*>(stop.widget);
        // The flag is toggled rather than set, so a second press turns expanded back off.
        credits->hovered = !credits->hovered;
        break;
    }
    default:
        return false;
    }
    touched(nowMs);
    return true;
}

bool AccessibleView::pickExhibit(int entry, long long nowMs) {
    Scene* scene = session_.current();
    if (!scene || !scene->panel()->sceneList)
        return false;
    SceneNavigator& navigator = *scene->panel()->sceneList->navigator;
    // entry must index the playlist, the same list that describe gives as the choices of the List
    // stop.
    if (entry < 0 || entry >= navigator.playlistLength())
        return false;
    navigator.show(entry);
    touched(nowMs);
    return true;
}

// A change of exhibit announces the new title; otherwise the first row in after's order whose
// checked choice differs from the same-labelled row in before gives its value text, and an empty
// string means there is nothing to announce.
std::string AccessibleView::announcement(const AccessibleExhibit& before,
                                         const AccessibleExhibit& after) {
    if (after.key != before.key)
        return after.title;
    // Rows are found by their labels: a choice may show or hide other stops.
    for (const AccessibleStop& now : after.stops) {
        if (now.role != AccessibleStop::RadioGroup)
            continue;
        for (const AccessibleStop& then : before.stops)
            if (then.role == AccessibleStop::RadioGroup && then.label == now.label &&
                then.checked != now.checked)
                return now.valueText;
    }
    return "";
}
