// Parsing the benchmark's command line.
#include "programs/bench/bench_options.h"

#include <cmath>

#include "core/number_parsing.h"

namespace {
// A finite number within [low, high] for the option `name`; the message when it is not.
std::string readNumber(const std::vector<std::string>& args, size_t& at, double low, double high,
                       double& out) {
    // args[at] is the option's name and its value is the next argument; at is left on the value,
    // so the caller's loop steps past it.
    const std::string& name = args[at];
    if (at + 1 >= args.size())
        return name + " needs a value";
    double value = 0;
    // Both bounds are inclusive; at has already moved, so args[at] in the message is the value
    // refused.
    if (!parseFiniteNumber(args[++at], value) || value < low || value > high)
        return name + " takes a number from " + std::to_string(int(low)) + " to " +
               std::to_string(int(high)) + ", not '" + args[at] + "'";
    out = value;
    return "";
}

std::string readWhole(const std::vector<std::string>& args, size_t& at, int low, int high,
                      int& out) {
    // The range is checked before wholeness, so --rounds 0.5 gets the range message and --rounds
    // 2.5 gets "--rounds takes a whole number, not '2.5'"; args[at - 1] is the option's name
    // because readNumber moved at onto the value.
    double value = 0;
    std::string error = readNumber(args, at, low, high, value);
    if (error.empty() && value != std::floor(value))
        error = args[at - 1] + " takes a whole number, not '" + args[at] + "'";
    if (error.empty())
        out = int(value);
    return error;
}
} // namespace

std::string parseBenchOptions(const std::vector<std::string>& args, BenchOptions& options) {
    // Reset first, so fields from an earlier parse never survive.
    options = BenchOptions{};
    bool memory = false;
    bool startup = false;
    bool throughLayer = false;
    bool secondsGiven = false;
    for (size_t at = 0; at < args.size(); ++at) {
        const std::string& a = args[at];
        std::string error;
        // Returns at once: any argument after it, even an unknown option, is not looked at.
        if (a == "--help" || a == "-h") {
            options.mode = BenchOptions::Help;
            return "";
        } else if (a == "--list") {
            // Keeps parsing, so a bad option after --list is still reported, but the checks after
            // the loop are skipped.
            options.mode = BenchOptions::List;
        } else if (a == "--json") {
            options.json = true;
        } else if (a == "--reference") {
            options.reference = true;
        } else if (a == "--through-layer") {
            throughLayer = true;
        } else if (a == "--passes") {
            options.passes = true;
        } else if (a == "--memory") {
            memory = true;
            // The idle span may follow directly: --memory 600.
            double span = 0;
            // Only peeks at the next argument: a number there is the span, anything else is left
            // as an option or key, so "--memory 600 K" sets 600 s with key K and "--memory K"
            // takes K as a key.
            if (at + 1 < args.size() && parseFiniteNumber(args[at + 1], span)) {
                error = readNumber(args, at, 0.1, 86400, options.seconds);
                // Marks the span as given, so the 60 s default for Memory set after the loop does
                // not overwrite it, whether --seconds came before or after --memory.
                secondsGiven = true;
            }
        } else if (a == "--seconds") {
            error = readNumber(args, at, 0.1, 86400, options.seconds);
            secondsGiven = true;
        } else if (a == "--settle") {
            error = readNumber(args, at, 0, 3600, options.settle);
        } else if (a == "--rounds") {
            error = readWhole(args, at, 1, 100, options.rounds);
        } else if (a == "--interval") {
            error = readNumber(args, at, 0.1, 3600, options.interval);
        } else if (a == "--clicks") {
            error = readWhole(args, at, 1, 1000000, options.clicks);
        } else if (a == "--startup") {
            startup = true;
            // The number of starts may follow: --startup 10.
            double starts = 0;
            // The same peek as for --memory: "--startup 10" times ten starts, a bare --startup
            // keeps the default 5.
            if (at + 1 < args.size() && parseFiniteNumber(args[at + 1], starts))
                error = readWhole(args, at, 1, 100, options.starts);
        } else if (!a.empty() && a[0] == '-') {
            return "unknown option '" + a + "'";
        } else {
            options.keys.push_back(a);
        }
        // Stops at the first bad option; the options after it are not checked.
        if (!error.empty())
            return error;
    }
    if (options.mode == BenchOptions::List)
        return "";
    // The combination checks run in this order and the first that applies decides: --startup is
    // checked before --through-layer, so with both the mode is Startup.
    if (memory && options.clicks > 0)
        return "--memory and --clicks are separate runs: give one of them";
    if (options.passes && (memory || options.clicks > 0))
        return "--passes times speed: give it without --memory and --clicks";
    if (startup) {
        if (memory || options.clicks > 0 || options.passes || options.reference)
            return "--startup is a run of its own: give it without other measurements";
        if (!options.keys.empty())
            return "--startup always starts the viewer: give no keys";
        options.mode = BenchOptions::Startup;
        return "";
    }
    if (throughLayer) {
        if (memory || options.clicks > 0 || options.passes || options.reference)
            return "--through-layer times the fast drawing's frames: give it without other "
                   "measurements";
        options.mode = BenchOptions::ThroughLayer;
        return "";
    }
    if (options.passes && options.reference)
        return "--passes times the fast drawing's passes: give it without --reference";
    // --clicks takes at least 1, so giving it at all selects Clicks.
    if (options.clicks > 0) {
        if (!options.keys.empty())
            return "--clicks always clicks the map of Moebius6: give no keys";
        options.mode = BenchOptions::Clicks;
    } else if (memory) {
        options.mode = BenchOptions::Memory;
        // Memory's span defaults to 60 s where Speed keeps the field's 2 s: "--memory" alone idles
        // 60 s, "--memory --seconds 30" idles 30 s.
        if (!secondsGiven)
            options.seconds = 60.0;
    }
    // No mode option given leaves the mode at Speed, the field's default.
    return "";
}

// A string literal, so the pointer stays valid for the whole run.
const char* benchUsage() {
    return "usage: diroraziv-bench [options] [KEY...]\n"
           "  Measures each exhibit (every one, or the KEYs given) in a real 800x600 window.\n"
           "\n"
           "  speed (the default): per exhibit, ms and CPU ms per frame, frames per second,\n"
           "  the ratio to an empty frame (clear and swap) measured just before it, and the\n"
           "  triangles sent in one frame.\n"
           "    --seconds S     time S seconds of frames per exhibit (default 2)\n"
           "    --settle S      draw S seconds first, unmeasured (default 1)\n"
           "    --rounds N      N rounds over the exhibits; medians are reported (default 1)\n"
           "    --reference     draw the slower way kept to compare pictures against\n"
           "    --passes        also time each pass of the exhibits drawn in named passes\n"
           "                    (the labelled Klein bottle), each alone with the controls\n"
           "\n"
           "  --memory [S]: resident memory while each exhibit runs idle\n"
           "    --seconds S     idle span per exhibit, also given right after --memory\n"
           "                    (default 60)\n"
           "    --interval S    seconds between samples (default 10)\n"
           "\n"
           "  --clicks N: resident memory before and after N clicks on a region of the map\n"
           "  of Moebius6, a frame drawn after each press and each release\n"
           "\n"
           "  --through-layer: per exhibit, its frame time through the portable layer on\n"
           "  OpenGL ES 2 against its frame time through the driver, both drawn off screen\n"
           "  at the window's size and finished frame by frame; the same frames, timed\n"
           "  alternately here and in diroraziv-bench-es (built beside the benchmark)\n"
           "    --seconds S     time S seconds of frames through the driver per exhibit;\n"
           "                    the layer draws as many frames\n"
           "    --rounds N      N rounds over the exhibits; medians are reported\n"
           "\n"
           "  --startup [N]: the viewer's start, from launch to its first frame shown,\n"
           "  against an empty freeglut window's and against a window drawing one\n"
           "  primitive of each kind the viewer's first frame has, N starts of each\n"
           "  (default 5); needs the programs built beside the benchmark\n"
           "\n"
           "  --json           print the figures as JSON instead of a table\n"
           "  --list           print every key and its title\n"
           "  --help           print this text\n"
           "  --version        print the version\n"
           "\n"
           "  Needs an X display. Exit status: 0 done, 1 no display, 2 bad command line.\n";
}
