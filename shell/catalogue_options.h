// The command line of the catalogue viewer: playlist, window and exhibit-mode options.
#pragma once

#include <string>
#include <vector>

// How much moves by itself: as the system or browser asks (a page follows the browser's
// reduced-motion preference), always everything (a kiosk or a lesson), or reduced.
enum class MotionChoice { System, Full, Reduced };

struct CatalogueOptions {
    bool help = false;
    std::vector<std::string> scenes; // the playlist; empty for every exhibit in teaching order
    std::string start;               // the exhibit shown first; empty for the playlist's first
    bool fullscreen = false;
    double uiScale = 1.0;
    bool hasUiScale = false; // otherwise full screen and the kiosk follow the screen's size
    // The exhibit's title at the top: 1 shown, 0 not, -1 not said (shown in the kiosk only).
    int titles = -1;
    int maxFps = 60;
    bool kiosk = false;
    double idleResetSeconds = 0.0; // 0: never
    double tourSeconds = 0.0;      // 0: no tour
    bool hideCursor = false;
    bool highContrast = false; // the controls in colours of at least 4.5:1 (text) and 3:1
    MotionChoice motion = MotionChoice::System;
    bool checkGl = false; // report GL errors after every frame, for the soak
};

// Parses the arguments after the program name against the exhibits that may be named.
// Returns an empty string on success, otherwise a one-line message saying what is wrong.
std::string parseCatalogueOptions(const std::vector<std::string>& args,
                                  const std::vector<std::string>& knownKeys,
                                  CatalogueOptions& options);

// The largest factor --ui-scale takes.
constexpr double largestUiScale = 6.0;

// The UI scale a width x height screen calls for: the smaller of width/800 and height/600,
// from 1 to largestUiScale.
double uiScaleForScreen(int width, int height);

// The keys of the playlist the options ask for: the --scenes list, or every known key.
std::vector<std::string> playlistKeys(const CatalogueOptions& options,
                                      const std::vector<std::string>& knownKeys);

// The text printed for --help: usage and the table of options.
const char* catalogueUsage();
