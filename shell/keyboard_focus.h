// Where the keyboard stands on the exhibit on show, and what the keys do there. Tab walks the
// stops in reading order; each kind of stop answers the keys its kind usually does (a slider
// steps, a row chooses, a button presses, the scene list opens and picks). With nothing in
// focus the session's keys keep their own meanings.
#pragma once

#include <cstddef>
#include <vector>

#include "widgets/widget.h"

class Scene;

// The keys a stop can answer, whatever the platform calls them.
enum class FocusKey { Left, Right, Up, Down, PageUp, PageDown, Home, End, Activate, Close };

// One place the keyboard can stand.
struct FocusStop {
    enum Kind { Model, Control, Previous, Next, List, ColourBar, Credits };
    Kind kind = Model;
    Widget* widget = nullptr; // null for the model
    int part = 0;             // for a colour bar: 0 red, 1 green, 2 blue
};

class KeyboardFocus {
public:
    // How far one key turns the model, in degrees.
    static constexpr double modelStepDegrees = 15.0;
    // A dial's step and its larger step, in radians (5 and 36 degrees: a tenth of a turn).
    static constexpr double dialStep = 0.08726646259971647;
    static constexpr double dialPage = 0.6283185307179586;
    // A slider's step and its larger step, as shares of its range.
    static constexpr double sliderStep = 0.02;
    static constexpr double sliderPage = 0.1;
    // A colour bar's steps, out of 255.
    static constexpr int colourStep = 5;
    static constexpr int colourPage = 25;

    // The stops of `scene` in reading order: the model (when it turns), the scene's own
    // controls row by row from the top and left to right, the arrows that can move, the scene
    // list, the colour selector's three bars while it is shown, the credits.
    static std::vector<FocusStop> stops(Scene& scene);

    // Moves to the next stop (`back`: the previous one); from nothing to the first (the last).
    // Past either end nothing is in focus and it returns false: a page then moves on to its
    // own elements, and the next Tab starts again.
    bool step(Scene& scene, bool back);
    // The stop in focus takes `key`; whether it used it. Close leaves the stop (folding what
    // the keyboard opened there first); keys a stop does not answer are left to the session.
    bool key(Scene& scene, FocusKey key);
    // Puts the focus on stop `index` of stops(scene), leaving the one it was on (a page's
    // element for that stop took the focus); false, with nothing changed, outside them.
    bool focusAt(Scene& scene, size_t index);
    // Nothing in focus; closes what the keyboard opened.
    void clear(Scene* scene);
    bool active() const { return active_; }
    // The stop in focus on `scene`, found again by its kind and place: an exhibit changed
    // under it keeps the same kind of stop where it has one (an arrow that can no longer move
    // hands over to the other). False when nothing is in focus or the scene has no such stop.
    bool current(Scene& scene, FocusStop& stop) const;
    // Where the mark goes around the stop in focus, in window pixels, inside a width x height
    // window; false when nothing is in focus.
    bool markRect(Scene& scene, int width, int height, Rect& rect) const;

private:
    bool active_ = false;
    FocusStop::Kind kind_ = FocusStop::Model;
    int ordinal_ = 0; // among the stops of its kind

    void focus(const std::vector<FocusStop>& stops, size_t index);
    void leave(const FocusStop& stop);
};
