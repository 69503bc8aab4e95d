// Films of a scene: its frames drawn in turn, written as an animated GIF or a folder of PNGs.
#pragma once

#include <string>

#include "programs/snap/snapshot_options.h"

class OffscreenTarget;
class Scene;

// Where frame `number` (from 1) of a film written as a folder of PNG frames goes.
std::string filmFramePath(const std::string& folder, int number);

// Draws the options' film of the scene through `target`, its controls swept and the view
// spun as the options say, and writes it to the options' output: an animated GIF, or
// numbered PNG frames in a folder, made if missing. The progress shows on standard error when
// `showProgress`. Returns "" or what went wrong; a film that fails leaves nothing behind (for a
// folder: neither the frames written so far nor the folder, if this run made it).
std::string writeFilm(Scene& scene, const SnapshotOptions& options, OffscreenTarget& target,
                      bool showProgress);
