// A scene's own controls on the snapshot tool's command line: found by name, checked, set,
// swept through a film and listed.
#pragma once

#include <string>
#include <vector>

#include "programs/snap/snapshot_options.h"

class Adjustable;
class Scene;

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

// How a control's settings read in --list-controls: "0 to 1", "any angle in radians", ...
std::string controlRange(const Adjustable& control);
// One line a control, in order: its number, name, kind and range.
std::string controlList(Scene& scene);
