// Timing a program's start: from its launch to its first frame on screen.
#pragma once

#include <string>
#include <vector>

// Launch-to-first-frame times in ms of the empty freeglut window, of a window drawing one
// primitive of each kind the viewer's first frame has (the least any such viewer can cost
// this driver), and of the viewer, run in turn, after one unmeasured start of each.
struct StartupTimes {
    std::vector<double> emptyWindowMs;
    std::vector<double> leastDrawingMs;
    std::vector<double> viewerMs;
};

// The helpers startup timing needs, found beside the benchmark (or, for the viewer, in the
// build tree's app folder); empty strings for those missing.
struct StartupPrograms {
    std::string viewer;
    std::string emptyWindow;
    std::string probe;
};
StartupPrograms findStartupPrograms(const std::string& benchPath);

// Runs each program `runs` times; returns "" or what went wrong.
std::string measureStartup(const StartupPrograms& programs, int runs, StartupTimes& times);

std::string formatStartupTable(const StartupTimes& times);
std::string formatStartupJson(const StartupTimes& times);
