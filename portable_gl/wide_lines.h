// Lines wider than a pixel, which ES 2 and WebGL may not draw, as two triangles per segment.
#pragma once

#include "portable_gl/device.h"

#include <vector>

namespace portable_gl {

// The width the driver draws a non-antialiased line at: rounded to whole pixels, at least one,
// as GL asks.
float rasterLineWidth(float width);

// Appends to `triangles` two triangles for each segment of `lines` (pairs of vertices in clip
// coordinates), widened by `width` pixels in window space the way the driver widens its own
// non-antialiased lines: across the minor axis, a segment that is more horizontal than vertical
// growing up and down, a steeper one left and right. `viewport` is x, y, width, height.
void widenLines(const std::vector<DeviceVertex>& lines, float width, const int viewport[4],
                std::vector<DeviceVertex>& triangles);

} // namespace portable_gl
