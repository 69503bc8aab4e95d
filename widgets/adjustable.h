// A control a program can read and set without the pointer: its kind, value, range and name.
#pragma once

#include <string>

class Adjustable {
public:
    enum Kind { SliderKind, DialKind, RowKind, ButtonKind };

    // What the command line calls the control; given where the scene adds it, so that
    // reordering a panel renumbers its controls but never renames them.
    std::string name;

    virtual ~Adjustable() = default;
    virtual Kind kind() const = 0;
    // A slider's value, a dial's angle in radians, a row's choice, a button's presses since
    // its reset.
    virtual double reading() const = 0;
    // Moves the control to `value` through the same functions the pointer's path uses. A
    // slider clamps to its range, a row to its choices; a button is pressed until it has
    // been pressed `value` times (it cannot be unpressed); a non-finite value changes nothing.
    virtual void adjust(double value) = 0;
    // The values adjust accepts as they are; a dial takes any finite angle.
    virtual double lowest() const = 0;
    virtual double highest() const = 0;
    // Whether only whole values make sense: a row's choices and a button's presses.
    bool whole() const { return kind() == RowKind || kind() == ButtonKind; }
};

// "slider", "dial", "row" or "button".
const char* kindName(Adjustable::Kind kind);

// One or more lowercase letters, single hyphens between them.
bool isControlName(const std::string& text);
