// glPolygonMode's GL_LINE: polygons drawn as their edges, as lines.
#pragma once

#include "portable_gl/device.h"

#include <vector>

namespace portable_gl {

// Which of a triangle's edges lie on its polygon's boundary: bit 0 for the edge from its first
// vertex to its second, bit 1 second to third, bit 2 third to first. The diagonals a quad or
// polygon is split along are not edges of it and are not drawn.
using EdgeFlags = unsigned char;

struct PolygonModes {
    bool frontLines, backLines; // GL_LINE for front- and back-facing polygons (else GL_FILL)
    bool counterClockwiseFront; // glFrontFace(GL_CCW)
    bool cullFront, cullBack;   // what culling removes, when it is on
    const int* viewport;        // x, y, width, height
};

// Splits assembled triangles by the facing GL finds for each in window space: those their
// face's mode fills stay in `filled`; the others, unless culled, become line segments in
// `lines` (pairs of vertices, each edge in the triangle's order), coloured by their face, as
// lines take the front colour.
void polygonLines(const std::vector<DeviceVertex>& triangles, const std::vector<EdgeFlags>& edges,
                  const PolygonModes& modes, std::vector<DeviceVertex>& filled,
                  std::vector<DeviceVertex>& lines);

} // namespace portable_gl
