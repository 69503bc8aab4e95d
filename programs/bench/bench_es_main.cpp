// The benchmark's companion drawing through the portable layer on ES 2, in an EGL pbuffer: it
// times the frames of one exhibit as the benchmark times them through the driver, and prints
// "FRAMES MS_PER_FRAME REFUSED_CALLS". It stays in the build tree; diroraziv-bench runs it.
// Usage: diroraziv-bench-es KEY WIDTH HEIGHT SETTLE_FRAMES FRAMES
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/heap_settings.h"
#include "portable_gl/portable_gl.h"
#include "programs/bench/offscreen_frames.h"
#include "roster/roster.h"
#include "stage/scene.h"
#include "stage/scene_registry.h"

int main(int argc, char** argv) {
    keepFreedMemoryInProcess();
    if (argc != 6) {
        std::fprintf(stderr, "usage: diroraziv-bench-es KEY WIDTH HEIGHT SETTLE_FRAMES FRAMES\n");
        return 2;
    }
    const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
    const long settle = std::atol(argv[4]), frames = std::atol(argv[5]);
    buildCataloguePlaylist();
    const auto& scenes = SceneRegistry::instance().scenesByKey;
    const auto found = scenes.find(argv[1]);
    if (found == scenes.end() || width <= 0 || height <= 0 || settle < 0 || frames <= 0) {
        std::fprintf(stderr, "diroraziv-bench-es: bad arguments\n");
        return 2;
    }
    std::string error;
    if (!portable_gl::openPbuffer(width, height, error)) {
        std::fprintf(stderr, "diroraziv-bench-es: %s\n", error.c_str());
        return 1;
    }
    const FrameTiming timing =
        timeOffscreenFrames(*found->second, width, height, settle, frames, 0);
    long refused = 0;
    for (const auto& call : portable_gl::refusedCalls())
        refused += call.second;
    std::printf("%ld %.4f %ld\n", timing.frames, timing.msPerFrame, refused);
    portable_gl::closePbuffer();
    return 0;
}
