// A scene's own controls on the snapshot tool's command line: found by name, checked, set,
// swept through a film and listed.
#include "programs/snap/snapshot_controls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/number_parsing.h"
#include "stage/scene.h"
#include "widgets/adjustable.h"

namespace {

// Accepts only a finite number with no fraction that lies within [lowest, highest]: "2.0" gives 2,
// while "2.5" or a value past either end fails and leaves `out` unchanged.
bool parseWhole(const std::string& text, double lowest, double highest, int& out) {
    double v;
    if (!parseFiniteNumber(text, v) || v != std::floor(v) || v < lowest || v > highest)
        return false;
    out = int(v);
    return true;
}

// The count includes null entries, so a number can be in range yet name no settable control.
size_t ownControlCount(Scene& scene) {
    return scene.panel()->ownControls().size();
}

// Own control `number`, or null when there is none or it holds no setting.
Adjustable* control(Scene& scene, int number) {
    const auto own = scene.panel()->ownControls();
    // A negative or past-the-end number gives null, the same as a null entry.
    return number >= 0 && size_t(number) < own.size() ? own[size_t(number)] : nullptr;
}

std::string plain(double v) {
    return plainNumber(v);
}

// The own controls' names for a message, or that there are none.
std::string namesOf(Scene& scene) {
    std::string names;
    for (Adjustable* own : scene.panel()->ownControls())
        if (own)
            names += (names.empty() ? "" : ", ") + own->name;
    return names.empty() ? "it has no controls of its own" : "its controls are: " + names;
}

std::string checkOne(Scene& scene, const ControlSetting& setting) {
    // Messages use the name when the setting was given by name, and the number otherwise.
    const std::string name =
        "control " + (setting.name.empty() ? std::to_string(setting.control) : setting.name) +
        " of " + scene.key();
    const size_t own = ownControlCount(scene);
    // The range check comes before the null check, so the two cases get different messages; a
    // scene with one control reports "(it has 1 control)".
    if (setting.control < 0 || size_t(setting.control) >= own)
        return scene.key() + " has no control " + std::to_string(setting.control) + " (it has " +
               std::to_string(own) + (own == 1 ? " control)" : " controls)");
    Adjustable* adjustable = control(scene, setting.control);
    if (!adjustable)
        return name + " cannot be set";
    double number;
    int whole;
    const double lowest = adjustable->lowest(), highest = adjustable->highest();
    switch (adjustable->kind()) {
    case Adjustable::SliderKind:
        if (!parseFiniteNumber(setting.value, number) || number < lowest || number > highest)
            return name + " is a slider: '" + setting.value + "' is not a number from " +
                   plain(lowest) + " to " + plain(highest);
        break;
    case Adjustable::DialKind:
        // A dial accepts any finite number, since its lowest and highest are not used here.
        if (!parseFiniteNumber(setting.value, number))
            return name + " is a dial: '" + setting.value + "' is not an angle in radians";
        break;
    case Adjustable::RowKind:
        // A choice row needs a whole number within its range, checked by parseWhole.
        if (!parseWhole(setting.value, lowest, highest, whole))
            return name + " is a choice row: '" + setting.value + "' is not a choice from " +
                   plain(lowest) + " to " + plain(highest);
        break;
    case Adjustable::ButtonKind:
        if (!parseWhole(setting.value, lowest, highest, whole))
            return name + " is a button: '" + setting.value + "' is not a number of presses from " +
                   plain(lowest) + " to " + plain(highest);
        break;
    }
    // An empty string means the setting fits its control.
    return "";
}

// The own control called `name`'s number, or -1.
int numberOf(Scene& scene, const std::string& name) {
    // The first entry with a matching name wins, and null entries are passed over.
    const auto own = scene.panel()->ownControls();
    for (size_t i = 0; i < own.size(); ++i)
        if (own[i] && own[i]->name == name)
            return int(i);
    return -1;
}

} // namespace

std::string resolveControlNames(Scene& scene, std::vector<ControlSetting>& settings,
                                std::vector<ControlSweep>& sweeps) {
    // An empty name leaves the number from the command line in place; otherwise the number is
    // overwritten, and it is set to -1 when the name is not found.
    auto resolve = [&scene](const std::string& name, int& number) {
        if (name.empty())
            return std::string();
        number = numberOf(scene, name);
        return number >= 0
                   ? std::string()
                   : scene.key() + " has no control named '" + name + "'; " + namesOf(scene);
    };
    // Settings are resolved before sweeps, and the first problem is returned without resolving the
    // rest.
    for (ControlSetting& setting : settings) {
        const std::string problem = resolve(setting.name, setting.control);
        if (!problem.empty())
            return problem;
    }
    for (ControlSweep& sweep : sweeps) {
        const std::string problem = resolve(sweep.name, sweep.control);
        if (!problem.empty())
            return problem;
    }
    // A name and a number may call the same control.
    for (size_t i = 0; i < sweeps.size(); ++i) {
        for (size_t j = 0; j < i; ++j)
            if (sweeps[j].control == sweeps[i].control)
                return "control " + std::to_string(sweeps[i].control) + " of " + scene.key() +
                       " is swept twice";
        // Two settings of the same control are not refused; applySettings applies them in turn.
        for (const ControlSetting& setting : settings)
            if (setting.control == sweeps[i].control)
                return "control " + std::to_string(sweeps[i].control) + " of " + scene.key() +
                       " is both set and swept";
    }
    return "";
}

// Returns the message for the first setting that does not fit, in command-line order.
std::string checkSettings(Scene& scene, const std::vector<ControlSetting>& settings) {
    for (const ControlSetting& setting : settings) {
        const std::string problem = checkOne(scene, setting);
        if (!problem.empty())
            return problem;
    }
    return "";
}

// Expects the settings to have passed checkSettings, because the values are read here with strtod
// and are not checked again.
void applySettings(Scene& scene, const std::vector<ControlSetting>& settings) {
    for (const ControlSetting& setting : settings) {
        Adjustable* adjustable = control(scene, setting.control);
        // Numbers that name no settable control are passed over silently.
        if (!adjustable)
            continue;
        const double value = std::strtod(setting.value.c_str(), nullptr);
        // A button's setting is how many presses to make, after any an earlier setting made.
        adjustable->adjust(
            adjustable->kind() == Adjustable::ButtonKind ? adjustable->reading() + value : value);
    }
}

std::string checkSweeps(Scene& scene, const std::vector<ControlSweep>& sweeps) {
    for (const ControlSweep& sweep : sweeps) {
        Adjustable* adjustable = control(scene, sweep.control);
        if (adjustable && adjustable->kind() == Adjustable::ButtonKind)
            return "control " + (sweep.name.empty() ? std::to_string(sweep.control) : sweep.name) +
                   " of " + scene.key() + " is a button and cannot be swept; press it with --set";
        // Both ends are checked as ordinary settings of the swept control, so an out-of-range end
        // gets the same message a --set would.
        const std::string problem = checkSettings(scene, {{sweep.control, sweep.from, sweep.name},
                                                          {sweep.control, sweep.to, sweep.name}});
        if (!problem.empty())
            return problem;
    }
    return "";
}

// With fraction from 0 to 1, a sweep from 0 to 10 at fraction 0.25 gives 2.5. The ends are parsed
// again on every call.
void applySweeps(Scene& scene, const std::vector<ControlSweep>& sweeps, double fraction) {
    for (const ControlSweep& sweep : sweeps) {
        const double a = std::strtod(sweep.from.c_str(), nullptr);
        const double b = std::strtod(sweep.to.c_str(), nullptr);
        // Exactly a at the start and b at the end.
        const double value = (1 - fraction) * a + fraction * b;
        Adjustable* adjustable = control(scene, sweep.control);
        // Buttons are skipped, matching checkSweeps' refusal of them.
        if (adjustable && adjustable->kind() != Adjustable::ButtonKind)
            adjustable->adjust(value);
    }
}

// The default case covers sliders and choice rows, whose range is given as lowest to highest.
std::string controlRange(const Adjustable& control) {
    switch (control.kind()) {
    case Adjustable::DialKind:
        return "any angle in radians";
    case Adjustable::ButtonKind:
        return plain(control.lowest()) + " to " + plain(control.highest()) + " presses";
    default:
        return plain(control.lowest()) + " to " + plain(control.highest());
    }
}

std::string controlList(Scene& scene) {
    const auto own = scene.panel()->ownControls();
    // The first pass finds the longest name, so the names line up in a column in the second pass.
    size_t width = 0;
    for (Adjustable* control : own)
        if (control)
            width = std::max(width, control->name.size());
    std::string list;
    for (size_t i = 0; i < own.size(); ++i) {
        if (!own[i])
            continue;
        // snprintf cuts off any line longer than 255 characters.
        char line[256];
        // Each line shows the control's number, its padded name, its kind padded to six characters
        // and its range. Null entries are skipped but still use up a number, so the numbering can
        // have gaps.
        std::snprintf(line, sizeof line, "%zu  %-*s  %-6s  %s\n", i, int(width),
                      own[i]->name.c_str(), kindName(own[i]->kind()),
                      controlRange(*own[i]).c_str());
        list += line;
    }
    return list;
}
