// Parsing of the catalogue's options: its command line, and the web page's address.
#include "shell/catalogue_options.h"

#include <algorithm>

#include "core/number_parsing.h"

namespace {

// Upper bound of parseSeconds, shared by --idle-reset and --tour: 86400 seconds is 24 hours,
// matching the "1 to 86400" that catalogueUsage and the error messages print.
const double longestSeconds = 86400.0; // a day; anything longer is surely a typing slip

// Joins with ", " between entries and none before the first: {"a", "b", "c"} gives "a, b, c"; an
// empty list gives "".
std::string joined(const std::vector<std::string>& keys) {
    std::string out;
    for (const std::string& key : keys)
        out += (out.empty() ? "" : ", ") + key;
    return out;
}

// Exact, case-sensitive linear search; used both against the known exhibit keys and against the
// parsed --scenes playlist.
bool known(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// A number of seconds from 1 to a day; fractions allowed.
bool parseSeconds(const std::string& text, double& out) {
    // Accepts fractions such as "1.5" and rejects "0.5" or "90000". On a range failure `out`
    // already holds the rejected number, because parseFiniteNumber writes into it before the range
    // test.
    return parseFiniteNumber(text, out) && out >= 1.0 && out <= longestSeconds;
}

} // namespace

// One literal built from adjacent string pieces, so the returned pointer has static storage. The
// ranges it prints (1 to 240, 1 to 6, 1 to 86400) are the ones parseCatalogueOptions enforces.
const char* catalogueUsage() {
    return "usage: diroraziv-catalogue [options]\n"
           "       diroraziv-catalogue --help | --version\n"
           "Shows the exhibits one at a time in a window; with no options, all of them in\n"
           "teaching order.\n"
           "options:\n"
           "  --scenes KEY[,KEY...]  the playlist: these exhibits in this order\n"
           "  --start KEY            the exhibit shown first\n"
           "  --fullscreen           the window fills the screen\n"
           "  --ui-scale F           the controls are drawn and respond F times larger\n"
           "                         (F from 1 to 6), for large and touch screens; the panel\n"
           "                         keeps its corners. Full screen and the kiosk follow the\n"
           "                         screen unless this is given: the smaller of width/800\n"
           "                         and height/600\n"
           "  --titles               the exhibit's title at the top of the window (the\n"
           "                         kiosk's default)\n"
           "  --no-titles            no title, in the kiosk too\n"
           "  --max-fps N            at most N frames a second (1 to 240, default 60); while\n"
           "                         nothing moves, a frame is drawn only on a change\n"
           "  --kiosk                full screen; Escape, F1, F2 and F3 no longer quit;\n"
           "                         staff quit with Ctrl+Alt+Q (status 0)\n"
           "  --idle-reset SECONDS   after this long with no input, every exhibit returns to\n"
           "                         its start and the first exhibit of the playlist shows\n"
           "  --tour SECONDS         attract mode while idle: every SECONDS the next exhibit\n"
           "                         comes up and its main control plays by itself; the first\n"
           "                         touch or key ends the tour\n"
           "  --hide-cursor          no pointer drawn, for touch screens\n"
           "  --high-contrast        the controls, the list and the title in colours of\n"
           "                         higher contrast (the exhibits' pictures are unchanged)\n"
           "  --motion full|reduced  reduced: no tour starts by itself and a flicked spin\n"
           "                         stops on release; full: both as usual even where the\n"
           "                         browser asks for reduced motion (default: as the\n"
           "                         system asks)\n"
           "  --check-gl             report GL errors after every frame on standard error\n"
           "  --help                 this text\n"
           "  --version              the version of Diroraziv\n"
           "SECONDS may have a fraction and lie from 1 to 86400.\n"
           "keys: Right, Page Down and Left, Page Up step through the exhibits; S shows the\n"
           "background colour selector; I shows the exhibit's description; Space pauses and\n"
           "resumes everything that moves by itself; ? shows the keys; Escape and F1 to F3\n"
           "quit (not in the kiosk).\n";
}

// Walks the arguments once and stops at the first problem, returning its message; fields set
// before that point stay set in `options`. Options that take a value consume the next argument, so
// values never reach the duplicate check.
std::string parseCatalogueOptions(const std::vector<std::string>& args,
                                  const std::vector<std::string>& knownKeys,
                                  CatalogueOptions& options) {
    // Each option exactly as spelled: "--help" and "-h" are different strings, so giving both is
    // not caught as a repeat.
    std::vector<std::string> seen;
    bool sawScenes = false, sawStart = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A bare word, or a lone "-", is rejected: the catalogue takes no positional arguments.
        if (arg.size() < 2 || arg[0] != '-')
            return "unexpected argument '" + arg + "': the catalogue takes only options";
        if (std::find(seen.begin(), seen.end(), arg) != seen.end())
            return arg + " is given twice";
        seen.push_back(arg);
        std::string v;
        // The option's value, the next argument; false when there is none.
        auto value = [&]() {
            if (i + 1 >= args.size())
                return false;
            v = args[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--kiosk") {
            options.kiosk = true;
        } else if (arg == "--hide-cursor") {
            options.hideCursor = true;
        } else if (arg == "--high-contrast") {
            options.highContrast = true;
        } else if (arg == "--titles" || arg == "--no-titles") {
            // `titles` starts at -1, so a second title option of either spelling meets a value of
            // 0 or 1 here. The same spelling twice is already stopped by the duplicate check.
            if (options.titles >= 0)
                return "--titles and --no-titles cannot be used together";
            options.titles = arg == "--titles" ? 1 : 0;
        } else if (arg == "--max-fps") {
            long long fps;
            if (!value())
                return "--max-fps needs a whole number from 1 to 240";
            // Bounds are inclusive: "1" and "240" pass, "0", "241" and "60.5" fail.
            if (!parseWholeNumber(v, 1, 240, fps))
                return "--max-fps '" + v + "' is not a whole number from 1 to 240";
            options.maxFps = int(fps);
        } else if (arg == "--motion") {
            if (!value())
                return "--motion needs full or reduced";
            if (v != "full" && v != "reduced")
                return "--motion '" + v + "' is not full or reduced";
            options.motion = v == "full" ? MotionChoice::Full : MotionChoice::Reduced;
        } else if (arg == "--check-gl") {
            options.checkGl = true;
        } else if (arg == "--scenes") {
            if (!value())
                return "--scenes needs KEY[,KEY...]; the keys are: " + joined(knownKeys);
            // The list is rebuilt from scratch. Keys may repeat ("a,a" gives two entries).
            options.scenes.clear();
            size_t from = 0;
            // Splits on commas. For "a,b": from=0 finds comma 1, key "a"; from=2 finds npos, and
            // substr(2, npos-2) is clamped to the rest, "b", then the loop ends. "a," or ",a"
            // yields an empty key and fails.
            for (;;) {
                const size_t comma = v.find(',', from);
                const std::string key = v.substr(from, comma - from);
                if (key.empty())
                    return "--scenes '" + v +
                           "' has an empty key; the keys are: " + joined(knownKeys);
                if (!known(knownKeys, key))
                    return "unknown exhibit key '" + key + "'; the keys are: " + joined(knownKeys);
                options.scenes.push_back(key);
                if (comma == std::string::npos)
                    break;
                from = comma + 1;
            }
            // Recorded so the --start/--scenes cross-check after the loop works whichever of the
            // two comes first.
            sawScenes = true;
        } else if (arg == "--start") {
            if (!value())
                return "--start needs KEY; the keys are: " + joined(knownKeys);
            if (!known(knownKeys, v))
                return "unknown exhibit key '" + v + "'; the keys are: " + joined(knownKeys);
            options.start = v;
            sawStart = true;
        } else if (arg == "--ui-scale") {
            if (!value())
                return "--ui-scale needs a factor from 1 to 6";
            // Parses straight into options.uiScale, then range-checks it against 1 and
            // largestUiScale (6), so "6" passes and "6.5" fails.
            if (!parseFiniteNumber(v, options.uiScale) || options.uiScale < 1.0 ||
                options.uiScale > largestUiScale)
                return "--ui-scale '" + v + "' is not a factor from 1 to 6";
            options.hasUiScale = true;
        } else if (arg == "--idle-reset" || arg == "--tour") {
            // Both options share the parsing below through this reference to their own field.
            double& seconds = arg == "--tour" ? options.tourSeconds : options.idleResetSeconds;
            if (!value())
                return arg + " needs SECONDS, from 1 to 86400";
            if (!parseSeconds(v, seconds))
                return arg + " '" + v + "' is not a number of seconds from 1 to 86400";
        } else {
            return "unknown option '" + arg + "' (see --help)";
        }
    }
    // Runs only when both were given. A --start without --scenes has already been checked against
    // every known key. "--start b --scenes a,c" fails here even though b is a known key.
    if (sawStart && sawScenes && !known(options.scenes, options.start))
        return "--start '" + options.start + "' is not in the --scenes playlist (" +
               joined(options.scenes) + ")";
    // The empty string is the success signal the header promises.
    return "";
}

// Worked examples: 1920x1080 gives min(2.4, 1.8) = 1.8; 640x480 gives 0.8, clamped up to 1;
// 8000x6000 gives 10, clamped down to 6. A zero or negative size clamps to 1.
double uiScaleForScreen(int width, int height) {
    const double fit = std::min(width / 800.0, height / 600.0);
    return std::clamp(fit, 1.0, largestUiScale);
}

std::vector<std::string> playlistKeys(const CatalogueOptions& options,
                                      const std::vector<std::string>& knownKeys) {
    // Returns a copy; an empty --scenes list falls back to every known key in the order given.
    return options.scenes.empty() ? knownKeys : options.scenes;
}
