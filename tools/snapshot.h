// Rendering registered scenes to pictures, as the window would show them after one frame.
#pragma once

#include <string>
#include <vector>

#include "geom/model_capture.h"
#include "tools/snapshot_options.h"

class Scene;

// Checks each setting against the scene's own controls (numbered from 0 after the five
// standard widgets) without changing anything. Returns an empty string when all fit,
// otherwise a one-line message.
std::string checkSettings(Scene& scene, const std::vector<ControlSetting>& settings);

// Gives the scene's controls their settings; they must have passed checkSettings.
void applySettings(Scene& scene, const std::vector<ControlSetting>& settings);

// Draws the scene into the current GL context's back buffer at the options' size, time, turn
// and background, and returns the picture, top row first, 3 bytes a pixel. The scene's
// trackball and the background colour are left as they were.
std::vector<unsigned char> renderSnapshot(Scene& scene, const SnapshotOptions& options);

// Records the scene's 3D model as it would be drawn at the options' time, in its own
// coordinates (the view's turn plays no part), scaled by the options' model scale.
ModelCapture captureSceneModel(Scene& scene, const SnapshotOptions& options);

// The whole command line: returns the exit status (0 done, 1 no display or a file that
// cannot be written, 2 bad input). Messages go to standard error, the list to standard
// output.
int runSnapshot(int argc, char** argv);
