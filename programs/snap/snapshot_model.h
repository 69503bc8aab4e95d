// 3D models of a scene: its drawing recorded as a mesh and written as OBJ, PLY or STL.
#pragma once

#include <string>

#include "draw/model_capture.h"
#include "programs/snap/snapshot_options.h"

class Scene;
class SnapshotSurface;

// Records the scene's 3D model as it would be drawn at the options' time, in its own
// coordinates (the view's turn plays no part), scaled to the options' model size (or by their
// model scale), then laid on a build plate with z up when the options or the format (STL) ask
// for it.
ModelCapture captureSceneModel(Scene& scene, const SnapshotOptions& options);

// Writes the scene's model to the file the options name, and says on standard output what it
// holds and whether it is a closed solid. Returns "" or what went wrong, naming what `surface`
// refused when nothing was captured.
std::string writeSceneModel(Scene& scene, const SnapshotOptions& options,
                            const SnapshotSurface& surface);
