// The benchmark's window: which exhibits it shows, and their frames drawn and timed in it.
#include "programs/bench/bench_window.h"

#include <GL/freeglut.h>
#include <sys/resource.h>

#include "core/elapsed_time.h"
#include "programs/bench/bench_options.h"
#include "shell/event_dispatch.h"
#include "stage/frame.h"
#include "stage/scene.h"
#include "stage/scene_registry.h"

namespace {

// Process CPU time, all threads, in milliseconds.
double cpuMs() {
    // The structure is zeroed so that the sum below reads zeros for any field the call leaves
    // untouched.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const timeval& u = usage.ru_utime;
    const timeval& s = usage.ru_stime;
    // User and system time are added together. The microsecond parts may add up to more than a
    // second, which the division handles. For example, 1 s 250000 µs of user time plus 0 s 500000
    // µs of system time gives 1000 + 750 = 1750 ms.
    return (u.tv_sec + s.tv_sec) * 1000.0 + (u.tv_usec + s.tv_usec) / 1000.0;
}

} // namespace

// The indices are cleared first. On an unknown key they keep only the keys resolved before it. A
// key given twice is listed twice.
std::string resolveKeys(const std::vector<std::string>& keys, std::vector<int>& indices) {
    SceneRegistry& registry = SceneRegistry::instance();
    indices.clear();
    if (keys.empty()) {
        for (int i = 0; i < registry.count(); ++i)
            indices.push_back(i);
        return "";
    }
    for (const std::string& key : keys) {
        int found = -1;
        // The whole registry is scanned. If two exhibits shared a key, the later one would win
        // because `found` is overwritten.
        for (int i = 0; i < registry.count(); ++i)
            if (registry.at(i)->key() == key)
                found = i;
        if (found < 0)
            return "unknown key '" + key + "' (--list shows them)";
        indices.push_back(found);
    }
    return "";
}

Scene& show(int index) {
    SceneRegistry& registry = SceneRegistry::instance();
    registry.select(index);
    return *registry.current();
}

std::string measureInRounds(int rounds, const std::vector<int>& indices,
                            const std::function<std::string(int round, Scene& scene)>& measure) {
    // Rounds are the outer loop, so every listed exhibit is visited once per round, in the given
    // order. With rounds 2 and indices {3, 1}, the order is 3, 1, 3, 1.
    for (int round = 0; round < rounds; ++round)
        for (int index : indices) {
            // The exhibit is selected again before every measurement, even when the same index
            // repeats.
            const std::string error = measure(round, show(index));
            if (!error.empty())
                return error;
        }
    return "";
}

FrameContext benchContext(const BenchOptions& options) {
    FrameContext context;
    context.referencePath = options.reference;
    return context;
}

void drawSceneFrame(Scene& scene, const FrameContext& context) {
    drawFrame(scene, ViewportSize.width, ViewportSize.height, true, nullptr, context);
    glutSwapBuffers();
    // A single pass of event handling keeps the window served without entering glutMainLoop, which
    // would not return.
    glutMainLoopEvent();
}

void drawEmptyFrame() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
    glutMainLoopEvent();
}

Timing timeFrames(const std::function<void()>& frame, double settle, double seconds) {
    const long long settleStart = elapsedTimeMs();
    while (elapsedTimeMs() - settleStart < settle * 1000.0)
        frame();
    // Queued work from the settle frames is finished here, so it is not charged to the timed
    // frames.
    glFinish();
    Timing t;
    const double cpu0 = cpuMs();
    const long long start = elapsedTimeMs();
    long long now = start;
    // The clock is read after each frame, so any positive `seconds` gives at least one frame, and
    // `wallMs` covers the whole last frame. With 2 seconds and 30 ms frames, the loop stops at the
    // first reading of 2000 ms or more, for example 67 frames and 2010 ms.
    while (now - start < seconds * 1000.0) {
        frame();
        ++t.frames;
        now = elapsedTimeMs();
    }
    t.wallMs = double(now - start);
    t.cpuMs = cpuMs() - cpu0;
    return t;
}
