// The command line of the snapshot renderer, parsed and checked before anything is drawn.
#pragma once

#include <string>
#include <vector>

#include "core/elapsed_time.h"
#include "programs/common/number_parsing.h"

// The latest time --at takes: every millisecond up to it is exact in a double, which the
// animations compute with.
constexpr TimeMs latestSnapshotTime = TimeMs(1) << 53;

struct ControlSetting {
    int control;       // 0 is the first control a scene adds after the standard five
    std::string value; // checked against the control once the scene is known
};

// During a film, control `control` moves evenly from `from` to `to` (checked like settings).
struct ControlSweep {
    int control;
    std::string from, to;
};

struct SnapshotOptions {
    enum Mode { One, Film, All, List, Model } mode = One;
    std::string key;    // One, Film, Model: the scene key
    std::string output; // One: the PNG path; Film: OUT.gif or a folder; All: the folder;
                        // Model: the model file
    int width = 800;
    int height = 600;
    int antialias = 1; // n x n samples a pixel
    bool transparent = false;
    bool hasUiScale = false;
    double uiScale = 1; // when not given: in proportion to the size against 800 x 600
    int frames = 50;
    double fps = 25;
    std::vector<ControlSweep> sweeps;
    double spinDegrees = 0;
    std::vector<ControlSetting> settings;
    bool hasTime = false;
    TimeMs timeMs = 0;
    bool hasTurn = false;
    double turnX = 0, turnY = 0;
    bool hasBackground = false;
    int background[3] = {0, 0, 0};
    bool withPanel = true;
    bool hasModelScale = false;
    double modelScale = 1.0; // Model: multiplies the scene's own units
};

// Parses the arguments after the program name. Returns an empty string on success, otherwise
// a one-line message saying what is wrong.
std::string parseSnapshotOptions(const std::vector<std::string>& args, SnapshotOptions& options);

// Whether a film goes to an animated GIF rather than a folder of PNG frames.
bool filmIsGif(const std::string& output);

// The controls' scale a picture of this size gets unless told otherwise.
double defaultUiScale(int width, int height);

// The usage text printed for --help and after a bad command line.
const char* snapshotUsage();
