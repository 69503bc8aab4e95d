// Captures what a drawing emits, vertex by vertex, with the normal each vertex carried.
#pragma once

#include <functional>
#include <vector>

#include "core/vec.h"

namespace probe {

struct Vertex {
    Vec3 position; // model coordinates of the modelview in force when the drawing ran
    Vec3 normal;   // unit length, in the same coordinates
};

// One rasterised primitive (quads and strips arrive as triangles or polygons).
using Primitive = std::vector<Vertex>;

// Runs `draw` twice in feedback mode with the model-view matrix at the identity, lit by
// coloured directional lights along the axes, and reads each vertex's normal back from its
// lit colour. The drawing's own materials are overridden for the capture. Geometry outside
// the cube [-extent, extent]^3 is clipped.
std::vector<Primitive> capture(const std::function<void()>& draw, double extent = 10.0);

std::vector<Vertex> allVertices(const std::vector<Primitive>& primitives);

double distance(const Vec3& a, const Vec3& b);

} // namespace probe
