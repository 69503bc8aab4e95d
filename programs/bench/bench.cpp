// Running the benchmark in a real window, and writing its figures.
#include "programs/bench/bench.h"

#include <GL/freeglut.h>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include "core/elapsed_time.h"
#include "core/heap_settings.h"
#include "programs/bench/bench_options.h"
#include "programs/bench/bench_startup.h"
#include "programs/bench/offscreen_frames.h"
#include "programs/common/program_info.h"
#include "programs/common/x_display.h"
#include "roster/roster.h"
#include "shell/event_dispatch.h"
#include "stage/frame.h"
#include "stage/scene.h"
#include "stage/scene_registry.h"

std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string padLeft(const std::string& text, size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string padRight(const std::string& text, size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

namespace {

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

double megabytes(long bytes) {
    return double(bytes) / (1024.0 * 1024.0);
}

// Process CPU time, all threads, in milliseconds.
double cpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const timeval& u = usage.ru_utime;
    const timeval& s = usage.ru_stime;
    return (u.tv_sec + s.tv_sec) * 1000.0 + (u.tv_usec + s.tv_usec) / 1000.0;
}

// Frames drawn the way the options ask.
FrameContext benchContext(const BenchOptions& options) {
    FrameContext context;
    context.referencePath = options.reference;
    return context;
}

void drawSceneFrame(Scene& scene, const FrameContext& context) {
    drawFrame(scene, ViewportSize.width, ViewportSize.height, true, nullptr, context);
    glutSwapBuffers();
    glutMainLoopEvent();
}

void drawEmptyFrame() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
    glutMainLoopEvent();
}

struct Timing {
    double wallMs = 0;
    double cpuMs = 0;
    long frames = 0;
};

// Draws frames for `settle` seconds, then times frames for at least `seconds`.
template <class Frame> Timing timeFrames(Frame frame, double settle, double seconds) {
    const long long settleStart = elapsedTimeMs();
    while (elapsedTimeMs() - settleStart < settle * 1000.0)
        frame();
    glFinish();
    Timing t;
    const double cpu0 = cpuMs();
    const long long start = elapsedTimeMs();
    long long now = start;
    while (now - start < seconds * 1000.0) {
        frame();
        ++t.frames;
        now = elapsedTimeMs();
    }
    t.wallMs = double(now - start);
    t.cpuMs = cpuMs() - cpu0;
    return t;
}

// Triangles of one frame as the rasteriser receives them, counted in feedback mode.
long countTriangles(Scene& scene, const FrameContext& context) {
    std::vector<GLfloat> buffer(size_t(1) << 22);
    for (int attempt = 0; attempt < 4; ++attempt) {
        glFeedbackBuffer(GLsizei(buffer.size()), GL_3D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        // The frame as it stands: counting moves nothing on.
        redrawFrame(scene, ViewportSize.width, ViewportSize.height, true, context);
        const GLint used = glRenderMode(GL_RENDER);
        if (used < 0) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        long triangles = 0;
        for (GLint at = 0; at < used;) {
            const GLint token = GLint(buffer[size_t(at)]);
            if (token == GL_POLYGON_TOKEN) {
                const GLint n = GLint(buffer[size_t(at) + 1]);
                triangles += n > 2 ? n - 2 : 0;
                at += 2 + 3 * n;
            } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
                at += 1 + 6;
            } else if (token == GL_PASS_THROUGH_TOKEN) {
                at += 2;
            } else {
                // Points, bitmaps and pixel rectangles: one vertex each.
                at += 1 + 3;
            }
        }
        return triangles;
    }
    return -1;
}

bool waitForWindowSize() {
    const long long start = elapsedTimeMs();
    while (ViewportSize.width <= 0 && elapsedTimeMs() - start < 5000)
        glutMainLoopEvent();
    return ViewportSize.width > 0;
}

bool haveDisplay() {
    Display* display = openDisplayPatiently();
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}

// Playlist indices of the keys, or the message naming an unknown one.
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

// The frame with no pass but the controls, then with each named pass alone.
std::vector<PassSpeed> measurePasses(const BenchOptions& options, Scene& scene,
                                     FrameContext context) {
    std::vector<PassSpeed> passes;
    const std::vector<std::string> names = scene.passNames();
    for (size_t i = 0; i <= names.size() && !names.empty(); ++i) {
        PassSpeed pass;
        pass.name = i == 0 ? "controls only" : names[i - 1];
        context.passes = i == 0 ? 0u : 1u << (i - 1);
        const Timing t =
            timeFrames([&] { drawSceneFrame(scene, context); }, options.settle, options.seconds);
        pass.msPerFrame = t.wallMs / double(t.frames);
        pass.triangles = countTriangles(scene, context);
        passes.push_back(pass);
    }
    return passes;
}

std::vector<SceneSpeed> measureSpeed(const BenchOptions& options, const std::vector<int>& indices) {
    std::vector<std::vector<SceneSpeed>> rounds;
    for (int round = 0; round < options.rounds; ++round) {
        std::vector<SceneSpeed> rows;
        for (int index : indices) {
            Scene& scene = show(index);
            const FrameContext context = benchContext(options);
            SceneSpeed row;
            row.key = scene.key();
            const Timing empty = timeFrames(drawEmptyFrame, 0.2, options.seconds / 2);
            row.emptyMsPerFrame = empty.wallMs / double(empty.frames);
            const Timing t = timeFrames([&] { drawSceneFrame(scene, context); }, options.settle,
                                        options.seconds);
            row.msPerFrame = t.wallMs / double(t.frames);
            row.cpuMsPerFrame = t.cpuMs / double(t.frames);
            row.triangles = countTriangles(scene, context);
            if (options.passes)
                row.passes = measurePasses(options, scene, context);
            rows.push_back(row);
            std::cerr << "  " << row.key << ": " << fixed(row.msPerFrame, 2) << " ms/frame\n";
        }
        rounds.push_back(rows);
    }
    std::vector<SceneSpeed> result = rounds.front();
    for (size_t i = 0; i < result.size(); ++i) {
        std::vector<double> ms, cpu, empty;
        for (const std::vector<SceneSpeed>& rows : rounds) {
            ms.push_back(rows[i].msPerFrame);
            cpu.push_back(rows[i].cpuMsPerFrame);
            empty.push_back(rows[i].emptyMsPerFrame);
        }
        result[i].msPerFrame = median(ms);
        result[i].cpuMsPerFrame = median(cpu);
        result[i].emptyMsPerFrame = median(empty);
        for (size_t p = 0; p < result[i].passes.size(); ++p) {
            std::vector<double> passMs;
            for (const std::vector<SceneSpeed>& rows : rounds)
                passMs.push_back(rows[i].passes[p].msPerFrame);
            result[i].passes[p].msPerFrame = median(passMs);
        }
    }
    return result;
}

// Frames drawn before any is timed, in both programs.
const long layerSettleFrames = 10;

// The companion's figures for the same frames: "" and the row filled in, or a message.
std::string runLayerCompanion(const std::string& companion, LayerRatio& row, int width,
                              int height) {
    const std::string command = "'" + companion + "' '" + row.key + "' " + std::to_string(width) +
                                " " + std::to_string(height) + " " +
                                std::to_string(layerSettleFrames) + " " +
                                std::to_string(row.frames);
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return "cannot run " + companion;
    long frames = 0;
    double ms = 0;
    long refused = 0;
    const int read = std::fscanf(pipe, "%ld %lf %ld", &frames, &ms, &refused);
    const int status = pclose(pipe);
    if (read != 3 || status != 0 || frames != row.frames)
        return companion + " did not time " + row.key + " (status " + std::to_string(status) +
               "; its message is above)";
    row.layerMsPerFrame = ms;
    row.refusedCalls = refused;
    return "";
}

// Each exhibit timed here, then the same frames through the layer, alternately, so that both
// see the machine alike; medians over the rounds.
std::string measureLayerRatio(const BenchOptions& options, const std::vector<int>& indices,
                              const std::string& companion, std::vector<LayerRatio>& result) {
    const int width = ViewportSize.width, height = ViewportSize.height;
    std::vector<std::vector<LayerRatio>> rounds;
    for (int round = 0; round < options.rounds; ++round) {
        std::vector<LayerRatio> rows;
        for (int index : indices) {
            Scene& scene = show(index);
            LayerRatio row;
            row.key = scene.key();
            // The window's back buffer, never swapped: off screen, as the layer's pbuffer.
            const FrameTiming driver =
                timeOffscreenFrames(scene, width, height, layerSettleFrames, 0, options.seconds);
            row.frames = driver.frames;
            row.driverMsPerFrame = driver.msPerFrame;
            const std::string error = runLayerCompanion(companion, row, width, height);
            if (!error.empty())
                return error;
            std::cerr << "  " << row.key << ": " << fixed(row.driverMsPerFrame, 2) << " ms, "
                      << fixed(row.layerMsPerFrame, 2) << " ms through the layer\n";
            rows.push_back(row);
        }
        rounds.push_back(rows);
    }
    result = rounds.front();
    for (size_t i = 0; i < result.size(); ++i) {
        std::vector<double> driver, layer;
        for (const std::vector<LayerRatio>& rows : rounds) {
            driver.push_back(rows[i].driverMsPerFrame);
            layer.push_back(rows[i].layerMsPerFrame);
        }
        result[i].driverMsPerFrame = median(driver);
        result[i].layerMsPerFrame = median(layer);
    }
    return "";
}

std::vector<MemoryTrace> measureIdleMemory(const BenchOptions& options,
                                           const std::vector<int>& indices) {
    std::vector<MemoryTrace> traces;
    for (int index : indices) {
        Scene& scene = show(index);
        const FrameContext context = benchContext(options);
        MemoryTrace trace;
        trace.key = scene.key();
        timeFrames([&] { drawSceneFrame(scene, context); }, options.settle, 0.1);
        const long long start = elapsedTimeMs();
        double nextSample = 0;
        for (;;) {
            const double at = (elapsedTimeMs() - start) / 1000.0;
            if (at >= nextSample) {
                trace.seconds.push_back(at);
                trace.residentBytes.push_back(residentBytes());
                trace.heapBytes.push_back(heapBytesInUse());
                nextSample += options.interval;
            }
            if (at >= options.seconds)
                break;
            drawSceneFrame(scene, context);
        }
        if (trace.seconds.back() < options.seconds) {
            trace.seconds.push_back((elapsedTimeMs() - start) / 1000.0);
            trace.residentBytes.push_back(residentBytes());
            trace.heapBytes.push_back(heapBytesInUse());
        }
        std::cerr << "  " << trace.key << ": " << fixed(megabytes(trace.growth()), 2)
                  << " MB growth\n";
        traces.push_back(trace);
    }
    return traces;
}

// A window point (y down, as the toolkit reports it) over a region of the map, or false.
bool findRegionPoint(Scene& scene, int& x, int& y) {
    for (int gy = ViewportSize.height / 2; gy < ViewportSize.height; gy += 5)
        for (int gx = ViewportSize.width / 4; gx < 3 * ViewportSize.width / 4; gx += 5) {
            const int region = scene.pick({double(gx), double(gy)});
            if (region >= 1 && region <= 6) {
                x = gx;
                y = ViewportSize.height - gy;
                return true;
            }
        }
    return false;
}

std::string measureClicks(const BenchOptions& options, std::vector<MemoryTrace>& traces) {
    std::vector<int> indices;
    const std::string error = resolveKeys({"Moebius6"}, indices);
    if (!error.empty())
        return error;
    Scene& scene = show(indices.front());
    const FrameContext context = benchContext(options);
    int x = 0, y = 0;
    if (!findRegionPoint(scene, x, y))
        return "no region of the map found under the pointer";
    // Map picks the way its last frame was drawn: by selection on the reference path.
    timeFrames([&] { drawSceneFrame(scene, context); }, options.settle, 0.1);
    MemoryTrace trace;
    trace.key = scene.key();
    trace.clicks = options.clicks;
    const long long start = elapsedTimeMs();
    trace.seconds.push_back(0);
    trace.residentBytes.push_back(residentBytes());
    trace.heapBytes.push_back(heapBytesInUse());
    for (int click = 0; click < options.clicks; ++click) {
        onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
        drawSceneFrame(scene, context);
        onMouse(GLUT_LEFT_BUTTON, GLUT_UP, x, y);
        drawSceneFrame(scene, context);
        // After the first click too: the driver prepares what the first one needs once.
        if (click == 0 && options.clicks > 1) {
            trace.seconds.push_back((elapsedTimeMs() - start) / 1000.0);
            trace.residentBytes.push_back(residentBytes());
            trace.heapBytes.push_back(heapBytesInUse());
        }
    }
    trace.seconds.push_back((elapsedTimeMs() - start) / 1000.0);
    trace.residentBytes.push_back(residentBytes());
    trace.heapBytes.push_back(heapBytesInUse());
    traces.push_back(trace);
    return "";
}
} // namespace

double MemoryTrace::growthPerMinute() const {
    if (seconds.size() < 2 || clicks > 0)
        return 0;
    const double span = seconds.back() - seconds.front();
    return span > 0 ? double(growth()) * 60.0 / span : 0;
}

bool MemoryTrace::settledGrowth(long& bytes) const {
    size_t from = residentBytes.size();
    if (clicks > 1 && residentBytes.size() > 2)
        from = 1;
    for (size_t s = 1; clicks == 0 && s + 1 < seconds.size() && from == residentBytes.size(); ++s)
        if (seconds[s] >= 60.0)
            from = s;
    if (from >= residentBytes.size())
        return false;
    bytes = residentBytes.back() - residentBytes[from];
    return true;
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

long heapBytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return long(info.uordblks + info.hblkhd);
}

long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = -1;
    if (!(statm >> size >> resident))
        return -1;
    return resident * sysconf(_SC_PAGESIZE);
}

std::string formatSpeedTable(const std::vector<SceneSpeed>& rows) {
    std::string out =
        "scene              ms/frame  frames/s  CPU ms/frame  x empty  triangles/frame\n";
    for (const SceneSpeed& r : rows) {
        out += padRight(r.key, 17) + padLeft(fixed(r.msPerFrame, 2), 10) +
               padLeft(fixed(r.framesPerSecond(), 0), 10) + padLeft(fixed(r.cpuMsPerFrame, 2), 14) +
               padLeft(fixed(r.ratio(), 1), 9) + padLeft(std::to_string(r.triangles), 17) + "\n";
    }
    std::vector<double> empty;
    for (const SceneSpeed& r : rows)
        empty.push_back(r.emptyMsPerFrame);
    out += "empty frame (clear and swap): " + fixed(median(empty), 3) + " ms, median of " +
           std::to_string(rows.size()) + " measurements, each just before its scene\n";
    for (const SceneSpeed& r : rows) {
        if (r.passes.empty())
            continue;
        out += "\npasses of " + r.key + ", each alone with the controls\n";
        out += "pass               ms/frame  frames/s  x empty  triangles/frame\n";
        for (const PassSpeed& p : r.passes) {
            const double fps = p.msPerFrame > 0 ? 1000.0 / p.msPerFrame : 0;
            const double ratio = r.emptyMsPerFrame > 0 ? p.msPerFrame / r.emptyMsPerFrame : 0;
            out += padRight(p.name, 17) + padLeft(fixed(p.msPerFrame, 2), 10) +
                   padLeft(fixed(fps, 0), 10) + padLeft(fixed(ratio, 1), 9) +
                   padLeft(std::to_string(p.triangles), 17) + "\n";
        }
        out += padRight("all", 17) + padLeft(fixed(r.msPerFrame, 2), 10) +
               padLeft(fixed(r.framesPerSecond(), 0), 10) + padLeft(fixed(r.ratio(), 1), 9) +
               padLeft(std::to_string(r.triangles), 17) + "\n";
    }
    return out;
}

std::string formatSpeedJson(const std::vector<SceneSpeed>& rows) {
    std::string out = "[\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        const SceneSpeed& r = rows[i];
        out += "  {\"key\": " + jsonString(r.key) + ", \"msPerFrame\": " + fixed(r.msPerFrame, 4) +
               ", \"framesPerSecond\": " + fixed(r.framesPerSecond(), 1) +
               ", \"cpuMsPerFrame\": " + fixed(r.cpuMsPerFrame, 4) +
               ", \"emptyMsPerFrame\": " + fixed(r.emptyMsPerFrame, 4) +
               ", \"ratioToEmpty\": " + fixed(r.ratio(), 2) +
               ", \"trianglesPerFrame\": " + std::to_string(r.triangles);
        if (!r.passes.empty()) {
            out += ", \"passes\": [";
            for (size_t p = 0; p < r.passes.size(); ++p)
                out += std::string(p ? ", " : "") + "{\"name\": " + jsonString(r.passes[p].name) +
                       ", \"msPerFrame\": " + fixed(r.passes[p].msPerFrame, 4) +
                       ", \"trianglesPerFrame\": " + std::to_string(r.passes[p].triangles) + "}";
            out += "]";
        }
        out += std::string("}") + (i + 1 < rows.size() ? ",\n" : "\n");
    }
    return out + "]\n";
}

std::string formatLayerRatioTable(const std::vector<LayerRatio>& rows) {
    std::string out = "scene              driver ms  layer ms  x driver  frames  refused calls\n";
    for (const LayerRatio& r : rows)
        out += padRight(r.key, 17) + padLeft(fixed(r.driverMsPerFrame, 2), 11) +
               padLeft(fixed(r.layerMsPerFrame, 2), 10) + padLeft(fixed(r.ratio(), 2), 10) +
               padLeft(std::to_string(r.frames), 8) + padLeft(std::to_string(r.refusedCalls), 15) +
               "\n";
    return out;
}

std::string formatLayerRatioJson(const std::vector<LayerRatio>& rows) {
    std::string out = "[\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        const LayerRatio& r = rows[i];
        out += "  {\"key\": " + jsonString(r.key) +
               ", \"driverMsPerFrame\": " + fixed(r.driverMsPerFrame, 4) +
               ", \"layerMsPerFrame\": " + fixed(r.layerMsPerFrame, 4) +
               ", \"ratio\": " + fixed(r.ratio(), 4) + ", \"frames\": " + std::to_string(r.frames) +
               ", \"refusedCalls\": " + std::to_string(r.refusedCalls) + "}" +
               (i + 1 < rows.size() ? ",\n" : "\n");
    }
    return out + "]\n";
}

std::string formatMemoryTable(const std::vector<MemoryTrace>& traces) {
    std::string out =
        "scene              clicks  seconds  start MB    end MB  growth MB  MB/min    settled"
        "  heap growth MB\n";
    for (const MemoryTrace& t : traces) {
        if (t.residentBytes.empty())
            continue;
        long settled = 0;
        const bool hasSettled = t.settledGrowth(settled);
        out += padRight(t.key, 17) + padLeft(std::to_string(t.clicks), 8) +
               padLeft(fixed(t.seconds.back() - t.seconds.front(), 0), 9) +
               padLeft(fixed(megabytes(t.residentBytes.front()), 1), 10) +
               padLeft(fixed(megabytes(t.residentBytes.back()), 1), 10) +
               padLeft(fixed(megabytes(t.growth()), 2), 11) +
               padLeft(t.clicks > 0 ? "-" : fixed(megabytes(long(t.growthPerMinute())), 3), 8) +
               padLeft(hasSettled ? fixed(megabytes(settled), 2) : "-", 11) +
               padLeft(fixed(megabytes(t.heapGrowth()), 2), 16) + "\n";
    }
    return out;
}

std::string formatMemoryJson(const std::vector<MemoryTrace>& traces) {
    std::string out = "[\n";
    for (size_t i = 0; i < traces.size(); ++i) {
        const MemoryTrace& t = traces[i];
        long settled = 0;
        const std::string settledText =
            t.settledGrowth(settled) ? std::to_string(settled) : std::string("null");
        out += "  {\"key\": " + jsonString(t.key) + ", \"clicks\": " + std::to_string(t.clicks) +
               ", \"growthBytes\": " + std::to_string(t.growth()) +
               ", \"settledGrowthBytes\": " + settledText +
               ", \"heapGrowthBytes\": " + std::to_string(t.heapGrowth()) +
               ", \"growthBytesPerMinute\": " + fixed(t.growthPerMinute(), 0) + ", \"samples\": [";
        for (size_t s = 0; s < t.seconds.size(); ++s)
            out += std::string(s ? ", " : "") + "[" + fixed(t.seconds[s], 2) + ", " +
                   std::to_string(t.residentBytes[s]) + "]";
        out += std::string("]}") + (i + 1 < traces.size() ? ",\n" : "\n");
    }
    return out + "]\n";
}

int runBench(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (answerInfoRequest(args, "diroraziv-bench", benchUsage()))
        return 0;
    BenchOptions options;
    const std::string error = parseBenchOptions(args, options);
    if (!error.empty()) {
        std::cerr << "diroraziv-bench: " << error << "\n" << benchUsage();
        return 2;
    }
    if (options.mode == BenchOptions::Help) {
        std::cout << benchUsage();
        return 0;
    }
    buildCataloguePlaylist();
    SceneRegistry& registry = SceneRegistry::instance();
    if (options.mode == BenchOptions::List) {
        for (int i = 0; i < registry.count(); ++i)
            std::cout << registry.at(i)->key() << "\t" << registry.at(i)->title() << "\n";
        return 0;
    }
    if (options.mode == BenchOptions::Startup) {
        if (!haveDisplay()) {
            std::cerr << "diroraziv-bench: no X display (run it under scripts/with-xvfb.sh)\n";
            return 1;
        }
        char self[4096] = {};
        const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
        const std::string benchPath = length > 0 ? std::string(self, size_t(length)) : argv[0];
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
    const std::string keyError = resolveKeys(options.keys, indices);
    if (!keyError.empty()) {
        std::cerr << "diroraziv-bench: " << keyError << "\n";
        return 2;
    }
    if (!haveDisplay()) {
        std::cerr << "diroraziv-bench: no X display (run it under scripts/with-xvfb.sh)\n";
        return 1;
    }
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    openWindow(&toolkitArgc, toolkitArgv);
    // Frames are drawn here, one after the other; the toolkit only reports the window size.
    glutDisplayFunc([] {});
    glutIdleFunc(nullptr);
    if (!waitForWindowSize()) {
        std::cerr << "diroraziv-bench: the window never reported its size\n";
        return 1;
    }
    prepareFirstScene();

    if (options.mode == BenchOptions::ThroughLayer) {
        char self[4096] = {};
        const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
        const std::string benchPath = length > 0 ? std::string(self, size_t(length)) : argv[0];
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
