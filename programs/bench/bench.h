// The benchmark: timing, counting and memory figures per exhibit, and their table and JSON.
#pragma once

#include <string>
#include <vector>

// One pass of a scene drawn alone: the frame with only that pass and the controls.
struct PassSpeed {
    std::string name; // "controls only" for the frame with no pass at all
    double msPerFrame = 0;
    long triangles = 0;
};

struct SceneSpeed {
    std::string key;
    double msPerFrame = 0;
    double cpuMsPerFrame = 0; // every thread of the process, the driver's included
    double emptyMsPerFrame = 0;
    long triangles = 0;            // as the rasteriser receives them: in view, after clipping
    std::vector<PassSpeed> passes; // with --passes, for scenes that name their passes
    double framesPerSecond() const { return msPerFrame > 0 ? 1000.0 / msPerFrame : 0; }
    double ratio() const { return emptyMsPerFrame > 0 ? msPerFrame / emptyMsPerFrame : 0; }
};

// One exhibit's frame time through the driver and through the portable layer, side by side.
struct LayerRatio {
    std::string key;
    double driverMsPerFrame = 0;
    double layerMsPerFrame = 0;
    long frames = 0;        // timed frames of each, the same ones
    long refusedCalls = -1; // calls the layer refused in its run: its picture is not complete
    double ratio() const { return driverMsPerFrame > 0 ? layerMsPerFrame / driverMsPerFrame : 0; }
};

std::string formatLayerRatioTable(const std::vector<LayerRatio>& rows);
std::string formatLayerRatioJson(const std::vector<LayerRatio>& rows);

// Resident memory at each sample of an idle span (or before the clicks, after the first and
// after the last), in bytes.
struct MemoryTrace {
    std::string key;
    std::vector<double> seconds;
    std::vector<long> residentBytes;
    // The allocator's blocks in use at the same samples: what a leak adds to, without the
    // free space the heap keeps for reuse.
    std::vector<long> heapBytes;
    int clicks = 0; // 0 for an idle span
    long growth() const {
        return residentBytes.empty() ? 0 : residentBytes.back() - residentBytes.front();
    }
    long heapGrowth() const { return heapBytes.empty() ? 0 : heapBytes.back() - heapBytes.front(); }
    // Growth per minute over the span; 0 for a trace without time.
    double growthPerMinute() const;
    // Growth once settled: after the first click, or after the first minute of an idle span
    // (while the driver's buffers find their sizes, the heap's free pages are touched once);
    // false where the trace has no such part.
    bool settledGrowth(long& bytes) const;
};

std::string formatSpeedTable(const std::vector<SceneSpeed>& rows);
std::string formatSpeedJson(const std::vector<SceneSpeed>& rows);
std::string formatMemoryTable(const std::vector<MemoryTrace>& traces);
std::string formatMemoryJson(const std::vector<MemoryTrace>& traces);

// A number with this many decimals; text padded with spaces to a width, on the left or right.
std::string fixed(double value, int decimals);
std::string padLeft(const std::string& text, size_t width);
std::string padRight(const std::string& text, size_t width);

// The median of the values (the mean of the middle two for an even count); 0 for none.
double median(std::vector<double> values);

// Resident memory of this process in bytes, or -1 where it cannot be read.
long residentBytes();
// Bytes in blocks the C library's allocator has handed out and not had back.
long heapBytesInUse();

// The whole command line: returns the exit status (0 done, 1 no display, 2 bad input).
int runBench(int argc, char** argv);
