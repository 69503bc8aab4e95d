// The exhibit on show as a screen reader is told it: its title and description, and each of the
// keyboard's stops in the same order, with the role, name and value a platform's accessibility
// tree gives it; and the operations assistive technology performs on them. No GL, no browser:
// the page mirrors this in hidden elements, and its tests read it without either.
#pragma once

#include <string>
#include <vector>

class CatalogueSession;
class Scene;

// One keyboard stop as an accessible element.
struct AccessibleStop {
    enum Role {
        Model,      // the model the arrow keys turn (an application area)
        Slider,     // a slider, a dial, a colour bar
        RadioGroup, // a row of pictures: `choices`, `checked`
        Button,     // a button, an arrow, the credits (`expanded` when open)
        Navigation  // the list of exhibits: their titles in `choices`, the one on show `checked`
    };
    Role role = Model;
    std::string label;
    // A slider's value and range and the step of one arrow key; a dial's in degrees within
    // one turn (0 to 359); a row's choice; a button's presses.
    double value = 0;
    double minimum = 0;
    double maximum = 0;
    double step = 0;
    std::string valueText;
    std::vector<std::string> choices;
    int checked = -1;
    // Whether the button opens something (the credits), and whether that is open now.
    bool expandable = false;
    bool expanded = false;
};

struct AccessibleExhibit {
    std::string key;
    std::string title;
    std::string description;
    std::vector<AccessibleStop> stops;
    int focused = -1; // the stop the keyboard stands on, -1 for none
};

// The role's name as WAI-ARIA spells it ("slider", "radiogroup", ...).
const char* ariaRole(AccessibleStop::Role role);

class AccessibleView {
public:
    explicit AccessibleView(CatalogueSession& session) : session_(session) {}

    // The exhibit on show; empty (no stops, no title) without one.
    AccessibleExhibit exhibit() const;

    // The operations a platform calls, each for stop `index` of exhibit(); each is somebody
    // being there (as a key is) and asks for a frame. False, with nothing changed, when the
    // stop is not there or does not take the operation.
    // The platform's focus went to the stop: the keyboard's focus (and its mark) follows.
    bool focusStop(int index, long long nowMs);
    // The platform's focus left every stop: the mark goes.
    void leaveStops();
    // A slider, dial or colour bar set to `value` (in the units exhibit() gives).
    bool setValue(int index, double value, long long nowMs);
    // A row's picture `choice` chosen.
    bool choose(int index, int choice, long long nowMs);
    // A button, an arrow or the credits pressed.
    bool press(int index, long long nowMs);
    // Entry `entry` of the playlist shown, as the list of exhibits does.
    bool pickExhibit(int entry, long long nowMs);

    // What to announce when the exhibit went from `before` to `after`: the new title when the
    // exhibit changed, a row's new choice ("superficie: a strisce") when a choice changed what
    // is shown; empty when nothing worth saying changed.
    static std::string announcement(const AccessibleExhibit& before,
                                    const AccessibleExhibit& after);

private:
    CatalogueSession& session_;

    void touched(long long nowMs);
};
