// The command line of the benchmark, parsed and checked before the window opens.
#pragma once

#include <string>
#include <vector>

struct BenchOptions {
    enum Mode { Speed, Memory, Clicks, Startup, ThroughLayer, List, Help } mode = Speed;
    std::vector<std::string> keys; // empty: every exhibit, in catalogue order
    double seconds = 2.0;          // Speed: timed span per scene; Memory: idle span per scene
    double settle = 1.0;           // frames drawn before anything is measured
    int rounds = 1;                // Speed: passes over the scenes; the median is reported
    double interval = 10.0;        // Memory: seconds between two resident-memory samples
    int clicks = 0;                // Clicks: presses on a region of the map
    int starts = 5;                // Startup: starts of each program timed
    bool json = false;
    bool reference = false; // draw the way kept for comparisons, not the fast way
    bool passes = false;    // Speed: also time each named pass of a scene alone
};

// Parses the arguments after the program name. Returns an empty string on success, otherwise
// a one-line message saying what is wrong.
std::string parseBenchOptions(const std::vector<std::string>& args, BenchOptions& options);

// The usage text printed for --help and after a bad command line.
const char* benchUsage();
