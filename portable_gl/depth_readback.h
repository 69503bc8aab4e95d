// Depth read-back, which ES 2 lacks. Picking reads the depth of a small square it has just
// cleared and drawn with the scissor test on, so while the scissor box is small the layer
// keeps the triangles it draws (clipped, in window coordinates) since the last depth clear,
// and a depth read rasterises them at the pixel centres with the same depth test, in a 24-bit
// depth buffer like the driver's. Any other depth read is refused.
#pragma once

#include "portable_gl/clipping.h"
#include "portable_gl/device.h"

namespace portable_gl {

// The largest scissor box, in pixels each way, whose drawing is kept for depth reads.
constexpr int depthKeptSide = 64;

struct DepthState {
    bool test;
    unsigned func;
    bool mask;
    bool scissor;
    int scissorBox[4];
};

// A depth clear: starts keeping what is drawn inside a small enough scissor box, or stops.
void depthCleared(const DepthState& state, float clearDepth);

bool keepingDepth();

// Keeps what an assembled primitive leaves in the depth buffer.
void depthDrawn(bool lines, const DeviceVertex* vertices, int count, const ClipState& clip,
                const DepthState& state);

// Fills width x height depths (rows bottom first) if what was kept covers them; false when
// the read cannot be answered.
bool readDepth(int x, int y, int width, int height, float* out);

} // namespace portable_gl
