// The snapshot tool's command line: checks its input, opens somewhere to draw, and hands the
// stills, the film or the model to the parts that make them.
#include "programs/snap/snapshot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "core/elapsed_time.h"
#include "output/atomic_output.h"
#include "programs/common/offscreen_target.h"
#include "programs/common/program_info.h"
#include "programs/snap/snapshot_controls.h"
#include "programs/snap/snapshot_film.h"
#include "programs/snap/snapshot_model.h"
#include "programs/snap/snapshot_options.h"
#include "programs/snap/snapshot_picture.h"
#include "programs/snap/snapshot_surface.h"
#include "roster/roster.h"
#include "stage/scene.h"
#include "stage/scene_registry.h"

namespace {

// The name messages begin with: the program's, whichever GL it draws with.
const char* programName = "diroraziv-snap";

int fail(int status, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", programName, message.c_str());
    return status;
}

std::string registeredKeys() {
    std::string keys;
    for (const auto& entry : SceneRegistry::instance().scenesByKey)
        keys += (keys.empty() ? "" : ", ") + entry.first;
    return keys;
}

// The tile side forced by DIRORAZIV_SNAP_TILE: 0 when unset, -1 when malformed.
int forcedTileSide() {
    const char* text = std::getenv("DIRORAZIV_SNAP_TILE");
    if (!text || !*text)
        return 0;
    char* end = nullptr;
    const long side = std::strtol(text, &end, 10);
    return *end == '\0' && side >= 16 && side <= 8192 ? int(side) : -1;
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
                paths.push_back(filmFramePath(options.output, k));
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

    const bool terminal = isatty(fileno(stderr)) == 1;
    std::string error;
    if (options.mode == SnapshotOptions::Model)
        error = writeSceneModel(*scenes[0], options, surface);
    else if (options.mode == SnapshotOptions::Film)
        error = writeFilm(*scenes[0], options, target, terminal);
    else
        error = writeStills(scenes, paths, options, target,
                            options.mode == SnapshotOptions::All && terminal);
    return error.empty() ? 0 : fail(1, error);
}
