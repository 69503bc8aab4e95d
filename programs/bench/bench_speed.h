// Frame times, CPU time and triangles per frame of each exhibit drawn in the window, and
// their table and JSON.
#pragma once

#include <string>
#include <vector>

struct BenchOptions;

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

// Each exhibit at the playlist indices timed in turn, once a round, with its empty frame just
// before it; medians over the rounds.
std::vector<SceneSpeed> measureSpeed(const BenchOptions& options, const std::vector<int>& indices);

std::string formatSpeedTable(const std::vector<SceneSpeed>& rows);
std::string formatSpeedJson(const std::vector<SceneSpeed>& rows);
