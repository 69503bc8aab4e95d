// Parsing of the snapshot renderer's command line.
#include "tools/snapshot_options.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Decimal notation filling the whole text: an optional sign, digits with at most one point
// (a digit on at least one side), and with `fraction` an optional exponent. The C library's
// readers would also take leading spaces, hexadecimal and names such as "inf".
bool isDecimal(const std::string& text, bool fraction) {
    // Traced: "1." and ".5" pass, while "." and "-" fail for want of a digit. "1e" fails for want
    // of an exponent digit. With fraction false, "1.5" stops at the point, so i differs from n and
    // it fails; an empty text fails as well.
    size_t i = 0;
    const size_t n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    // digits counts both sides of the point, which is how one digit on either side is enough.
    size_t digits = 0;
    while (i < n && isDigit(text[i]))
        ++i, ++digits;
    if (fraction && i < n && text[i] == '.') {
        ++i;
        while (i < n && isDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (fraction && i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        size_t exponentDigits = 0;
        while (i < n && isDigit(text[i]))
            ++i, ++exponentDigits;
        if (exponentDigits == 0)
            return false;
    }
    return i == n;
}

// Whole decimals in int's range only; anything wider is refused by parseWholeNumber rather than
// cut down.
bool parseInt(const std::string& text, int& out) {
    long long value;
    if (!parseWholeNumber(text, INT_MIN, INT_MAX, value))
        return false;
    out = int(value);
    return true;
}

// Always returns at least one part, and empty parts are kept. "800x600" gives ["800","600"], ""
// gives [""], and "1,2," gives ["1","2",""]. When no separator is left, at is npos and substr
// takes the rest.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

} // namespace

bool parseFiniteNumber(const std::string& text, double& out) {
    // The isDecimal check comes first, so strtod never sees spaces, hexadecimal or names such as
    // "nan".
    if (!isDecimal(text, true))
        return false;
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // A range error on a finite result is underflow: a tiny number is still a number.
    if (*end != '\0' || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

// Refuses anything that is not plain whole decimal, that overflows long long, or that lies outside
// [lowest, highest].
bool parseWholeNumber(const std::string& text, long long lowest, long long highest,
                      long long& out) {
    if (!isDecimal(text, false))
        return false;
    // strtoll only sets errno on failure, so it is cleared first; "99999999999999999999" then
    // fails with ERANGE.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < lowest || value > highest)
        return false;
    out = value;
    return true;
}

const char* snapshotUsage() {
    return "usage: diroraziv-snap [options] KEY OUT.png\n"
           "       diroraziv-snap [options] --all DIR\n"
           "       diroraziv-snap --list\n"
           "       diroraziv-snap --help | --version\n"
           "options:\n"
           "  --size WxH          viewport size (default 800x600)\n"
           "  --set I=V           the scene's own control I takes V (repeatable)\n"
           "  --at MS             the clock reads MS for the frame\n"
           "  --turn DX,DY        turn the view as by a drag of DX, DY pixels\n"
           "  --background R,G,B  background colour, 0..255 each\n"
           "  --no-panel          leave out the overlay controls\n";
}

// Reads the arguments left to right and fills options as it goes, returning the first problem as a
// message or an empty string. A later --size, --all, --at, --turn or --background overrides an
// earlier one, while --set adds to the list. The mode is decided afterwards: --list first, then
// --all, otherwise one key and one output file.
std::string parseSnapshotOptions(const std::vector<std::string>& args, SnapshotOptions& options) {
    std::vector<std::string> positional;
    bool all = false, list = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as this option's value and advances i past it, so the loop never
        // reads that value as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--list") {
            list = true;
        } else if (arg == "--all") {
            if (!value(v))
                return "--all needs a folder";
            all = true;
            options.output = v;
        } else if (arg == "--no-panel") {
            options.withPanel = false;
        } else if (arg == "--size") {
            if (!value(v))
                return "--size needs WxH";
            const auto parts = split(v, 'x');
            // "800x600x1" splits into three parts and is refused, as is "800X600", which has no
            // lowercase x.
            if (parts.size() != 2 || !parseInt(parts[0], options.width) ||
                !parseInt(parts[1], options.height))
                return "malformed size '" + v + "': expected WxH, such as 800x600";
            if (options.width < 1 || options.height < 1 || options.width > 4096 ||
                options.height > 4096)
                return "size '" + v + "' out of range: each side 1 to 4096 pixels";
        } else if (arg == "--set") {
            if (!value(v))
                return "--set needs I=V";
            const size_t eq = v.find('=');
            ControlSetting setting;
            // The text after the first "=" is the value, kept as given; its meaning is checked
            // against the chosen scene later.
            if (eq == std::string::npos || !parseInt(v.substr(0, eq), setting.control))
                return "malformed setting '" + v + "': expected I=V, such as 0=0.5";
            if (setting.control < 0)
                return "control number " + std::to_string(setting.control) + " is negative";
            setting.value = v.substr(eq + 1);
            options.settings.push_back(setting);
        } else if (arg == "--at") {
            if (!value(v))
                return "--at needs a time in milliseconds";
            long long ms;
            // At least 16 ms, because the first of the two frames reads 16 ms earlier.
            if (!parseWholeNumber(v, 16, latestSnapshotTime, ms))
                return "malformed time '" + v +
                       "': expected whole milliseconds, at least 16 and at most " +
                       std::to_string(latestSnapshotTime);
            options.timeMs = ms;
            options.hasTime = true;
        } else if (arg == "--turn") {
            if (!value(v))
                return "--turn needs DX,DY";
            const auto parts = split(v, ',');
            if (parts.size() != 2 || !parseFiniteNumber(parts[0], options.turnX) ||
                !parseFiniteNumber(parts[1], options.turnY))
                return "malformed turn '" + v + "': expected DX,DY in pixels";
            // The view turns in single precision.
            if (std::fabs(options.turnX) > FLT_MAX || std::fabs(options.turnY) > FLT_MAX)
                return "turn '" + v + "' out of range: each part at most " +
                       std::to_string(FLT_MAX);
            options.hasTurn = true;
        } else if (arg == "--background") {
            if (!value(v))
                return "--background needs R,G,B";
            const auto parts = split(v, ',');
            bool ok = parts.size() == 3;
            // The loop stops at the first part that is not a whole number from 0 to 255.
            for (size_t c = 0; ok && c < 3; ++c)
                ok = parseInt(parts[c], options.background[c]) && options.background[c] >= 0 &&
                     options.background[c] <= 255;
            if (!ok)
                return "malformed colour '" + v + "': expected R,G,B with each 0 to 255";
            options.hasBackground = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return "unknown option '" + arg + "'";
        } else {
            positional.push_back(arg);
        }
    }

    // With --list present, any other mode argument is an error, whatever the order on the line.
    if (list) {
        if (all || !positional.empty())
            return "--list takes no other arguments";
        options.mode = SnapshotOptions::List;
        return "";
    }
    if (all) {
        if (!positional.empty())
            return "--all takes a folder and no scene key";
        if (!options.settings.empty())
            return "--set names one scene's controls and cannot be used with --all";
        options.mode = SnapshotOptions::All;
        return "";
    }
    // Exactly two positionals: the scene key first, then the output file.
    if (positional.size() != 2)
        return "expected a scene key and an output file";
    options.mode = SnapshotOptions::One;
    options.key = positional[0];
    options.output = positional[1];
    return "";
}
