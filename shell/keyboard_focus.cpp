// The keyboard's stops on an exhibit and the keys each kind answers.
#include "shell/keyboard_focus.h"

#include <algorithm>
#include <cmath>

#include "draw/trackball.h"
#include "stage/scene.h"
#include "widgets/adjustable.h"
#include "widgets/colour_selector.h"
#include "widgets/control_panel.h"
#include "widgets/credits_badge.h"
#include "widgets/dial.h"
#include "widgets/navigation_arrow.h"
#include "widgets/scene_list.h"

namespace {

// Controls whose middles lie closer than this (designed pixels) read as one row.
const double rowTolerance = 20.0;

// The scene's own controls in reading order: rows from the top, each from the left.
std::vector<Widget*> ownControlsInReadingOrder(ControlPanel& panel) {
    // Each control keeps the middle height and the left edge of the rectangle it is drawn in; the
    // row grouping below uses the middle, and the order within a row uses the left edge.
    struct Placed {
        Widget* widget;
        double middleY, left;
    };
    std::vector<Placed> placed;
    // Only widgets after the panel's first standardWidgetCount count as the scene's own; the
    // arrows, list, selector and credits are added later by stops(). Hidden widgets and those with
    // no adjustable() side never become stops.
    for (size_t i = ControlPanel::standardWidgetCount; i < panel.widgets.size(); ++i) {
        Widget& widget = *panel.widgets[i];
        if (widget.hidden || !widget.adjustable())
            continue;
        const Rect r = panel.drawnRect(widget, widget.area());
        placed.push_back({&widget, (r.bottom + r.top) / 2, r.left});
    }
    // The drawn y grows upward, so sorting by falling middle puts the top row first; the stable
    // sort keeps panel order among equal middles.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.middleY > b.middleY; });
    const double tolerance = rowTolerance * panel.uiScale;
    std::vector<Widget*> ordered;
    // A row runs on while each later middle lies less than the tolerance below the row's first
    // middle, not its neighbour's. With uiScale 1, middles 500, 490, 482 and 470 give the row 500,
    // 490, 482 (470 is 30 below) and then a new row from 470.
    for (size_t rowStart = 0; rowStart < placed.size();) {
        size_t rowEnd = rowStart + 1;
        while (rowEnd < placed.size() &&
               placed[rowStart].middleY - placed[rowEnd].middleY < tolerance)
            ++rowEnd;
        std::stable_sort(placed.begin() + long(rowStart), placed.begin() + long(rowEnd),
                         [](const Placed& a, const Placed& b) { return a.left < b.left; });
        for (size_t i = rowStart; i < rowEnd; ++i)
            ordered.push_back(placed[i].widget);
        rowStart = rowEnd;
    }
    return ordered;
}

// With five scenes in the playlist, index 0 hides the Previous stop and index 4 hides the Next
// stop.
bool arrowCanMove(const NavigationArrow& arrow) {
    const int index = arrow.navigator.indexOnShow();
    return arrow.direction == NavigationArrow::Previous
               ? index > 0
               : index + 1 < arrow.navigator.playlistLength();
}

// Moves an adjustable control by `amount`, kept within its range.
void nudge(Adjustable& control, double amount) {
    // The new reading is clamped to the control's own lowest and highest before it is applied.
    control.adjust(std::clamp(control.reading() + amount, control.lowest(), control.highest()));
}

// Right and Up count as a step up, Left and Down as a step down. Returning false for a key the
// kind does not answer lets key() treat an unused Close as leaving the stop.
bool controlKey(Adjustable& control, FocusKey key) {
    const bool up = key == FocusKey::Right || key == FocusKey::Up;
    const bool down = key == FocusKey::Left || key == FocusKey::Down;
    switch (control.kind()) {
    case Adjustable::SliderKind: {
        // A slider's steps are shares of its range: for 0..10 an arrow moves 0.2 and a page key
        // moves 1.0.
        const double range = control.highest() - control.lowest();
        if (up || down)
            nudge(control, (up ? 1 : -1) * KeyboardFocus::sliderStep * range);
        else if (key == FocusKey::PageUp || key == FocusKey::PageDown)
            nudge(control, (key == FocusKey::PageUp ? 1 : -1) * KeyboardFocus::sliderPage * range);
        else if (key == FocusKey::Home)
            control.adjust(control.lowest());
        else if (key == FocusKey::End)
            control.adjust(control.highest());
        else
            return false;
        return true;
    }
    // A dial's steps are added to its reading unclamped, so it can turn past a full turn.
    case Adjustable::DialKind:
        if (up || down)
            control.adjust(control.reading() + (up ? 1 : -1) * KeyboardFocus::dialStep);
        else if (key == FocusKey::PageUp || key == FocusKey::PageDown)
            control.adjust(control.reading() +
                           (key == FocusKey::PageUp ? 1 : -1) * KeyboardFocus::dialPage);
        else if (key == FocusKey::Activate)
            control.adjust(control.reading()); // held still: a spin stops
        else
            return false;
        return true;
    case Adjustable::RowKind: {
        // As a group of radio buttons: the arrows go round, Home and End to the ends.
        const int count = int(control.highest()) + 1;
        const int choice = int(control.reading());
        if (up || down)
            control.adjust((choice + (up ? 1 : count - 1)) % count);
        else if (key == FocusKey::Home)
            control.adjust(0);
        else if (key == FocusKey::End)
            control.adjust(count - 1);
        else
            return false;
        return true;
    }
    case Adjustable::ButtonKind:
        if (key != FocusKey::Activate)
            return false;
        // A press raises the reading by one; the control sees the press as that change.
        control.adjust(control.reading() + 1);
        return true;
    }
    return false;
}

// A closed list (keyboardIndex below 0) opens only on Activate, Up or Down. Other keys stay unused
// so the session keeps them.
bool listKey(SceneList& list, FocusKey key) {
    const bool open = list.keyboardIndex >= 0;
    if (!open) {
        if (key != FocusKey::Activate && key != FocusKey::Down && key != FocusKey::Up)
            return false;
        list.openForKeyboard();
        return true;
    }
    switch (key) {
    case FocusKey::Up:
    case FocusKey::Left:
        list.moveKeyboardChoice(-1);
        return true;
    case FocusKey::Down:
    case FocusKey::Right:
        list.moveKeyboardChoice(1);
        return true;
    // Home and PageUp move back by the whole playlist length, and End and PageDown forward by it.
    case FocusKey::Home:
    case FocusKey::PageUp:
        list.moveKeyboardChoice(-list.navigator->playlistLength());
        return true;
    case FocusKey::End:
    case FocusKey::PageDown:
        list.moveKeyboardChoice(list.navigator->playlistLength());
        return true;
    case FocusKey::Activate:
        list.takeKeyboardChoice();
        return true;
    // Close folds the list and counts as used, so the focus stays on it. A second Close finds a
    // closed list that does not answer it, and key() then clears the focus.
    case FocusKey::Close:
        list.closeForKeyboard();
        return true;
    }
    return false;
}

// Each step starts from the bar's current value; Home and End set the bar to 0 and 255.
bool colourKey(ColourSelector& selector, int bar, FocusKey key) {
    const int value = selector.colour[bar];
    switch (key) {
    case FocusKey::Left:
    case FocusKey::Down:
        selector.setComponent(bar, value - KeyboardFocus::colourStep);
        return true;
    case FocusKey::Right:
    case FocusKey::Up:
        selector.setComponent(bar, value + KeyboardFocus::colourStep);
        return true;
    case FocusKey::PageDown:
        selector.setComponent(bar, value - KeyboardFocus::colourPage);
        return true;
    case FocusKey::PageUp:
        selector.setComponent(bar, value + KeyboardFocus::colourPage);
        return true;
    case FocusKey::Home:
        selector.setComponent(bar, 0);
        return true;
    case FocusKey::End:
        selector.setComponent(bar, 255);
        return true;
    default:
        return false;
    }
}

// Left and Right turn by the first argument of rotateBy, Up and Down by the second, each by
// modelStepDegrees; Activate stops a spin.
bool modelKey(Trackball& trackball, FocusKey key) {
    const double step = KeyboardFocus::modelStepDegrees;
    switch (key) {
    case FocusKey::Left:
        trackball.rotateBy(-step, 0);
        return true;
    case FocusKey::Right:
        trackball.rotateBy(step, 0);
        return true;
    case FocusKey::Up:
        trackball.rotateBy(0, -step);
        return true;
    case FocusKey::Down:
        trackball.rotateBy(0, step);
        return true;
    case FocusKey::Activate:
        trackball.stop();
        return true;
    default:
        return false;
    }
}

} // namespace

// Stops are rebuilt from the scene on each call, so they follow hidden widgets and the scene on
// show. The colour selector gives three stops that share one widget and differ in part.
std::vector<FocusStop> KeyboardFocus::stops(Scene& scene) {
    ControlPanel& panel = *scene.panel();
    std::vector<FocusStop> all;
    if (scene.modelTrackball())
        all.push_back({FocusStop::Model, nullptr, 0});
    for (Widget* widget : ownControlsInReadingOrder(panel))
        all.push_back({FocusStop::Control, widget, 0});
    // The arrow's kind comes from comparing its pointer with the panel's previousArrow.
    for (NavigationArrow* arrow : {panel.previousArrow, panel.nextArrow})
        if (arrow && !arrow->hidden && arrowCanMove(*arrow))
            all.push_back(
                {arrow == panel.previousArrow ? FocusStop::Previous : FocusStop::Next, arrow, 0});
    if (panel.sceneList && !panel.sceneList->hidden)
        all.push_back({FocusStop::List, panel.sceneList, 0});
    if (panel.selector && !panel.selector->hidden)
        for (int bar = 0; bar < 3; ++bar)
            all.push_back({FocusStop::ColourBar, panel.selector, bar});
    if (panel.credits && !panel.credits->hidden)
        all.push_back({FocusStop::Credits, panel.credits, 0});
    return all;
}

// Focus keeps the kind and how many stops of that kind come before it, not the index, so current()
// can find it again after the list changes. For [Model, Control, Control, Next], index 2 stores
// Control with ordinal 1.
void KeyboardFocus::focus(const std::vector<FocusStop>& stops, size_t index) {
    active_ = true;
    kind_ = stops[index].kind;
    ordinal_ = 0;
    for (size_t i = 0; i < index; ++i)
        ordinal_ += stops[i].kind == kind_;
}

bool KeyboardFocus::current(Scene& scene, FocusStop& stop) const {
    if (!active_)
        return false;
    // The ordinal-th stop of the stored kind in the freshly built list is the one in focus; with
    // fewer stops of that kind, only an arrow finds a replacement.
    const std::vector<FocusStop> all = stops(scene);
    int seen = 0;
    for (const FocusStop& candidate : all)
        if (candidate.kind == kind_ && seen++ == ordinal_) {
            stop = candidate;
            return true;
        }
    // The arrow that can no longer move hands over to the other one.
    if (kind_ == FocusStop::Previous || kind_ == FocusStop::Next)
        for (const FocusStop& candidate : all)
            if (candidate.kind == FocusStop::Previous || candidate.kind == FocusStop::Next) {
                stop = candidate;
                return true;
            }
    return false;
}

// The current stop is located again in the new list by kind, widget and part, and it is left
// before moving, which folds a list the keyboard opened.
bool KeyboardFocus::step(Scene& scene, bool back) {
    const std::vector<FocusStop> all = stops(scene);
    FocusStop here;
    const bool found = current(scene, here);
    long index = -1;
    if (found)
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].kind == here.kind && all[i].widget == here.widget &&
                all[i].part == here.part)
                index = long(i);
    if (found)
        leave(here);
    // From nothing, forward starts at 0 and back at the last stop. With four stops and index 3,
    // forward gives 4, which is past the end, so focus ends and false returns.
    const long next = index < 0 ? (back ? long(all.size()) - 1 : 0) : index + (back ? -1 : 1);
    if (all.empty() || next < 0 || next >= long(all.size()) || (index < 0 && found)) {
        active_ = false;
        return false;
    }
    focus(all, size_t(next));
    return true;
}

bool KeyboardFocus::focusAt(Scene& scene, size_t index) {
    const std::vector<FocusStop> all = stops(scene);
    if (index >= all.size())
        return false;
    FocusStop here;
    // The current stop is left only when the target is a different stop, so refocusing the open
    // list keeps it open.
    if (current(scene, here) && !(here.kind == all[index].kind &&
                                  here.widget == all[index].widget && here.part == all[index].part))
        leave(here);
    focus(all, index);
    return true;
}

// Leaving undoes what the keyboard opened: a list is folded and the credits' hover, which Activate
// toggles, is dropped.
void KeyboardFocus::leave(const FocusStop& stop) {
    if (stop.kind == FocusStop::List)
        static_cast<SceneList*>(stop.widget)->closeForKeyboard();
    else if (stop.kind == FocusStop::Credits)
        static_cast<CreditsBadge*>(stop.widget)->hovered = false;
}

void KeyboardFocus::clear(Scene* scene) {
    FocusStop here;
    // Without a scene only the flag drops and nothing is folded.
    if (scene && current(*scene, here))
        leave(here);
    active_ = false;
}

bool KeyboardFocus::key(Scene& scene, FocusKey key) {
    FocusStop here;
    if (!current(scene, here))
        return false;
    bool used = false;
    switch (here.kind) {
    case FocusStop::Model:
        used = modelKey(*scene.modelTrackball(), key);
        break;
    case FocusStop::Control:
        used = controlKey(*here.widget->adjustable(), key);
        break;
    // Arrows and credits answer only Activate.
    case FocusStop::Previous:
    case FocusStop::Next:
        if (key == FocusKey::Activate) {
            static_cast<NavigationArrow*>(here.widget)->push();
            used = true;
        }
        break;
    case FocusStop::List:
        used = listKey(*static_cast<SceneList*>(here.widget), key);
        break;
    case FocusStop::ColourBar:
        used = colourKey(*static_cast<ColourSelector*>(here.widget), here.part, key);
        break;
    case FocusStop::Credits:
        if (key == FocusKey::Activate) {
            auto* credits = static_cast<CreditsBadge*>(here.widget);
            credits->hovered = !credits->hovered;
            used = true;
        }
        break;
    }
    // An unused Close clears the focus and still reports the key as used.
    if (!used && key == FocusKey::Close) {
        clear(&scene);
        return true;
    }
    return used;
}

bool KeyboardFocus::markRect(Scene& scene, int width, int height, Rect& rect) const {
    FocusStop here;
    if (!current(scene, here))
        return false;
    if (here.kind == FocusStop::Model) {
        // The model's mark is the whole window inset by 3 pixels times uiScale, never less than 3.
        const double inset = 3 * std::max(1.0, scene.panel()->uiScale);
        rect = {inset, inset, width - inset, height - inset};
        return true;
    }
    ControlPanel& panel = *scene.panel();
    // A colour bar is marked by its own bar area, and any other stop by its widget's area, both
    // mapped to drawn pixels.
    const Rect designed = here.kind == FocusStop::ColourBar
                              ? static_cast<ColourSelector*>(here.widget)->barArea(here.part)
                              : here.widget->area();
    rect = panel.drawnRect(*here.widget, designed);
    // Kept inside the window, where a ring around it still shows.
    const double margin = 4 * std::max(1.0, panel.uiScale);
    rect.left = std::max(rect.left, margin);
    rect.bottom = std::max(rect.bottom, margin);
    rect.right = std::min(rect.right, width - margin);
    rect.top = std::min(rect.top, height - margin);
    return true;
}
