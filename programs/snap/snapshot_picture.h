// Stills: pictures of scenes drawn off screen, as the window would show them after one frame,
// and written as PNG files.
#pragma once

#include <string>
#include <vector>

#include "core/elapsed_time.h"
#include "output/picture.h"
#include "programs/snap/snapshot_options.h"

class OffscreenTarget;
class Scene;

// Makes the scene the registry's current one, so that it shows as the catalogue would: its
// arrows and list as on the catalogue's playlist.
void selectScene(Scene& scene);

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

// Draws each scene as a still at the options' time and writes it to the PNG file at the same
// place in `paths`, stopping at the first that fails; the progress shows on standard error
// when `showProgress`, its line ended on return. Returns "" or what went wrong.
std::string writeStills(const std::vector<Scene*>& scenes, const std::vector<std::string>& paths,
                        const SnapshotOptions& options, OffscreenTarget& target, bool showProgress);
