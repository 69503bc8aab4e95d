// The command line of the snapshot renderer, parsed and checked before anything is drawn.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/elapsed_time.h"
#include "core/model_mesh.h"
#include "core/number_parsing.h"

// The latest time --at takes: every millisecond up to it is exact in a double, which the
// animations compute with.
constexpr TimeMs latestSnapshotTime = TimeMs(1) << 53;

// A control is given by its number, 0 for the first control a scene adds after the standard
// five, or by its name; a name is looked up once the scene is known and its number set then.
struct ControlSetting {
    int control;       // -1 until a name is looked up
    std::string value; // checked against the control once the scene is known
    std::string name;  // empty when given by number

    ControlSetting(int control = -1, std::string value = "", std::string name = "")
        : control(control), value(std::move(value)), name(std::move(name)) {}
};

// During a film, control `control` moves evenly from `from` to `to` (checked like settings).
struct ControlSweep {
    int control;
    std::string from, to;
    std::string name;

    ControlSweep(int control = -1, std::string from = "", std::string to = "",
                 std::string name = "")
        : control(control), from(std::move(from)), to(std::move(to)), name(std::move(name)) {}
};

struct SnapshotOptions {
    enum Mode { One, Film, All, List, ListControls, Model } mode = One;
    std::string key;    // One, Film, Model, ListControls: the scene key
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
    double modelScale = 1.0; // Model, with --model-scale: multiplies the scene's own units
    bool hasModelSize = false;
    // Model, without --model-scale: the longest side of the model's box, in millimetres.
    double modelSize = defaultModelSize;
    // Model: 'y' keeps the scene's own axes (y up), 'z' lays the model on a build plate with z
    // up; 0 when not given, which is 'z' for STL and 'y' for the formats that keep colour.
    char modelUp = 0;
};

// Parses the arguments after the program name. Returns an empty string on success, otherwise
// a one-line message saying what is wrong.
std::string parseSnapshotOptions(const std::vector<std::string>& args, SnapshotOptions& options);

// Whether a film goes to an animated GIF rather than a folder of PNG frames.
bool filmIsGif(const std::string& output);

// The controls' scale a picture of this size gets unless told otherwise.
double defaultUiScale(int width, int height);

// The usage text printed for --help and after a bad command line, naming `program` (the
// snapshot tool and its twin drawing through the portable layer share it).
std::string snapshotUsage(const std::string& program);
