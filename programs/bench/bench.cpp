// The benchmark's command line: checks it, opens the window and hands each mode to the part
// that measures it.
#include "programs/bench/bench.h"

#include <GL/freeglut.h>
#include <iostream>
#include <unistd.h>

#include "core/elapsed_time.h"
#include "programs/bench/bench_layer_ratio.h"
#include "programs/bench/bench_memory.h"
#include "programs/bench/bench_options.h"
#include "programs/bench/bench_speed.h"
#include "programs/bench/bench_startup.h"
#include "programs/bench/bench_window.h"
#include "programs/common/program_info.h"
#include "programs/common/x_display.h"
#include "roster/roster.h"
#include "shell/event_dispatch.h"
#include "stage/scene.h"
#include "stage/scene_registry.h"

namespace {

// Pumps the toolkit's events one at a time until ViewportSize shows a positive width, giving up
// after 5000 ms by elapsedTimeMs. Only the width is checked, and the result says whether it
// arrived.
bool waitForWindowSize() {
    const long long start = elapsedTimeMs();
    while (ViewportSize.width <= 0 && elapsedTimeMs() - start < 5000)
        glutMainLoopEvent();
    return ViewportSize.width > 0;
}

// Opens a display connection only to learn whether one can be had, then closes it. Each mode that
// needs X can then fail with status 1 before any window is made.
bool haveDisplay() {
    Display* display = openDisplayPatiently();
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}

// Where this program was started from, read from the system, or as it was called.
std::string ownPath(const char* called) {
    // readlink neither ends the path with a null nor succeeds everywhere: it returns the byte
    // count, or -1 on failure. The buffer keeps one byte spare, and the string is built from the
    // returned length. When nothing is read, the name the program was called by is used instead.
    char self[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    return length > 0 ? std::string(self, size_t(length)) : called;
}

} // namespace

int runBench(int argc, char** argv) {
    // The program's own name is left out, so options are parsed from the first real argument.
    std::vector<std::string> args(argv + 1, argv + argc);
    // answerInfoRequest returns true when it has answered one of its own requests itself, which
    // ends the run with status 0.
    if (answerInfoRequest(args, "diroraziv-bench", benchUsage()))
        return 0;
    BenchOptions options;
    // An empty message means the options parsed; anything else is bad input, reported with the
    // usage and status 2.
    const std::string error = parseBenchOptions(args, options);
    if (!error.empty()) {
        std::cerr << "diroraziv-bench: " << error << "\n" << benchUsage();
        return 2;
    }
    if (options.mode == BenchOptions::Help) {
        std::cout << benchUsage();
        return 0;
    }
    // The registry is filled before listing scenes or resolving keys, both of which read it.
    buildCataloguePlaylist();
    SceneRegistry& registry = SceneRegistry::instance();
    if (options.mode == BenchOptions::List) {
        for (int i = 0; i < registry.count(); ++i)
            std::cout << registry.at(i)->key() << "\t" << registry.at(i)->title() << "\n";
        return 0;
    }
    // Startup is handled before keys are resolved or a window opens. It needs an X display but no
    // window of its own, and measures the programs found from this program's path.
    if (options.mode == BenchOptions::Startup) {
        if (!haveDisplay()) {
            std::cerr << "diroraziv-bench: no X display (run it under scripts/with-xvfb.sh)\n";
            return 1;
        }
        const std::string benchPath = ownPath(argv[0]);
        StartupTimes times;
        const std::string startError =
            measureStartup(findStartupPrograms(benchPath), options.starts, times);
        if (!startError.empty()) {
            std::cerr << "diroraziv-bench: " << startError << "\n";
            return 1;
        }
        std::cout << (options.json ? formatStartupJson(times) : formatStartupTable(times));
        return 0;
    }
    std::vector<int> indices;
    // Unknown keys give status 2 and are checked before the display, so bad input is reported even
    // where X is absent.
    const std::string keyError = resolveKeys(options.keys, indices);
    if (!keyError.empty()) {
        std::cerr << "diroraziv-bench: " << keyError << "\n";
        return 2;
    }
    if (!haveDisplay()) {
        std::cerr << "diroraziv-bench: no X display (run it under scripts/with-xvfb.sh)\n";
        return 1;
    }
    // The toolkit is handed only the program's name, so none of the benchmark's options reach it.
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    openWindow(&toolkitArgc, toolkitArgv);
    // Frames are drawn here, one after the other; the toolkit only reports the window size.
    glutDisplayFunc([] {});
    // With no idle callback, each glutMainLoopEvent in waitForWindowSize only handles pending
    // events.
    glutIdleFunc(nullptr);
    if (!waitForWindowSize()) {
        std::cerr << "diroraziv-bench: the window never reported its size\n";
        return 1;
    }
    prepareFirstScene();

    if (options.mode == BenchOptions::ThroughLayer) {
        const std::string benchPath = ownPath(argv[0]);
        // The companion sits in the same directory as this program. For example,
        // "/b/bin/diroraziv-bench" gives "/b/bin/diroraziv-bench-es". With no slash, find_last_of
        // gives npos, npos + 1 is 0, and the bare name remains.
        const std::string companion =
            benchPath.substr(0, benchPath.find_last_of('/') + 1) + "diroraziv-bench-es";
        std::vector<LayerRatio> rows;
        const std::string ratioError = measureLayerRatio(options, indices, companion, rows);
        if (!ratioError.empty()) {
            std::cerr << "diroraziv-bench: " << ratioError << "\n";
            return 1;
        }
        std::cout << (options.json ? formatLayerRatioJson(rows) : formatLayerRatioTable(rows));
        return 0;
    }
    if (options.mode == BenchOptions::Speed) {
        const std::vector<SceneSpeed> rows = measureSpeed(options, indices);
        std::cout << (options.json ? formatSpeedJson(rows) : formatSpeedTable(rows));
        return 0;
    }
    // Memory and the remaining mode (clicks) both produce memory traces, so they share the same
    // table and JSON.
    std::vector<MemoryTrace> traces;
    if (options.mode == BenchOptions::Memory) {
        traces = measureIdleMemory(options, indices);
    } else {
        const std::string clickError = measureClicks(options, traces);
        if (!clickError.empty()) {
            std::cerr << "diroraziv-bench: " << clickError << "\n";
            return 1;
        }
    }
    std::cout << (options.json ? formatMemoryJson(traces) : formatMemoryTable(traces));
    return 0;
}
