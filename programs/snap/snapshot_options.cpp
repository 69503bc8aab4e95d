// Parsing of the snapshot renderer's command line.
#include "programs/snap/snapshot_options.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "core/number_parsing.h"
#include "output/model_writers.h"
#include "widgets/adjustable.h"

namespace {

// Turns the snapshot tool's arguments into SnapshotOptions, filling the options in place as each
// argument is read and checking every value on its own before the next. One loop reads all
// arguments, keeping the mode flags and positional words locally. Then the combinations are
// checked in a fixed order: transparency against background, set against swept, then the modes
// --list-controls, --film, --list and --model, the model-only options, --all, and finally the
// plain KEY OUT form. The small helpers split text, read whole numbers within int's range, read a
// control's name or number and compare endings without regard to case.
bool parseInt(const std::string& text, int& out) {
    long long value;
    if (!parseWholeNumber(text, INT_MIN, INT_MAX, value))
        return false;
    out = int(value);
    return true;
}

// Every separator adds a part, so "800x600" gives two parts, "1x2x3" three, a trailing separator
// an empty last part, and empty text one empty part; the last substr takes the rest when find
// returns npos.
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

// The control before the '=' of --set and --sweep: a whole number from 0, or a name.
// Returns an empty string, "malformed" or a message of its own.
std::string parseControl(const std::string& text, int& number, std::string& name) {
    // Whatever isControlName accepts is kept as a name with number -1, so resolveControlNames can
    // later give it its number; only the rest is read as a number.
    if (isControlName(text)) {
        name = text;
        number = -1;
        return "";
    }
    if (!parseInt(text, number))
        return "malformed";
    // parseInt accepts negative numbers, so they are turned away here with a message of their own
    // rather than as "malformed".
    if (number < 0)
        return "control number " + std::to_string(number) + " is negative";
    return "";
}

// How a control is called in a message: its name, or its number.
std::string called(int number, const std::string& name) {
    // An empty name means the control was given by number, as parseControl leaves it.
    return name.empty() ? std::to_string(number) : name;
}

// The message for --size spells out 8192 literally, so changing this limit means changing that
// text too.
const int largestSide = 8192;

// Only the tail is lowercased, so `end` must be given in lowercase; "OUT.GIF" then matches ".gif".
bool endsWith(const std::string& text, const std::string& end) {
    if (text.size() < end.size())
        return false;
    std::string tail = text.substr(text.size() - end.size());
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return tail == end;
}

} // namespace

// The same test decides in writeFilm between a GIF and a folder of PNG frames, and below whether
// the 50-frames-a-second limit applies.
bool filmIsGif(const std::string& output) {
    return endsWith(output, ".gif");
}

// The smaller ratio wins, so the controls fit both ways: 1600x600 gives min(2, 1) = 1, and 400x300
// gives 0.5.
double defaultUiScale(int width, int height) {
    return std::min(width / 800.0, height / 600.0);
}

// The defaults quoted here are plain text, not read from the options, so changing a default means
// editing this text as well.
std::string snapshotUsage(const std::string& program) {
    return "usage: " + program +
           " [options] KEY OUT.png\n"
           "       " +
           program +
           " [options] --film OUT KEY\n"
           "       " +
           program +
           " [options] --all DIR\n"
           "       " +
           program +
           " [options] --model OUT KEY\n"
           "       " +
           program +
           " --list\n"
           "       " +
           program +
           " --list-controls KEY\n"
           "       " +
           program +
           " --help | --version\n"
           "options:\n"
           "  --size WxH          viewport size (default 800x600)\n"
           "  --set C=V           the scene's own control C takes V (repeatable); C is the\n"
           "                      control's name, or its number from 0 (see --list-controls)\n"
           "  --at MS             the clock reads MS for the frame (default 16, the first)\n"
           "  --turn DX,DY        turn the view as by a drag of DX, DY pixels\n"
           "  --background R,G,B  background colour, 0..255 each\n"
           "  --no-panel          leave out the overlay controls\n"
           "  --antialias N       N x N samples a pixel, averaged (1 to 4)\n"
           "  --transparent       transparent background (PNG with alpha)\n"
           "  --ui-scale F        controls drawn F times larger (default: size against 800x600)\n"
           "  --film OUT          a film: OUT.gif, or a folder of frame-0001.png ...\n"
           "  --frames N          the film's frames (2 to 1000, default 50)\n"
           "  --fps F             the film's frames a second (1 to 60, default 25)\n"
           "  --sweep C=A:B       during the film, control C moves from A to B (repeatable)\n"
           "  --spin DEG          during the film, the model turns DEG degrees\n"
           "  --model OUT         write the exhibit's 3D model to OUT.obj (with OUT.mtl),\n"
           "                      OUT.ply or OUT.stl\n"
           "  --model-size MM     the model's longest side in millimetres, as a slicer\n"
           "                      reads the file (1 to 1000, default 100)\n"
           "  --model-scale S     instead of a size: one scene unit becomes S millimetres\n"
           "  --model-up y|z      y: the scene's own axes, y up (default for OBJ and PLY);\n"
           "                      z: z up, lying on its broadest side at z = 0 on the build\n"
           "                      plate (default for STL)\n";
}

std::string parseSnapshotOptions(const std::vector<std::string>& args, SnapshotOptions& options) {
    std::vector<std::string> positional;
    bool all = false, list = false, listControls = false, film = false, model = false;
    // Kept so the message can name what was given, in case no --film follows.
    std::string filmOnly; // the first option that makes sense only in a film
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Advances i past the value it takes, so a value is never read again as an option; at the
        // end of the arguments it returns false and leaves i alone.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--list") {
            list = true;
        } else if (arg == "--list-controls") {
            if (!value(v))
                return "--list-controls needs a scene key";
            listControls = true;
            // The key is stored at once, so a positional word given as well is rejected later
            // rather than taken as the key.
            options.key = v;
        } else if (arg == "--all") {
            if (!value(v))
                return "--all needs a folder";
            all = true;
            // --all, --model and --film all write the output; the last one given wins, and the
            // checks after the loop reject the combinations.
            options.output = v;
        } else if (arg == "--model") {
            if (!value(v))
                return "--model needs an output file";
            ModelFormat format;
            // The format is read only to reject the name; captureSceneModel and writeSceneModel
            // work it out again from the output.
            if (!modelFormatOf(v, format))
                return "unknown model format '" + v + "': the name must end in .obj, .ply or .stl";
            model = true;
            options.output = v;
        } else if (arg == "--model-scale") {
            if (!value(v))
                return "--model-scale needs a number";
            // Written as !(x > 0) so that zero and negatives fail in one test.
            if (!parseFiniteNumber(v, options.modelScale) || !(options.modelScale > 0) ||
                options.modelScale > 1e6)
                return "malformed scale '" + v +
                       "': expected a number above 0 and at most "
                       "1000000, such as 10";
            options.hasModelScale = true;
        } else if (arg == "--model-size") {
            if (!value(v))
                return "--model-size needs a length in millimetres";
            if (!parseFiniteNumber(v, options.modelSize) || !modelSizeAllowed(options.modelSize))
                return "malformed model size '" + v + "': expected millimetres from " +
                       plainNumber(smallestModelSize) + " to " + plainNumber(largestModelSize) +
                       ", such as " + plainNumber(defaultModelSize);
            options.hasModelSize = true;
        } else if (arg == "--model-up") {
            if (!value(v) || (v != "y" && v != "z"))
                return "--model-up needs y or z";
            // v is "y" or "z" here, so v[0] exists; a modelUp of zero means unset, which lets
            // captureSceneModel pick z for STL and y otherwise.
            options.modelUp = v[0];
        } else if (arg == "--no-panel") {
            options.withPanel = false;
        } else if (arg == "--size") {
            if (!value(v))
                return "--size needs WxH";
            const auto parts = split(v, 'x');
            if (parts.size() != 2 || !parseInt(parts[0], options.width) ||
                !parseInt(parts[1], options.height))
                return "malformed size '" + v + "': expected WxH, such as 800x600";
            if (options.width < 1 || options.height < 1 || options.width > largestSide ||
                options.height > largestSide)
                return "size '" + v + "' out of range: each side 1 to 8192 pixels";
        } else if (arg == "--set") {
            if (!value(v))
                return "--set needs C=V";
            // Without '=' the setting is called "malformed" straight away, so the substr after the
            // '=' is reached only when one was found.
            const size_t eq = v.find('=');
            ControlSetting setting;
            const std::string problem =
                eq == std::string::npos
                    ? "malformed"
                    : parseControl(v.substr(0, eq), setting.control, setting.name);
            // "malformed" is the one word from parseControl that gets the general message; any
            // other word from it, such as the one for a negative number, is passed on as it
            // stands.
            if (problem == "malformed")
                return "malformed setting '" + v +
                       "': expected C=V with C a control's name or number, such as bend=0.5";
            if (!problem.empty())
                return problem;
            // The value stays text here; checkSettings measures it against the scene's own
            // control.
            setting.value = v.substr(eq + 1);
            options.settings.push_back(setting);
        } else if (arg == "--at") {
            if (!value(v))
                return "--at needs a time in milliseconds";
            long long ms;
            // 16 is the earliest time allowed, the same as the default time the usage text gives.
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
                return "turn '" + v + "' out of range: each part at most " + plainNumber(FLT_MAX);
            options.hasTurn = true;
        } else if (arg == "--background") {
            if (!value(v))
                return "--background needs R,G,B";
            const auto parts = split(v, ',');
            bool ok = parts.size() == 3;
            // ok stays in the loop test, so the loop stops at the first part that fails.
            for (size_t c = 0; ok && c < 3; ++c)
                ok = parseInt(parts[c], options.background[c]) && options.background[c] >= 0 &&
                     options.background[c] <= 255;
            if (!ok)
                return "malformed colour '" + v + "': expected R,G,B with each 0 to 255";
            options.hasBackground = true;
        } else if (arg == "--antialias") {
            if (!value(v) || !parseInt(v, options.antialias) || options.antialias < 1 ||
                options.antialias > 4)
                return "--antialias needs a whole number from 1 to 4";
        } else if (arg == "--transparent") {
            options.transparent = true;
        } else if (arg == "--ui-scale") {
            if (!value(v) || !parseFiniteNumber(v, options.uiScale) || options.uiScale < 0.25 ||
                options.uiScale > 16)
                return "--ui-scale needs a number from 0.25 to 16";
            options.hasUiScale = true;
        } else if (arg == "--film") {
            // An empty output would name neither a GIF nor a folder.
            if (!value(v) || v.empty())
                return "--film needs OUT.gif or a folder";
            film = true;
            options.output = v;
        } else if (arg == "--frames" || arg == "--fps" || arg == "--sweep" || arg == "--spin") {
            if (filmOnly.empty())
                filmOnly = arg;
            if (!value(v))
                return arg + " needs a value";
            // Each test applies to its own option only; a --sweep passes all three and is handled
            // below.
            if (arg == "--frames" &&
                (!parseInt(v, options.frames) || options.frames < 2 || options.frames > 1000))
                return "--frames needs a whole number from 2 to 1000";
            if (arg == "--fps" &&
                (!parseFiniteNumber(v, options.fps) || options.fps < 1 || options.fps > 60))
                return "--fps needs a number from 1 to 60";
            if (arg == "--spin" && (!parseFiniteNumber(v, options.spinDegrees) ||
                                    std::fabs(options.spinDegrees) > 3600))
                return "--spin needs degrees from -3600 to 3600";
            if (arg == "--sweep") {
                const size_t eq = v.find('=');
                // "bend=0:1" gives the ends "0" and "1", "bend=0:1:2" three ends (rejected); empty
                // ends pass here and are left to checkSweeps.
                const auto ends = split(eq == std::string::npos ? "" : v.substr(eq + 1), ':');
                ControlSweep sweep;
                if (eq == std::string::npos ||
                    !parseControl(v.substr(0, eq), sweep.control, sweep.name).empty() ||
                    ends.size() != 2)
                    return "malformed sweep '" + v +
                           "': expected C=A:B with C a control's name or number, such as "
                           "bend=0:1";
                // Controls are compared by both number and name, so one control given once by name
                // and once by number is not caught here; resolveControlNames checks again once
                // names have their numbers.
                for (const ControlSweep& earlier : options.sweeps)
                    if (earlier.control == sweep.control && earlier.name == sweep.name)
                        return "control " + called(sweep.control, sweep.name) + " is swept twice";
                sweep.from = ends[0];
                sweep.to = ends[1];
                options.sweeps.push_back(sweep);
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            return "unknown option '" + arg + "'";
        } else {
            positional.push_back(arg);
        }
    }

    // These checks run only after every argument has been read, so the order in which options are
    // given does not matter.
    if (options.transparent && options.hasBackground)
        return "--transparent and --background cannot be used together";
    // As with sweeps, the same control given by name in one and by number in the other passes this
    // test.
    for (const ControlSweep& sweep : options.sweeps)
        for (const ControlSetting& setting : options.settings)
            if (setting.control == sweep.control && setting.name == sweep.name)
                return "control " + called(sweep.control, sweep.name) + " is both set and swept";
    // --list-controls is checked first, and the film-only options, sweeps included, count against
    // it through filmOnly.
    if (listControls) {
        if (all || list || film || model || !positional.empty() || !options.settings.empty() ||
            !filmOnly.empty())
            return "--list-controls takes one scene key and no other arguments";
        options.mode = SnapshotOptions::ListControls;
        return "";
    }
    // Reached only when no --list-controls was given, so here filmOnly always means a film option
    // without --film.
    if (!film && !filmOnly.empty())
        return filmOnly + " belongs to a film: use it with --film";
    if (film) {
        if (model)
            return "--model writes a model and cannot be used with --film";
        if (all || list)
            return "--film makes one film and cannot be used with --all or --list";
        if (positional.size() != 1)
            return "expected a scene key after the options of a film";
        // Case makes no difference, so "OUT.PNG" is refused too.
        if (endsWith(options.output, ".png"))
            return "a film goes to OUT.gif or a folder, not to '" + options.output + "'";
        // writeFilmGif writes each frame's delay as lround(100 / fps) hundredths of a second, so
        // 50 frames a second gives a delay of 2.
        if (filmIsGif(options.output) && options.fps > 50)
            return "a GIF shows at most 50 frames a second";
        options.mode = SnapshotOptions::Film;
        options.key = positional[0];
        return "";
    }
    // A film has already returned, so --film with --list has been given its own message above.
    if (list) {
        if (all || model || !positional.empty())
            return "--list takes no other arguments";
        options.mode = SnapshotOptions::List;
        return "";
    }
    // --model with --film was refused in the film branch, so only --all is left to check here.
    if (model) {
        if (all)
            return "--model writes one exhibit and cannot be used with --all";
        if (options.hasModelSize && options.hasModelScale)
            return "--model-size and --model-scale cannot be used together: the one sets the "
                   "size, the other the scale";
        if (positional.size() != 1)
            return "--model OUT takes one scene key";
        options.mode = SnapshotOptions::Model;
        options.key = positional[0];
        return "";
    }
    // Only reached without --model, so any model option still set is given by mistake.
    if (options.hasModelScale)
        return "--model-scale applies only with --model";
    if (options.hasModelSize)
        return "--model-size applies only with --model";
    if (options.modelUp)
        return "--model-up applies only with --model";
    // The settings name one scene's controls; there is no such test for sweeps, since the
    // film-only options were refused above without --film.
    if (all) {
        if (!positional.empty())
            return "--all takes a folder and no scene key";
        if (!options.settings.empty())
            return "--set names one scene's controls and cannot be used with --all";
        options.mode = SnapshotOptions::All;
        return "";
    }
    // Nothing here checks the output's ending; the plain form takes the first word as the key and
    // the second as the output.
    if (positional.size() != 2)
        return "expected a scene key and an output file";
    options.mode = SnapshotOptions::One;
    options.key = positional[0];
    options.output = positional[1];
    return "";
}
