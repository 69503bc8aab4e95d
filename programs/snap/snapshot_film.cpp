// Films of a scene: its frames drawn in turn, written as an animated GIF or a folder of PNGs.
#include "programs/snap/snapshot_film.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "output/atomic_output.h"
#include "output/gif_writer.h"
#include "output/png_file.h"
#include "output/progress_bar.h"
#include "programs/snap/snapshot_controls.h"
#include "programs/snap/snapshot_picture.h"

std::string filmFramePath(const std::string& folder, int number) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%04d.png", number);
    return folder + name;
}

namespace {

// Renders the film's frames in order and hands each to `take`, which returns an error or "".
std::string renderFilm(Scene& scene, const SnapshotOptions& options, OffscreenTarget& target,
                       bool showProgress,
                       const std::function<std::string(const Picture&, int)>& take) {
    ProgressBar bar(stderr, showProgress, options.frames, "frames");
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
std::string writeFilmFolder(Scene& scene, const SnapshotOptions& options, OffscreenTarget& target,
                            bool showProgress) {
    const std::string& folder = options.output;
    struct stat info;
    bool made = false;
    if (stat(folder.c_str(), &info) == 0) {
        if (!S_ISDIR(info.st_mode))
            return "cannot write the film to " + folder + ": not a folder";
    } else if (mkdir(folder.c_str(), 0755) != 0) {
        return "cannot create folder " + folder + ": " + std::strerror(errno);
    } else {
        made = true;
    }
    int written = 0;
    const std::string error =
        renderFilm(scene, options, target, showProgress, [&](const Picture& picture, int k) {
            const std::string problem =
                writePngFile(filmFramePath(folder, k + 1), picture.width, picture.height,
                             picture.pixels, picture.channels);
            written += problem.empty();
            return problem;
        });
    if (!error.empty()) {
        for (int k = 1; k <= written; ++k)
            unlink(filmFramePath(folder, k).c_str());
        if (made)
            rmdir(folder.c_str());
        return error;
    }
    // Frames beyond the end left by a longer film would be taken as part of this one.
    for (int k = options.frames + 1; unlink(filmFramePath(folder, k).c_str()) == 0; ++k) {
    }
    return "";
}

std::string writeFilmGif(Scene& scene, const SnapshotOptions& options, OffscreenTarget& target,
                         bool showProgress) {
    return writeFileAtomically(options.output, [&](FILE* file) {
        GifWriter gif(file, options.width, options.height, int(std::lround(100 / options.fps)));
        const std::string problem =
            renderFilm(scene, options, target, showProgress,
                       [&](const Picture& picture, int) { return gif.addFrame(picture); });
        return problem.empty() ? gif.finish() : problem;
    });
}

} // namespace

std::string writeFilm(Scene& scene, const SnapshotOptions& options, OffscreenTarget& target,
                      bool showProgress) {
    return filmIsGif(options.output) ? writeFilmGif(scene, options, target, showProgress)
                                     : writeFilmFolder(scene, options, target, showProgress);
}
