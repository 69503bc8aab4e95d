// Resident memory and the allocator's blocks in use while an exhibit idles or while the map
// is clicked, and their table and JSON.
#include "programs/bench/bench_memory.h"

#include <GL/freeglut.h>
#include <fstream>
#include <iostream>
#include <malloc.h>
#include <unistd.h>

#include "core/elapsed_time.h"
#include "programs/bench/bench_figures.h"
#include "programs/bench/bench_options.h"
#include "programs/bench/bench_window.h"
#include "shell/event_dispatch.h"
#include "stage/scene.h"

namespace {

// Binary megabytes, so 3145728 bytes give 3.0.
double megabytes(long bytes) {
    return double(bytes) / (1024.0 * 1024.0);
}

// Both memory figures now, taken at `seconds` into the trace.
void addSample(MemoryTrace& trace, double seconds) {
    // The three vectors grow together, so index s of each belongs to one sample; settledGrowth and
    // formatMemoryJson rely on that.
    trace.seconds.push_back(seconds);
    trace.residentBytes.push_back(residentBytes());
    trace.heapBytes.push_back(heapBytesInUse());
}

// A window point (y down, as the toolkit reports it) over a region of the map, or false.
bool findRegionPoint(Scene& scene, int& x, int& y) {
    // Scans every fifth pixel of the middle half across and from the middle row upward, with pick
    // taking y up; the first point whose pick is a region from 1 to 6 wins.
    for (int gy = ViewportSize.height / 2; gy < ViewportSize.height; gy += 5)
        for (int gx = ViewportSize.width / 4; gx < 3 * ViewportSize.width / 4; gx += 5) {
            const int region = scene.pick({double(gx), double(gy)});
            if (region >= 1 && region <= 6) {
                x = gx;
                // Turned into the toolkit's y down for onMouse: with a height of 600, a hit at gy
                // 400 becomes y 200.
                y = ViewportSize.height - gy;
                return true;
            }
        }
    return false;
}

} // namespace

double MemoryTrace::growthPerMinute() const {
    // Any click trace gives 0, as does a trace with fewer than two samples; otherwise the whole
    // growth is scaled to a minute, so 6 MB over a 120 s span gives 3 MB a minute.
    if (seconds.size() < 2 || clicks > 0)
        return 0;
    const double span = seconds.back() - seconds.front();
    return span > 0 ? double(growth()) * 60.0 / span : 0;
}

bool MemoryTrace::settledGrowth(long& bytes) const {
    // from equal to the size means no start found yet; a click trace of three or more samples
    // starts at index 1, the sample after the first click.
    size_t from = residentBytes.size();
    if (clicks > 1 && residentBytes.size() > 2)
        from = 1;
    // For an idle trace, the first sample at or after 60 s that is not the last one: with samples
    // at 0, 10, ..., 70 it is the one at 60, and a span of 60 s or less yields false.
    for (size_t s = 1; clicks == 0 && s + 1 < seconds.size() && from == residentBytes.size(); ++s)
        if (seconds[s] >= 60.0)
            from = s;
    if (from >= residentBytes.size())
        return false;
    bytes = residentBytes.back() - residentBytes[from];
    return true;
}

long heapBytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    // In glibc's mallinfo2, uordblks counts bytes in chunks allocated from the arenas and hblkhd
    // bytes in blocks allocated with mmap; their sum is everything handed out.
    return long(info.uordblks + info.hblkhd);
}

long residentBytes() {
    // statm gives the total size and then the resident size, both in pages; 25600 resident pages
    // of 4096 bytes make 100 MB.
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = -1;
    if (!(statm >> size >> resident))
        return -1;
    return resident * sysconf(_SC_PAGESIZE);
}

std::vector<MemoryTrace> measureIdleMemory(const BenchOptions& options,
                                           const std::vector<int>& indices) {
    std::vector<MemoryTrace> traces;
    const FrameContext context = benchContext(options);
    for (int index : indices) {
        Scene& scene = show(index);
        MemoryTrace trace;
        trace.key = scene.key();
        // The settle frames come before the clock starts, so the first sample is not taken on an
        // undrawn scene.
        timeFrames([&] { drawSceneFrame(scene, context); }, options.settle, 0.1);
        const long long start = elapsedTimeMs();
        // nextSample steps by the interval rather than from the current time, so samples stay near
        // multiples of it: interval 10 over 60 s samples near 0, 10, ..., 60, seven in all.
        double nextSample = 0;
        for (;;) {
            const double at = (elapsedTimeMs() - start) / 1000.0;
            if (at >= nextSample) {
                addSample(trace, at);
                nextSample += options.interval;
            }
            // Checked after sampling, so the sample that reaches the span is kept.
            if (at >= options.seconds)
                break;
            drawSceneFrame(scene, context);
        }
        // The first pass always samples at about 0, so seconds is never empty here; with interval
        // 10 and a 65 s span the last sample falls near 60, so one more is taken near 65.
        if (trace.seconds.back() < options.seconds) {
            addSample(trace, (elapsedTimeMs() - start) / 1000.0);
        }
        std::cerr << "  " << trace.key << ": " << fixed(megabytes(trace.growth()), 2)
                  << " MB growth\n";
        traces.push_back(trace);
    }
    return traces;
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
    // A non-zero clicks marks this as a click trace: growthPerMinute gives 0, settledGrowth starts
    // after the first click and the table prints "-" for MB/min.
    trace.clicks = options.clicks;
    const long long start = elapsedTimeMs();
    addSample(trace, 0);
    for (int click = 0; click < options.clicks; ++click) {
        onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
        drawSceneFrame(scene, context);
        onMouse(GLUT_LEFT_BUTTON, GLUT_UP, x, y);
        drawSceneFrame(scene, context);
        // After the first click too: the driver prepares what the first one needs once.
        if (click == 0 && options.clicks > 1) {
            // With a single click there is no middle sample, only two, so settledGrowth returns
            // false.
            addSample(trace, (elapsedTimeMs() - start) / 1000.0);
        }
    }
    addSample(trace, (elapsedTimeMs() - start) / 1000.0);
    traces.push_back(trace);
    return "";
}

std::string formatMemoryTable(const std::vector<MemoryTrace>& traces) {
    std::string out =
        "scene              clicks  seconds  start MB    end MB  growth MB  MB/min    settled"
        "  heap growth MB\n";
    for (const MemoryTrace& t : traces) {
        // A trace without samples would have no front or back to print.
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

// Samples go out as [seconds, residentBytes] pairs; heap samples appear only as heapGrowthBytes,
// and null stands for a trace without a settled part.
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
        // A comma follows each element except the last, keeping the array valid JSON.
        out += std::string("]}") + (i + 1 < traces.size() ? ",\n" : "\n");
    }
    return out + "]\n";
}
