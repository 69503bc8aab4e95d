// Three ways of posing every exhibit, shared by the tests that draw each exhibit in several
// poses: where its own controls stand, the clock and the turn of the view.
#pragma once

#include <vector>

#include "programs/snap/snapshot_options.h"

class Scene;

struct Pose {
    const char* name;
    double slider;
    double dial;
    int choice; // the last choice of a row when past it
    int buttonPresses;
    int timeMs;
    double turnX, turnY;
};

extern const Pose poses[3];

// The scene's own controls set as the pose says (a negative value leaves a control alone).
std::vector<ControlSetting> settingsFor(Scene& scene, const Pose& pose);
