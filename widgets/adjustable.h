// A control a program can read and set without the pointer: its kind, value, range and name.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

class Adjustable {
public:
    enum Kind { SliderKind, DialKind, RowKind, ButtonKind };

    // What the command line calls the control; given where the scene adds it, so that
    // reordering a panel renumbers its controls but never renames them.
    std::string name;
    // What a screen reader calls the control, in Italian ("piegatura"); set where the scene
    // adds it, beside its name, so that a translation swaps one place per control.
    std::string label;
    // The reading in the control's own terms, without the label ("40 per cento"); see
    // control_words.h for the usual ones. A row without it names its chosen picture.
    std::function<std::string(double reading)> words;
    // A row's pictures, each as what it shows ("piena", "a strisce").
    std::vector<std::string> choiceLabels;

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

    // Gives the control its label and, unless a row names its choices, its value's words.
    void describe(std::string text, std::function<std::string(double)> valueWords = {}) {
        label = std::move(text);
        words = std::move(valueWords);
    }
    // The same for a row: its label and what each picture shows, in order.
    void describeChoices(std::string text, std::vector<std::string> choices) {
        label = std::move(text);
        choiceLabels = std::move(choices);
    }
    // What the control holds, said as a screen reader says it: "torsione: 1 mezzo giro",
    // "stile: a strisce"; a button's is its label. Empty while the control has no label.
    std::string valueText() const;
};

// "slider", "dial", "row" or "button".
const char* kindName(Adjustable::Kind kind);

// One or more lowercase letters, single hyphens between them.
bool isControlName(const std::string& text);
