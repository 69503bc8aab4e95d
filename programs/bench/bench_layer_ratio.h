// Each exhibit's frame time through the driver against the same frames through the portable
// layer, and their table and JSON.
#pragma once

#include <string>
#include <vector>

struct BenchOptions;

// One exhibit's frame time through the driver and through the portable layer, side by side.
struct LayerRatio {
    std::string key;
    double driverMsPerFrame = 0;
    double layerMsPerFrame = 0;
    long frames = 0;        // timed frames of each, the same ones
    long refusedCalls = -1; // calls the layer refused in its run: its picture is not complete
    double ratio() const { return driverMsPerFrame > 0 ? layerMsPerFrame / driverMsPerFrame : 0; }
};

// Each exhibit at the playlist indices timed here, off screen in the window's back buffer,
// then the same frames by `companion` (diroraziv-bench-es) through the layer, alternately, so
// that both see the machine alike; medians over the rounds. Returns "" or what went wrong.
std::string measureLayerRatio(const BenchOptions& options, const std::vector<int>& indices,
                              const std::string& companion, std::vector<LayerRatio>& result);

std::string formatLayerRatioTable(const std::vector<LayerRatio>& rows);
std::string formatLayerRatioJson(const std::vector<LayerRatio>& rows);
