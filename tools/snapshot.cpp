// The snapshot renderer: checks its input, draws scenes offscreen in a hidden toolkit window
// and writes PNG files.
#include "tools/snapshot.h"

#include <GL/freeglut.h>
#include <X11/Xlib.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/button.h"
#include "app/elapsed_time.h"
#include "app/event_dispatch.h"
#include "app/scene.h"
#include "app/scene_registry.h"
#include "geom/trackball.h"
#include "tools/atomic_output.h"
#include "tools/catalogue.h"
#include "tools/png_file.h"
#include "tools/program_info.h"
#include "ui/choice_row.h"
#include "ui/dial.h"
#include "ui/slider.h"

namespace {

// The panel begins with this many widgets that every scene has. Control numbers on the command
// line count from the first widget after them, so control 0 is widgets[5].
const size_t standardWidgets = 5;
// The upper bound on a button setting; applySettings turns the setting into that many calls of
// activate.
const int mostPresses = 10000;

// Accepts only a finite decimal with no fractional part inside [lowest, highest]. "2" and "2.0"
// give 2, while "2.5" is refused. Because parseFiniteNumber allows an exponent, "1e1" gives 10.
bool parseWhole(const std::string& text, int lowest, int highest, int& out) {
    double v;
    if (!parseFiniteNumber(text, v) || v != std::floor(v) || v < lowest || v > highest)
        return false;
    out = int(v);
    return true;
}

Widget* control(Scene& scene, int number) {
    auto& widgets = scene.panel()->widgets;
    const size_t index = standardWidgets + size_t(number);
    // The sign is tested before the index is used, so a negative number gives nullptr, as does any
    // number past the end of the panel.
    return number >= 0 && index < widgets.size() ? widgets[index].get() : nullptr;
}

// Checks one setting by the widget's type without changing anything. A slider needs a number in
// its range, a dial any finite number, a choice row a whole index below choiceCount, and a button
// a whole press count up to mostPresses. Any other widget is refused.
std::string checkOne(Scene& scene, const ControlSetting& setting) {
    const std::string name = "control " + std::to_string(setting.control) + " of " + scene.key();
    Widget* widget = control(scene, setting.control);
    if (!widget) {
        // Counts the scene's own controls so the message can use the singular when there is
        // exactly one.
        const size_t own = scene.panel()->widgets.size() - standardWidgets;
        return scene.key() + " has no control " + std::to_string(setting.control) + " (it has " +
               std::to_string(own) + (own == 1 ? " control)" : " controls)");
    }
    double number;
    int whole;
    if (auto* slider = dynamic_cast<Slider*>(widget)) {
        if (!parseFiniteNumber(setting.value, number) || number < slider->minimum ||
            number > slider->maximum)
            return name + " is a slider: '" + setting.value + "' is not a number from " +
                   std::to_string(slider->minimum) + " to " + std::to_string(slider->maximum);
    } else if (dynamic_cast<Dial*>(widget)) {
        if (!parseFiniteNumber(setting.value, number))
            return name + " is a dial: '" + setting.value + "' is not an angle in radians";
    } else if (auto* row = dynamic_cast<ChoiceRow*>(widget)) {
        if (!parseWhole(setting.value, 0, row->choiceCount - 1, whole))
            return name + " is a choice row: '" + setting.value + "' is not a choice from 0 to " +
                   std::to_string(row->choiceCount - 1);
    } else if (dynamic_cast<Button*>(widget)) {
        if (!parseWhole(setting.value, 0, mostPresses, whole))
            return name + " is a button: '" + setting.value +
                   "' is not a number of presses from 0 to " + std::to_string(mostPresses);
    } else {
        return name + " cannot be set";
    }
    return "";
}


// Joins every registered key with ", " in the registry's iteration order, for the unknown-key
// message.
std::string registeredKeys() {
    std::string keys;
    for (const auto& entry : SceneRegistry::instance().scenesByKey)
        keys += (keys.empty() ? "" : ", ") + entry.first;
    return keys;
}

// Shows the scene as the catalogue would: its arrows and list as on the catalogue's playlist.
void makeCurrent(Scene& scene) {
    SceneRegistry& registry = SceneRegistry::instance();
    // The scene is found by pointer. If it is not in the registry, currentIndex keeps its previous
    // value.
    for (int i = 0; i < registry.count(); ++i)
        if (registry.at(i) == &scene)
            registry.currentIndex = i;
}

// Prints to standard error with the program's prefix and passes the status back, so callers can
// write return fail(...).
int fail(int status, const std::string& message) {
    std::fprintf(stderr, "diroraziv-snap: %s\n", message.c_str());
    return status;
}

} // namespace

std::string checkSettings(Scene& scene, const std::vector<ControlSetting>& settings) {
    // Settings are checked in order and the first misfit stops the check, so the message names the
    // earliest bad setting.
    for (const ControlSetting& setting : settings) {
        const std::string problem = checkOne(scene, setting);
        if (!problem.empty())
            return problem;
    }
    return "";
}

// Each value is read again with strtod, which only gives the checked number because checkSettings
// already accepted the text. A choice row's whole value is truncated to int, and widgets of other
// types are skipped. A button setting of 3 calls activate three times.
void applySettings(Scene& scene, const std::vector<ControlSetting>& settings) {
    for (const ControlSetting& setting : settings) {
        Widget* widget = control(scene, setting.control);
        if (auto* slider = dynamic_cast<Slider*>(widget)) {
            slider->value = std::strtod(setting.value.c_str(), nullptr);
        } else if (auto* dial = dynamic_cast<Dial*>(widget)) {
            dial->setAngle(std::strtod(setting.value.c_str(), nullptr));
        } else if (auto* row = dynamic_cast<ChoiceRow*>(widget)) {
            row->setSelectedChoice(int(std::strtod(setting.value.c_str(), nullptr)));
        } else if (auto* button = dynamic_cast<Button*>(widget)) {
            const int presses = int(std::strtod(setting.value.c_str(), nullptr));
            for (int i = 0; i < presses; ++i)
                button->activate();
        }
    }
}

std::vector<unsigned char> renderSnapshot(Scene& scene, const SnapshotOptions& options) {
    const int w = options.width, h = options.height;
    auto* trackball = dynamic_cast<Trackball*>(scene.defaultInteractor());
    // The trackball and the clear colour are saved here and restored after the pixels are read, so
    // one snapshot leaves the scene as it found it for the next. Without a trackball, the
    // default-constructed copy is never used.
    const Trackball savedTrackball = trackball ? *trackball : Trackball();
    const int savedColour[3] = {ClearColour[0], ClearColour[1], ClearColour[2]};
    if (options.hasBackground)
        std::copy(options.background, options.background + 3, ClearColour);
    if (trackball && options.hasTurn)
        trackball->rotateBy(options.turnX, options.turnY);

    // Anything that reads the registry's current index, such as the navigation arrows, must see
    // this scene before drawing. The viewport, reshape and panel resize all take the snapshot's
    // size before any frame is drawn.
    makeCurrent(scene);
    ViewportSize = {w, h};
    glViewport(0, 0, w, h);
    scene.reshape(w, h);
    scene.setupGL();
    scene.panel()->resize(w, h);

    // Two frames, so that whatever measures time between frames has a previous reading.
    if (options.hasTime)
        driveElapsedTime(options.timeMs - 16);
    // With --at 1000, the first frame reads 984 ms and the second 1000 ms. Parsing requires --at
    // to be at least 16, so the first reading is never negative.
    drawFrame(scene, options.withPanel);
    if (options.hasTime)
        driveElapsedTime(options.timeMs);
    drawFrame(scene, options.withPanel);
    releaseElapsedTime();

    // Three bytes a pixel: 800×600 takes 1,440,000 bytes.
    std::vector<unsigned char> bottomUp(size_t(w) * size_t(h) * 3);
    // Waits for both frames to finish before their pixels are read.
    glFinish();
    // Packs rows tightly. At width 801 a row is 2403 bytes, which the default alignment of 4 would
    // pad to 2404, and the buffer holds no padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<unsigned char> rgb(bottomUp.size());
    const size_t row = size_t(w) * 3;
    // GL returns the bottom row first, so output row y takes buffer row h-1-y; with h 600, row 0
    // comes from row 599.
    for (int y = 0; y < h; ++y)
        std::copy_n(&bottomUp[size_t(h - 1 - y) * row], row, &rgb[size_t(y) * row]);

    if (trackball)
        *trackball = savedTrackball;
    std::copy(savedColour, savedColour + 3, ClearColour);
    return rgb;
}

// Works in this order: info requests, parsing, listing, choosing scenes and paths, checking every
// output, opening the display, making the folder, creating the toolkit window, then drawing and
// writing each scene in turn.
int runSnapshot(int argc, char** argv) {
    // argv[0] is the program name and is left out of args.
    std::vector<std::string> args(argv + 1, argv + argc);
    if (answerInfoRequest(args, "diroraziv-snap", snapshotUsage()))
        return 0;
    SnapshotOptions options;
    const std::string problem = parseSnapshotOptions(args, options);
    if (!problem.empty()) {
        std::fprintf(stderr, "diroraziv-snap: %s\n%s", problem.c_str(), snapshotUsage());
        return 2;
    }
    SceneRegistry& registry = SceneRegistry::instance();
    // Listing writes key and title separated by a tab, and needs no display.
    if (options.mode == SnapshotOptions::List) {
        for (const auto& entry : registry.scenesByKey)
            std::printf("%s\t%s\n", entry.first.c_str(), entry.second->title().c_str());
        return 0;
    }

    std::vector<Scene*> scenes;
    std::vector<std::string> paths;
    // The key lookup and the settings check both come before any display is opened, so bad input
    // exits with 2 and no window.
    if (options.mode == SnapshotOptions::One) {
        auto found = registry.scenesByKey.find(options.key);
        if (found == registry.scenesByKey.end())
            return fail(2, "unknown scene key '" + options.key + "'; the keys are: " +
                               registeredKeys());
        const std::string unfit = checkSettings(*found->second, options.settings);
        if (!unfit.empty())
            return fail(2, unfit);
        scenes.push_back(found->second);
        paths.push_back(options.output);
    } else {
        // One path per registered key, DIR/KEY.png, in the registry's iteration order.
        for (const auto& entry : registry.scenesByKey) {
            scenes.push_back(entry.second);
            paths.push_back(options.output + "/" + entry.first + ".png");
        }
    }
    // Every output is looked at before anything is drawn or made.
    for (const std::string& path : paths) {
        const std::string refused = checkOutputTarget(path);
        if (!refused.empty())
            return fail(1, refused);
    }

    // This connection stays open until the toolkit's window exists: a server that resets
    // when its last client leaves would otherwise reset between this check and the
    // toolkit's own connection, and drop that one.
    Display* display = XOpenDisplay(nullptr);
    // Without a display the run ends with status 1 before anything is made on disk.
    if (!display)
        return fail(1, "no X display to draw on (set DISPLAY, or run under a virtual X server "
                       "such as Xvfb)");
    // The folder is made only once a display is known, so a missing display leaves no folder
    // behind. The check connection is closed on this early exit too.
    if (options.mode == SnapshotOptions::All) {
        const std::string problem = makeOutputFolder(options.output);
        if (!problem.empty()) {
            XCloseDisplay(display);
            return fail(1, problem);
        }
    }
    // Only the program name reaches glutInit, so the snapshot options are never read as toolkit
    // options.
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    glutInit(&toolkitArgc, toolkitArgv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(options.width, options.height);
    glutCreateWindow("Diroraziv snapshot");
    glutDisplayFunc([] {});
    // Runs a fixed number of rounds of toolkit events for the new window before the check
    // connection closes.
    for (int i = 0; i < 10; ++i)
        glutMainLoopEvent();
    XCloseDisplay(display);
    buildCataloguePlaylist();

    // Settings are applied just before each scene is drawn; in --all mode the list is empty,
    // because parsing refuses --set with --all. The first failed write ends the run with status 1,
    // and files already written stay.
    for (size_t i = 0; i < scenes.size(); ++i) {
        Scene* scene = scenes[i];
        applySettings(*scene, options.settings);
        const auto rgb = renderSnapshot(*scene, options);
        const std::string error = writePngFile(paths[i], options.width, options.height, rgb);
        if (!error.empty())
            return fail(1, error);
    }
    return 0;
}
