// The snapshot renderer: checks its input, draws scenes off screen and writes PNG files, or
// films as GIF files or folders of frames.
#include "programs/snap/snapshot.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "core/elapsed_time.h"
#include "core/number_parsing.h"
#include "draw/trackball.h"
#include "output/atomic_output.h"
#include "output/gif_writer.h"
#include "output/model_writers.h"
#include "output/png_file.h"
#include "output/progress_bar.h"
#include "output/supersampler.h"
#include "programs/common/offscreen_target.h"
#include "programs/common/program_info.h"
#include "programs/snap/snapshot_surface.h"
#include "roster/roster.h"
#include "stage/frame.h"
#include "stage/scene.h"
#include "stage/scene_registry.h"
#include "widgets/adjustable.h"

namespace {

bool parseWhole(const std::string& text, double lowest, double highest, int& out) {
    double v;
    if (!parseFiniteNumber(text, v) || v != std::floor(v) || v < lowest || v > highest)
        return false;
    out = int(v);
    return true;
}

size_t ownControlCount(Scene& scene) {
    return scene.panel()->ownControls().size();
}

// Own control `number`, or null when there is none or it holds no setting.
Adjustable* control(Scene& scene, int number) {
    const auto own = scene.panel()->ownControls();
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
    const std::string name =
        "control " + (setting.name.empty() ? std::to_string(setting.control) : setting.name) +
        " of " + scene.key();
    const size_t own = ownControlCount(scene);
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
        if (!parseFiniteNumber(setting.value, number))
            return name + " is a dial: '" + setting.value + "' is not an angle in radians";
        break;
    case Adjustable::RowKind:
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
    return "";
}

// The own control called `name`'s number, or -1.
int numberOf(Scene& scene, const std::string& name) {
    const auto own = scene.panel()->ownControls();
    for (size_t i = 0; i < own.size(); ++i)
        if (own[i] && own[i]->name == name)
            return int(i);
    return -1;
}

std::string registeredKeys() {
    std::string keys;
    for (const auto& entry : SceneRegistry::instance().scenesByKey)
        keys += (keys.empty() ? "" : ", ") + entry.first;
    return keys;
}

// Shows the scene as the catalogue would: its arrows and list as on the catalogue's playlist.
void makeCurrent(Scene& scene) {
    SceneRegistry& registry = SceneRegistry::instance();
    for (int i = 0; i < registry.count(); ++i)
        if (registry.at(i) == &scene)
            registry.select(i);
}

// The name messages begin with: the program's, whichever GL it draws with.
const char* programName = "diroraziv-snap";

int fail(int status, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", programName, message.c_str());
    return status;
}

} // namespace

std::string resolveControlNames(Scene& scene, std::vector<ControlSetting>& settings,
                                std::vector<ControlSweep>& sweeps) {
    auto resolve = [&scene](const std::string& name, int& number) {
        if (name.empty())
            return std::string();
        number = numberOf(scene, name);
        return number >= 0
                   ? std::string()
                   : scene.key() + " has no control named '" + name + "'; " + namesOf(scene);
    };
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
        for (const ControlSetting& setting : settings)
            if (setting.control == sweeps[i].control)
                return "control " + std::to_string(sweeps[i].control) + " of " + scene.key() +
                       " is both set and swept";
    }
    return "";
}

std::string checkSettings(Scene& scene, const std::vector<ControlSetting>& settings) {
    for (const ControlSetting& setting : settings) {
        const std::string problem = checkOne(scene, setting);
        if (!problem.empty())
            return problem;
    }
    return "";
}

void applySettings(Scene& scene, const std::vector<ControlSetting>& settings) {
    for (const ControlSetting& setting : settings) {
        Adjustable* adjustable = control(scene, setting.control);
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
        const std::string problem = checkSettings(scene, {{sweep.control, sweep.from, sweep.name},
                                                          {sweep.control, sweep.to, sweep.name}});
        if (!problem.empty())
            return problem;
    }
    return "";
}

void applySweeps(Scene& scene, const std::vector<ControlSweep>& sweeps, double fraction) {
    for (const ControlSweep& sweep : sweeps) {
        const double a = std::strtod(sweep.from.c_str(), nullptr);
        const double b = std::strtod(sweep.to.c_str(), nullptr);
        // Exactly a at the start and b at the end.
        const double value = (1 - fraction) * a + fraction * b;
        Adjustable* adjustable = control(scene, sweep.control);
        if (adjustable && adjustable->kind() != Adjustable::ButtonKind)
            adjustable->adjust(value);
    }
}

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
    size_t width = 0;
    for (Adjustable* control : own)
        if (control)
            width = std::max(width, control->name.size());
    std::string list;
    for (size_t i = 0; i < own.size(); ++i) {
        if (!own[i])
            continue;
        char line[256];
        std::snprintf(line, sizeof line, "%zu  %-*s  %-6s  %s\n", i, int(width),
                      own[i]->name.c_str(), kindName(own[i]->kind()),
                      controlRange(*own[i]).c_str());
        list += line;
    }
    return list;
}

Picture renderPicture(Scene& scene, const SnapshotOptions& options, OffscreenTarget& target,
                      const FrameState& frame) {
    const int n = options.antialias;
    const int w = options.width * n, h = options.height * n;
    auto* trackball = dynamic_cast<Trackball*>(scene.defaultInteractor());
    const Trackball savedTrackball = trackball ? *trackball : Trackball();
    const int savedColour[3] = {ClearColour[0], ClearColour[1], ClearColour[2]};
    const double savedUiScale = scene.panel()->uiScale;
    if (options.hasBackground)
        std::copy(options.background, options.background + 3, ClearColour);
    if (trackball && options.hasTurn)
        trackball->rotateBy(options.turnX, options.turnY);
    if (trackball && frame.spinDegrees != 0)
        trackball->rotateBy(frame.spinDegrees, 0);

    makeCurrent(scene);
    scene.reshape(w, h);
    scene.setupGL();
    const double proportion = defaultUiScale(options.width, options.height);
    scene.panel()->uiScale = (options.hasUiScale ? options.uiScale : proportion) * n;
    scene.panel()->resize(w, h);
    target.bind();
    // Lines keep their weight against the picture, as the window shows them.
    glPushAttrib(GL_LINE_BIT);
    glLineWidth(GLfloat(std::max(1.0, proportion * n)));

    const int tw = target.tileWidth(), th = target.tileHeight();
    // A second draw, so that whatever measures time between frames has a previous reading.
    if (frame.warmUp) {
        if (frame.hasTime)
            driveElapsedTime(frame.timeMs - 16);
        glViewport(0, 0, std::min(w, tw), std::min(h, th));
        drawFrame(scene, w, h, options.withPanel);
    }
    if (frame.hasTime)
        driveElapsedTime(frame.timeMs);

    Picture picture(options.width, options.height, options.transparent ? 4 : 3);
    std::vector<unsigned char> pixels;
    for (int y0 = 0; y0 < h; y0 += th) {
        for (int x0 = 0; x0 < w; x0 += tw) {
            const int cw = std::min(tw, w - x0), ch = std::min(th, h - y0);
            glViewport(0, 0, cw, ch);
            // Maps this part of the whole picture's clip space onto the viewport.
            const double tile[16] = {double(w) / cw,
                                     0,
                                     0,
                                     0,
                                     0,
                                     double(h) / ch,
                                     0,
                                     0,
                                     0,
                                     0,
                                     1,
                                     0,
                                     double(w - 2 * x0 - cw) / cw,
                                     double(h - 2 * y0 - ch) / ch,
                                     0,
                                     1};
            const bool whole = cw == w && ch == h;
            Picture parts[2];
            for (int pass = 0; pass < (options.transparent ? 2 : 1); ++pass) {
                if (options.transparent)
                    std::fill(ClearColour, ClearColour + 3, pass == 0 ? 0 : 255);
                drawFrame(scene, w, h, options.withPanel, whole ? nullptr : tile);
                target.read(cw, ch, pixels);
                parts[pass] = averageBlocks(pixels.data(), cw, ch, n);
            }
            placePicture(options.transparent ? matteFromBackgrounds(parts[0], parts[1]) : parts[0],
                         picture, x0 / n, (h - y0 - ch) / n);
        }
    }
    releaseElapsedTime();
    glPopAttrib();

    if (trackball)
        *trackball = savedTrackball;
    std::copy(savedColour, savedColour + 3, ClearColour);
    scene.panel()->uiScale = savedUiScale;
    return picture;
}

ModelCapture captureSceneModel(Scene& scene, const SnapshotOptions& options) {
    makeCurrent(scene);
    glViewport(0, 0, options.width, options.height);
    scene.reshape(options.width, options.height);
    scene.setupGL();
    scene.panel()->resize(options.width, options.height);

    // A frame before, as for a picture, then the scene advanced to the capture's time; the
    // capture draws it twice, and drawing moves nothing, so both drawings agree.
    const int time = options.hasTime ? options.timeMs : elapsedTimeMs();
    driveElapsedTime(time - 16);
    drawFrame(scene, options.width, options.height, false);
    driveElapsedTime(time);
    scene.advance();
    FrameContext context;
    context.modelCoordinates = true;
    ModelCapture capture = captureModel([&scene, &context] { scene.drawWith(context); });
    releaseElapsedTime();
    scaleModel(capture.mesh, options.modelScale);
    ModelFormat format = ModelFormat::Obj;
    modelFormatOf(options.output, format);
    const char up = options.modelUp ? options.modelUp : format == ModelFormat::Stl ? 'z' : 'y';
    if (up == 'z')
        layOnBuildPlate(capture.mesh);
    return capture;
}

namespace {

// The tile side forced by DIRORAZIV_SNAP_TILE: 0 when unset, -1 when malformed.
int forcedTileSide() {
    const char* text = std::getenv("DIRORAZIV_SNAP_TILE");
    if (!text || !*text)
        return 0;
    char* end = nullptr;
    const long side = std::strtol(text, &end, 10);
    return *end == '\0' && side >= 16 && side <= 8192 ? int(side) : -1;
}

std::string frameName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%04d.png", number);
    return name;
}

bool isTerminal(FILE* stream) {
    return isatty(fileno(stream)) == 1;
}

// Renders the film's frames in order and hands each to `take`, which returns an error or "".
std::string renderFilm(Scene& scene, const SnapshotOptions& options, OffscreenTarget& target,
                       const std::function<std::string(const Picture&, int)>& take) {
    ProgressBar bar(stderr, isTerminal(stderr), options.frames, "frames");
    for (int k = 0; k < options.frames; ++k) {
        FrameState frame;
        frame.warmUp = k == 0;
        frame.hasTime = true;
        frame.timeMs = options.timeMs + int(std::lround(k * 1000.0 / options.fps));
        frame.spinDegrees = options.spinDegrees * k / options.frames;
        applySweeps(scene, options.sweeps, double(k) / (options.frames - 1));
        const std::string error = take(renderPicture(scene, options, target, frame), k);
        if (!error.empty())
            return error;
        bar.show(k + 1);
    }
    return "";
}

// Writes the film as numbered PNG frames in a folder, made if missing. On failure the frames
// written so far, and the folder if this run made it, are removed.
int writeFilmFolder(Scene& scene, const SnapshotOptions& options, OffscreenTarget& target) {
    const std::string& folder = options.output;
    struct stat info;
    bool made = false;
    if (stat(folder.c_str(), &info) == 0) {
        if (!S_ISDIR(info.st_mode))
            return fail(1, "cannot write the film to " + folder + ": not a folder");
    } else if (mkdir(folder.c_str(), 0755) != 0) {
        return fail(1, "cannot create folder " + folder + ": " + std::strerror(errno));
    } else {
        made = true;
    }
    int written = 0;
    const std::string error =
        renderFilm(scene, options, target, [&](const Picture& picture, int k) {
            const std::string problem =
                writePngFile(folder + frameName(k + 1), picture.width, picture.height,
                             picture.pixels, picture.channels);
            written += problem.empty();
            return problem;
        });
    if (!error.empty()) {
        for (int k = 1; k <= written; ++k)
            unlink((folder + frameName(k)).c_str());
        if (made)
            rmdir(folder.c_str());
        return fail(1, error);
    }
    // Frames beyond the end left by a longer film would be taken as part of this one.
    for (int k = options.frames + 1; unlink((folder + frameName(k)).c_str()) == 0; ++k) {
    }
    return 0;
}

int writeFilmGif(Scene& scene, const SnapshotOptions& options, OffscreenTarget& target) {
    const std::string error = writeFileAtomically(options.output, [&](FILE* file) {
        GifWriter gif(file, options.width, options.height, int(std::lround(100 / options.fps)));
        const std::string problem =
            renderFilm(scene, options, target,
                       [&](const Picture& picture, int) { return gif.addFrame(picture); });
        return problem.empty() ? gif.finish() : problem;
    });
    return error.empty() ? 0 : fail(1, error);
}

// Writes the scene's model to the file the options name, and says on standard output what it
// holds and whether it is a closed solid.
int writeModel(Scene& scene, const SnapshotOptions& options, const SnapshotSurface& surface) {
    const ModelCapture capture = captureSceneModel(scene, options);
    if (!capture.error.empty())
        return fail(1, scene.key() + ": " + capture.error);
    // A GL that refused the feedback the capture reads returns nothing: no file, then.
    if (capture.mesh.triangles.empty()) {
        const std::string refused = surface.refusedCalls();
        return fail(1, scene.key() + ": no triangles were captured" +
                           (refused.empty() ? "" : " (refused: " + refused + ")"));
    }
    const std::string error = writeModelFiles(options.output, capture.mesh);
    if (!error.empty())
        return fail(1, error);
    const EdgeCounts edges = countEdges(capture.mesh);
    const std::string shape =
        edges.closed() ? "a closed solid"
                       : "not closed: " + std::to_string(edges.open) + " open edges, " +
                             std::to_string(edges.overShared) + " edges of more than two triangles";
    // STL keeps no colour, so its report counts none.
    ModelFormat format = ModelFormat::Obj;
    modelFormatOf(options.output, format);
    const std::string colours =
        format == ModelFormat::Stl
            ? ""
            : ", " + std::to_string(capture.mesh.colours.size()) +
                  (capture.mesh.colours.size() == 1 ? " colour" : " colours");
    const Bounds box = boundsOf(capture.mesh);
    std::printf("%s: %zu triangles, %zu vertices%s; %s; %s x %s x %s units\n",
                options.output.c_str(), capture.mesh.triangles.size(), capture.mesh.vertices.size(),
                colours.c_str(), shape.c_str(), plain(box.high.x - box.low.x).c_str(),
                plain(box.high.y - box.low.y).c_str(), plain(box.high.z - box.low.z).c_str());
    return 0;
}

} // namespace

int runSnapshot(int argc, char** argv, SnapshotSurface& surface) {
    programName = surface.programName();
    std::vector<std::string> args(argv + 1, argv + argc);
    if (answerInfoRequest(args, programName, snapshotUsage(programName)))
        return 0;
    SnapshotOptions options;
    const std::string problem = parseSnapshotOptions(args, options);
    if (!problem.empty()) {
        std::fprintf(stderr, "%s: %s\n%s", programName, problem.c_str(),
                     snapshotUsage(programName).c_str());
        return 2;
    }
    SceneRegistry& registry = SceneRegistry::instance();
    registry.keepDesignedWidth = true;
    if (options.mode == SnapshotOptions::List) {
        for (const auto& entry : registry.scenesByKey)
            std::printf("%s\t%s\n", entry.first.c_str(), entry.second->title().c_str());
        return 0;
    }
    if (options.mode == SnapshotOptions::ListControls) {
        auto found = registry.scenesByKey.find(options.key);
        if (found == registry.scenesByKey.end())
            return fail(2, "unknown scene key '" + options.key +
                               "'; the keys are: " + registeredKeys());
        std::fputs(controlList(*found->second).c_str(), stdout);
        return 0;
    }
    const int forcedTile = forcedTileSide();
    if (forcedTile < 0)
        return fail(2, "DIRORAZIV_SNAP_TILE must be a whole number of pixels from 16 to 8192");
    if (!options.hasTime) {
        // Everything runs on the driven clock, by default at the program's first frame, so
        // that the same command always gives the same picture, film or model.
        options.hasTime = true;
        options.timeMs = 16;
    }

    std::vector<Scene*> scenes;
    std::vector<std::string> paths; // every file to be written
    if (options.mode != SnapshotOptions::All) {
        auto found = registry.scenesByKey.find(options.key);
        if (found == registry.scenesByKey.end())
            return fail(2, "unknown scene key '" + options.key +
                               "'; the keys are: " + registeredKeys());
        std::string unfit = resolveControlNames(*found->second, options.settings, options.sweeps);
        if (unfit.empty())
            unfit = checkSettings(*found->second, options.settings);
        if (unfit.empty())
            unfit = checkSweeps(*found->second, options.sweeps);
        if (!unfit.empty())
            return fail(2, unfit);
        scenes.push_back(found->second);
        if (options.mode == SnapshotOptions::Film && !filmIsGif(options.output))
            for (int k = 1; k <= options.frames; ++k)
                paths.push_back(options.output + frameName(k));
        else
            paths.push_back(options.output);
    } else {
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

    // The surface first: the folder is made only once there is somewhere to draw.
    const int n = options.antialias;
    const int limit = forcedTile ? forcedTile : surface.largestDrawable();
    int drawableWidth = 0, drawableHeight = 0;
    const std::string unopened =
        surface.open(std::min(options.width * n, limit), std::min(options.height * n, limit),
                     drawableWidth, drawableHeight);
    if (!unopened.empty())
        return fail(1, unopened);
    if (options.mode == SnapshotOptions::All) {
        const std::string problem = makeOutputFolder(options.output);
        if (!problem.empty())
            return fail(1, problem);
    }
    buildCataloguePlaylist();
    OffscreenTarget target(surface.framebufferFunctions());
    target.open(options.width * n, options.height * n, n, std::min(drawableWidth, limit),
                std::min(drawableHeight, limit), forcedTile > 0);

    // Buttons are pressed as the program starts, so that what they set going (a wheel) has
    // run for --at milliseconds in a still and in every frame of a film alike.
    driveElapsedTime(0);
    for (Scene* scene : scenes)
        applySettings(*scene, options.settings);
    releaseElapsedTime();

    if (options.mode == SnapshotOptions::Model)
        return writeModel(*scenes[0], options, surface);
    if (options.mode == SnapshotOptions::Film)
        return filmIsGif(options.output) ? writeFilmGif(*scenes[0], options, target)
                                         : writeFilmFolder(*scenes[0], options, target);

    std::string error;
    {
        ProgressBar bar(stderr, options.mode == SnapshotOptions::All && isTerminal(stderr),
                        int(scenes.size()), "exhibits");
        for (size_t i = 0; i < scenes.size() && error.empty(); ++i) {
            FrameState frame;
            frame.hasTime = options.hasTime;
            frame.timeMs = options.timeMs;
            const Picture picture = renderPicture(*scenes[i], options, target, frame);
            error = writePngFile(paths[i], picture.width, picture.height, picture.pixels,
                                 picture.channels);
            if (error.empty())
                bar.show(int(i + 1));
        }
    } // the bar's line ends before any message
    return error.empty() ? 0 : fail(1, error);
}
