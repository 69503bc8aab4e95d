/*
 * Sorts assembled triangles by their window-space facing into those filled as they are and those
 * outlined as line segments, using each triangle's edge flags so that only boundary edges are
 * drawn. Both output vectors are only appended to, so the caller clears them first.
 */
#include "portable_gl/polygon_mode.h"

#include <cstring>

namespace portable_gl {

namespace {

// Twice the signed area of the triangle in window coordinates: positive when counter-clockwise
// on the screen.
float windowArea(const DeviceVertex& a, const DeviceVertex& b, const DeviceVertex& c,
                 const int viewport[4]) {
    // Viewport offsets cancel in the differences, so only half the width and height scale the
    // normalised coordinates. For example, w = 1 with (0,0), (1,0), (0,1) in a 100 x 100 viewport
    // gives (0,0), (50,0), (0,50) and an area of 2500, which is counter-clockwise.
    const float sx = float(viewport[2]) / 2, sy = float(viewport[3]) / 2;
    const float ax = a.clip[0] / a.clip[3] * sx, ay = a.clip[1] / a.clip[3] * sy;
    const float bx = b.clip[0] / b.clip[3] * sx, by = b.clip[1] / b.clip[3] * sy;
    const float cx = c.clip[0] / c.clip[3] * sx, cy = c.clip[1] / c.clip[3] * sy;
    return (bx - ax) * (cy - ay) - (cx - ax) * (by - ay);
}

} // namespace

void polygonLines(const std::vector<DeviceVertex>& triangles, const std::vector<EdgeFlags>& edges,
                  const PolygonModes& modes, std::vector<DeviceVertex>& filled,
                  std::vector<DeviceVertex>& lines) {
    // Vertices are read in threes, and a trailing one or two that make no triangle are skipped;
    // `edges` needs one entry per triangle.
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const DeviceVertex* v = &triangles[t];
        const float area = windowArea(v[0], v[1], v[2], modes.viewport);
        const bool front = modes.counterClockwiseFront ? area > 0 : area < 0;
        if (!(front ? modes.frontLines : modes.backLines)) {
            filled.insert(filled.end(), v, v + 3);
            continue;
        }
        // Culling is tested only for outlined triangles, and a culled one adds nothing to either
        // output.
        if (front ? modes.cullFront : modes.cullBack)
            continue;
        const EdgeFlags flags = edges[t / 3];
        for (int e = 0; e < 3; ++e) {
            // Bit e is the edge from v[e] to v[(e + 1) % 3]. A triangle flagged 0b101 gives the
            // edges 0 to 1 and 2 to 0, and never its diagonal 1 to 2.
            if (!(flags & (1 << e)))
                continue;
            for (const DeviceVertex* end : {&v[e], &v[(e + 1) % 3]}) {
                DeviceVertex point = *end;
                // The polygon's facing picks its colour; the line shows it as its front colour.
                if (!front)
                    std::memcpy(point.front, point.back, sizeof point.front);
                // Both colours end up equal, so the segment looks the same whichever facing the
                // device gives its fragments.
                std::memcpy(point.back, point.front, sizeof point.back);
                lines.push_back(point);
            }
        }
    }
}

} // namespace portable_gl
