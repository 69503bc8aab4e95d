// Rendering registered scenes to pictures, as the window would show them after one frame.
#pragma once

#include <string>
#include <vector>

#include "draw/model_capture.h"
#include "output/picture.h"
#include "programs/snap/snapshot_options.h"

class OffscreenTarget;
class Scene;
class SnapshotSurface;

// Gives every setting and sweep that names its control that control's number in the scene,
// and checks that no control is swept twice or both set and swept. Returns an empty string,
// otherwise a one-line message (for an unknown name, one listing the scene's names).
std::string resolveControlNames(Scene& scene, std::vector<ControlSetting>& settings,
                                std::vector<ControlSweep>& sweeps);

// Checks each setting against the scene's own controls (numbered from 0 after the five
// standard widgets) without changing anything. Returns an empty string when all fit,
// otherwise a one-line message.
std::string checkSettings(Scene& scene, const std::vector<ControlSetting>& settings);

// Gives the scene's controls their settings; they must have passed checkSettings.
void applySettings(Scene& scene, const std::vector<ControlSetting>& settings);

// Checks both ends of each sweep like settings; buttons cannot be swept.
std::string checkSweeps(Scene& scene, const std::vector<ControlSweep>& sweeps);

// Gives each swept control its value at `fraction` (0 at the start, 1 at the end) of the way.
void applySweeps(Scene& scene, const std::vector<ControlSweep>& sweeps, double fraction);

class Adjustable;
// How a control's settings read in --list-controls: "0 to 1", "any angle in radians", ...
std::string controlRange(const Adjustable& control);
// One line a control, in order: its number, name, kind and range.
std::string controlList(Scene& scene);

// What changes from one frame of a film to the next.
struct FrameState {
    bool warmUp = true;   // draw once before, 16 ms earlier, as the first frame of a run
    bool hasTime = false; // otherwise the real clock
    TimeMs timeMs = 0;
    double spinDegrees = 0; // about the vertical axis, after any --turn
};

// Draws the scene through `target` at the options' size, supersampling, panel scale, turn,
// background or transparency, and returns the picture (RGB, or RGB with alpha when
// transparent). The scene's trackball, panel scale and the background colour are left as they
// were.
Picture renderPicture(Scene& scene, const SnapshotOptions& options, OffscreenTarget& target,
                      const FrameState& frame);

// Records the scene's 3D model as it would be drawn at the options' time, in its own
// coordinates (the view's turn plays no part), scaled by the options' model scale, then laid
// on a build plate with z up when the options or the format (STL) ask for it.
ModelCapture captureSceneModel(Scene& scene, const SnapshotOptions& options);

// The whole command line, drawn on `surface`: returns the exit status (0 done, 1 no display,
// no GL to draw with or a file that cannot be written, 2 bad input). Messages go to standard
// error, the list to standard output.
int runSnapshot(int argc, char** argv, SnapshotSurface& surface);
