// The clock is driven, not read, so that both programs draw frame k the same whatever their
// speed.
#include "programs/bench/offscreen_frames.h"

#include <GL/gl.h>
#include <chrono>

#include "core/elapsed_time.h"
#include "stage/frame.h"
#include "stage/scene.h"
#include "stage/scene_registry.h"

FrameTiming timeOffscreenFrames(Scene& scene, int width, int height, long settleFrames, long frames,
                                double seconds) {
    // The registry's current exhibit is made this scene, matched by address. A scene not in the
    // registry leaves the selection as it was.
    SceneRegistry& registry = SceneRegistry::instance();
    for (int i = 0; i < registry.count(); ++i)
        if (registry.at(i) == &scene)
            registry.select(i);
    // The viewport, the scene's size, its GL state and its panel are set before the first frame,
    // settle frames included.
    glViewport(0, 0, width, height);
    scene.reshape(width, height);
    scene.setupGL();
    scene.panel()->resize(width, height);
    long k = 0;
    auto drawOne = [&] {
        // `k` counts settle and timed frames together. With 3 settle frames, their clocks read 0,
        // 16 and 32 ms, and the first timed frame reads 48 ms.
        driveElapsedTime(TimeMs(16 * k++));
        drawFrame(scene, width, height, true);
        glFinish();
    };
    while (k < settleFrames)
        drawOne();
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const Clock::time_point end =
        start + std::chrono::duration<Clock::rep, std::milli>(Clock::rep(seconds * 1000));
    FrameTiming timing;
    // When `frames` is 0, the time rule still draws at least one frame, so the division below
    // never divides by zero.
    while (frames > 0 ? timing.frames < frames : timing.frames == 0 || Clock::now() < end) {
        drawOne();
        ++timing.frames;
    }
    timing.msPerFrame = std::chrono::duration<double, std::milli>(Clock::now() - start).count() /
                        double(timing.frames);
    releaseElapsedTime();
    return timing;
}
