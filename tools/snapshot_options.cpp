// Parsing of the snapshot renderer's command line.
#include "tools/snapshot_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

// A whole decimal number that fits an int, and nothing else.
bool parseInt(const std::string& text, int& out) {
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < -2147483647L || value > 2147483647L)
        return false;
    out = int(value);
    return true;
}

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
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return errno == 0 && *end == '\0' && std::isfinite(out);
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

std::string parseSnapshotOptions(const std::vector<std::string>& args, SnapshotOptions& options) {
    std::vector<std::string> positional;
    bool all = false, list = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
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
            if (eq == std::string::npos || !parseInt(v.substr(0, eq), setting.control))
                return "malformed setting '" + v + "': expected I=V, such as 0=0.5";
            if (setting.control < 0)
                return "control number " + std::to_string(setting.control) + " is negative";
            setting.value = v.substr(eq + 1);
            options.settings.push_back(setting);
        } else if (arg == "--at") {
            if (!value(v))
                return "--at needs a time in milliseconds";
            if (!parseInt(v, options.timeMs) || options.timeMs < 16)
                return "malformed time '" + v + "': expected whole milliseconds, at least 16";
            options.hasTime = true;
        } else if (arg == "--turn") {
            if (!value(v))
                return "--turn needs DX,DY";
            const auto parts = split(v, ',');
            if (parts.size() != 2 || !parseFiniteNumber(parts[0], options.turnX) ||
                !parseFiniteNumber(parts[1], options.turnY))
                return "malformed turn '" + v + "': expected DX,DY in pixels";
            options.hasTurn = true;
        } else if (arg == "--background") {
            if (!value(v))
                return "--background needs R,G,B";
            const auto parts = split(v, ',');
            bool ok = parts.size() == 3;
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
    if (positional.size() != 2)
        return "expected a scene key and an output file";
    options.mode = SnapshotOptions::One;
    options.key = positional[0];
    options.output = positional[1];
    return "";
}
