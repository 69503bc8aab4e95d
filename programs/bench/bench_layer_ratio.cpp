// Each exhibit's frame time through the driver against the same frames through the portable
// layer, and their table and JSON.
#include "programs/bench/bench_layer_ratio.h"

#include <cstdio>
#include <iostream>

#include "programs/bench/bench_figures.h"
#include "programs/bench/bench_options.h"
#include "programs/bench/bench_window.h"
#include "programs/bench/offscreen_frames.h"
#include "shell/event_dispatch.h"
#include "stage/scene.h"

namespace {

// Frames drawn before any is timed, in both programs.
const long layerSettleFrames = 10;

// The companion's figures for the same frames: "" and the row filled in, or a message.
std::string runLayerCompanion(const std::string& companion, LayerRatio& row, int width,
                              int height) {
    // The path and key are each in single quotes so spaces survive the shell. The order follows
    // the companion's KEY WIDTH HEIGHT SETTLE_FRAMES FRAMES, for example "'/b/diroraziv-bench-es'
    // 'k' 800 600 10 240". FRAMES is the count the driver reached, so both programs time the same
    // number of frames.
    const std::string command = "'" + companion + "' '" + row.key + "' " + std::to_string(width) +
                                " " + std::to_string(height) + " " +
                                std::to_string(layerSettleFrames) + " " +
                                std::to_string(row.frames);
    // popen reads only the child's stdout, while its stderr goes to ours; that is why the failure
    // message points above.
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return "cannot run " + companion;
    long frames = 0;
    double ms = 0;
    long refused = 0;
    const int read = std::fscanf(pipe, "%ld %lf %ld", &frames, &ms, &refused);
    // The row fails on fewer than three numbers, a nonzero status or a frame count other than the
    // one asked for. On failure the row's layer fields are left unset.
    const int status = pclose(pipe);
    if (read != 3 || status != 0 || frames != row.frames)
        return companion + " did not time " + row.key + " (status " + std::to_string(status) +
               "; its message is above)";
    row.layerMsPerFrame = ms;
    row.refusedCalls = refused;
    return "";
}

} // namespace

std::string measureLayerRatio(const BenchOptions& options, const std::vector<int>& indices,
                              const std::string& companion, std::vector<LayerRatio>& result) {
    // The driver run and the companion use the window's current size, so both draw the same number
    // of pixels.
    const int width = ViewportSize.width, height = ViewportSize.height;
    // Each round has its own vector, filled with one row per scene in the order the callback is
    // called.
    std::vector<std::vector<LayerRatio>> rounds(size_t(options.rounds));
    const std::string error =
        measureInRounds(options.rounds, indices, [&](int round, Scene& scene) {
            LayerRatio row;
            row.key = scene.key();
            // The window's back buffer, never swapped: off screen, as the layer's pbuffer.
            const FrameTiming driver =
                timeOffscreenFrames(scene, width, height, layerSettleFrames, 0, options.seconds);
            row.frames = driver.frames;
            row.driverMsPerFrame = driver.msPerFrame;
            const std::string problem = runLayerCompanion(companion, row, width, height);
            if (!problem.empty())
                return problem;
            // Progress goes to stderr, so stdout carries only the table or the JSON.
            std::cerr << "  " << row.key << ": " << fixed(row.driverMsPerFrame, 2) << " ms, "
                      << fixed(row.layerMsPerFrame, 2) << " ms through the layer\n";
            rounds[size_t(round)].push_back(row);
            return std::string();
        });
    if (!error.empty())
        return error;
    // Key, frames and refused calls come from the first round; only the two times become medians.
    // This requires every round to hold the same scenes in the same order, since each row index is
    // read in every round. Driver times of 2.0, 2.4 and 2.1 ms give 2.1.
    result = rounds.front();
    for (size_t i = 0; i < result.size(); ++i) {
        result[i].driverMsPerFrame = medianOverRounds(rounds, i, &LayerRatio::driverMsPerFrame);
        result[i].layerMsPerFrame = medianOverRounds(rounds, i, &LayerRatio::layerMsPerFrame);
    }
    return "";
}

// The key is padded on the right to 17 characters; each number is padded on the left to 11, 10,
// 10, 8 and 15, so it ends under its heading.
std::string formatLayerRatioTable(const std::vector<LayerRatio>& rows) {
    std::string out = "scene              driver ms  layer ms  x driver  frames  refused calls\n";
    for (const LayerRatio& r : rows)
        out += padRight(r.key, 17) + padLeft(fixed(r.driverMsPerFrame, 2), 11) +
               padLeft(fixed(r.layerMsPerFrame, 2), 10) + padLeft(fixed(r.ratio(), 2), 10) +
               padLeft(std::to_string(r.frames), 8) + padLeft(std::to_string(r.refusedCalls), 15) +
               "\n";
    return out;
}

// Each object is on its own line with times to four decimals. A comma follows every object except
// the last.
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
