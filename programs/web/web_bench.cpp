// The benchmark times each frame from its first call to the end of glFinish, so that the
// drawing is counted rather than the browser's frame rate (which is at most the screen's);
// the frames shown each second are counted too, as a visitor sees them. The ratio to the
// empty frame is of the shown frames' durations: an empty frame (a clear) costs the page a
// few microseconds, below what its clock resolves, while its shown frame is the browser's
// whole frame, as the desktop's empty frame is a clear and a swap.
#include "programs/web/web_bench.h"

#include <GL/gl.h>
#include <emscripten.h>

#include <algorithm>
#include <vector>

#include "shell/event_dispatch.h"
#include "stage/frame.h"
#include "stage/scene.h"
#include "stage/scene_registry.h"

namespace {

enum class Phase { Off, Empty, Settle, Measure, Done };

const double settleMs = 250; // drawn unmeasured first: the first frames compile shaders
// The browser's clock counts tenths of a millisecond, about an empty frame: empty frames are
// timed this many in a row.
const int emptyBatch = 20;

Phase phase = Phase::Off;
double spanMs = 2000;
int exhibit = 0;
double phaseStart = 0; // when the phase began, ms
int frames = 0;
// Each frame's time from its start to the end of its glFinish; the median is taken, as a
// machine shared with other work makes a few frames far slower.
std::vector<double> frameTimes;
double emptyMs = 0;
double emptyShownFps = 0; // browser frames a second while they only clear

double median(std::vector<double> times) {
    std::nth_element(times.begin(), times.begin() + long(times.size() / 2), times.end());
    return times[times.size() / 2];
}

void begin(Phase next) {
    phase = next;
    phaseStart = emscripten_get_now();
    frames = 0;
    frameTimes.clear();
}

void report(Scene& scene) {
    const double elapsed = emscripten_get_now() - phaseStart;
    const double frameMs = median(frameTimes);
    const double shownFps = frames * 1000.0 / elapsed;
    EM_ASM({ Module.benchRow(UTF8ToString($0), UTF8ToString($1), $2, $3, $4, $5, $6); },
           scene.key().c_str(), scene.title().c_str(), frameMs, shownFps, emptyShownFps / shownFps,
           emptyMs, emptyShownFps);
}

} // namespace

void startBench(double spanSeconds) {
    spanMs = spanSeconds * 1000.0;
    exhibit = 0;
    SceneRegistry::instance().select(0);
    begin(Phase::Empty);
}

bool benchRunning() {
    return phase != Phase::Off && phase != Phase::Done;
}

void benchFrame() {
    SceneRegistry& registry = SceneRegistry::instance();
    Scene* scene = registry.current();
    if (!benchRunning() || !scene)
        return;
    const double start = emscripten_get_now();
    if (phase == Phase::Empty) {
        for (int i = 0; i < emptyBatch; ++i) {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glFinish();
        }
    } else {
        drawFrame(*scene, ViewportSize.width, ViewportSize.height, true);
    }
    glFinish();
    const double end = emscripten_get_now();
    ++frames;
    frameTimes.push_back((end - start) / (phase == Phase::Empty ? emptyBatch : 1));
    const double inPhase = end - phaseStart;
    switch (phase) {
    case Phase::Empty:
        if (inPhase >= spanMs / 2) {
            emptyMs = median(frameTimes);
            emptyShownFps = frames * 1000.0 / inPhase;
            begin(Phase::Settle);
        }
        break;
    case Phase::Settle:
        if (inPhase >= settleMs)
            begin(Phase::Measure);
        break;
    case Phase::Measure:
        if (inPhase >= spanMs) {
            report(*scene);
            if (++exhibit < registry.count()) {
                registry.select(exhibit);
                begin(Phase::Empty);
            } else {
                phase = Phase::Done;
                EM_ASM(Module.benchDone(););
            }
        }
        break;
    default:
        break;
    }
}
