// Recording what a drawing routine draws as a coloured triangle mesh in its own coordinates.
#pragma once

#include <functional>
#include <string>

#include "core/model_mesh.h"

struct ModelCapture {
    ModelMesh mesh;         // merged, consistently wound where the surface allows
    int linesAndPoints = 0; // primitives with no surface, left out of the mesh
    std::string error;      // empty when the capture succeeded
};

// Runs `draw` in GL feedback mode with the model-view matrix the identity, so every
// triangle, quad, strip, fan, polygon and GLU quadric it sends (directly or from display
// lists) comes back in the coordinates it was drawn in, with its colour: the current colour
// where lighting is off, and where it is on the material's emission plus its ambient colour
// (the ambient colour of every lit surface here equals its diffuse one). Lights, blending and
// the depth test play no part. `draw` runs once in a wide box to find where it draws, then
// in a box fitted to that, so that nothing is clipped and positions keep the precision of
// single floats, once as seen and once in a mirror, so that faces a drawing culls as turned
// away come back too (faces seen edge-on are culled both times). The state of the GL context
// is left as it was found.
ModelCapture captureModel(const std::function<void()>& draw);
