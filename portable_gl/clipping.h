// The view-volume clipping that selection, feedback and depth read-back do on the CPU, as the
// rasteriser does it: the same planes in the same order, new vertices interpolated from the
// outside vertex toward the inside one, clipped polygons given back as fans, facing found on
// each piece in window coordinates. Driver and layer then report the same vertices.
#pragma once

#include "portable_gl/device.h"

#include <vector>

namespace portable_gl {

// A vertex after clipping, in window coordinates (depth 0 at the near plane, 1 at the far),
// with the colour of the face it belongs to.
struct WindowVertex {
    float x, y, z;
    float colour[4];
};

struct ClipState {
    int viewport[4];
    bool cull;
    unsigned cullFace;  // GL_FRONT, GL_BACK or GL_FRONT_AND_BACK
    unsigned frontFace; // GL_CCW or GL_CW
};

// Clips triangles (three vertices each, as assembled for drawing) and appends the surviving
// triangles, three vertices each, leaving out those culled by facing. Back-facing pieces take
// the back colour.
void clipTriangles(const DeviceVertex* vertices, int count, const ClipState& state,
                   std::vector<WindowVertex>& out);

// Clips lines (two vertices each) and appends the surviving lines, two vertices each.
void clipLines(const DeviceVertex* vertices, int count, const ClipState& state,
               std::vector<WindowVertex>& out);

} // namespace portable_gl
