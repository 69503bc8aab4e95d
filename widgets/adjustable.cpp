// Names of the kinds of adjustable controls, and what a control's name may be.
#include "widgets/adjustable.h"

#include <cmath>

const char* kindName(Adjustable::Kind kind) {
    // A value outside the four kinds falls through to "control".
    switch (kind) {
    case Adjustable::SliderKind:
        return "slider";
    case Adjustable::DialKind:
        return "dial";
    case Adjustable::RowKind:
        return "row";
    case Adjustable::ButtonKind:
        return "button";
    }
    return "control";
}

// Traced: "fold-angle" passes, while "a--b", "-a", "a-", "A" and "a1" fail.
bool isControlName(const std::string& text) {
    if (text.empty() || text.front() == '-' || text.back() == '-')
        return false;
    char previous = 0;
    for (char c : text) {
        const bool letter = c >= 'a' && c <= 'z';
        if (!letter && (c != '-' || previous == '-'))
            return false;
        previous = c;
    }
    return true;
}

std::string Adjustable::valueText() const {
    if (label.empty())
        return "";
    const double value = reading();
    // words, when set, takes precedence even for a row; otherwise a row rounds its reading, so 1.6
    // names choiceLabels[2]. An index outside the list falls back to the label alone.
    if (words)
        return label + ": " + words(value);
    if (kind() == RowKind) {
        const long choice = std::lround(value);
        if (choice >= 0 && size_t(choice) < choiceLabels.size())
            return label + ": " + choiceLabels[size_t(choice)];
    }
    return label;
}
