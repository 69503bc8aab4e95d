#include "portable_gl/wide_lines.h"

#include <algorithm>
#include <cmath>

namespace portable_gl {

namespace {

// A window-space offset moved into clip coordinates at the vertex's own w, so that depth and
// the colours' perspective stay those of the line.
DeviceVertex shifted(const DeviceVertex& v, float dx, float dy, const int viewport[4]) {
    DeviceVertex out = v;
    out.clip[0] += dx * 2 / float(viewport[2]) * v.clip[3];
    out.clip[1] += dy * 2 / float(viewport[3]) * v.clip[3];
    return out;
}

// The point a fraction t of the way from a to b (beyond them for t outside 0..1), with every
// attribute interpolated; exact in window space where w is the same at both ends, as under the
// widgets' orthographic projection.
DeviceVertex along(const DeviceVertex& a, const DeviceVertex& b, float t) {
    DeviceVertex out;
    for (int k = 0; k < 4; ++k) {
        out.clip[k] = a.clip[k] + (b.clip[k] - a.clip[k]) * t;
        out.front[k] = a.front[k] + (b.front[k] - a.front[k]) * t;
        out.back[k] = a.back[k] + (b.back[k] - a.back[k]) * t;
    }
    for (int k = 0; k < 2; ++k)
        out.texture[k] = a.texture[k] + (b.texture[k] - a.texture[k]) * t;
    return out;
}

// How far an end of a segment moves back along the major axis so that the quad starts and
// stops at the pixels the driver's line does. GL draws the pixels whose diamond the line leaves
// (the diamond-exit rule); for a line along x, that is the columns whose centre lies past
// x - 1/2 + |y's offset from its row's centre| at either end, and likewise along y.
float endShift(float minor) {
    return 0.5f - std::fabs(minor - std::floor(minor) - 0.5f);
}

// A line leaves out a pixel whose centre is exactly at its (shifted) start and keeps one exactly
// at its end; a triangle keeps a centre on its left or bottom edge and leaves one on its right
// or top edge. For a line running up or right that is the wrong way round at both ends, which
// one step of the rasteriser's 1/256-pixel grid forward puts right.
constexpr float gridStep = 1.0f / 256;

float endShift(float minor, float travel) {
    return travel >= 0 ? gridStep - endShift(minor) : endShift(minor);
}

} // namespace

float rasterLineWidth(float width) {
    return std::max(1.0f, std::floor(width + 0.5f));
}

void widenLines(const std::vector<DeviceVertex>& lines, float width, const int viewport[4],
                std::vector<DeviceVertex>& triangles) {
    if (viewport[2] <= 0 || viewport[3] <= 0)
        return;
    const float half = width / 2;
    // Window coordinates as the driver's viewport transform makes them (scale and offset).
    const float scaleX = float(viewport[2]) / 2, scaleY = float(viewport[3]) / 2;
    const float offsetX = float(viewport[0]) + scaleX, offsetY = float(viewport[1]) + scaleY;
    auto window = [&](const DeviceVertex& v, float& x, float& y) {
        x = v.clip[0] / v.clip[3] * scaleX + offsetX;
        y = v.clip[1] / v.clip[3] * scaleY + offsetY;
    };
    // The rasteriser's grid of 1/256 pixel, where the driver decides which diamonds a line leaves.
    auto snap = [](float& value) { value = std::round(value * 256) / 256; };
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        const DeviceVertex& a = lines[i];
        const DeviceVertex& b = lines[i + 1];
        if (a.clip[3] == 0 || b.clip[3] == 0)
            continue;
        float ax, ay, bx, by;
        window(a, ax, ay);
        window(b, bx, by);
        // Which axis is major is decided before snapping: a line at 45 degrees goes the way its
        // unrounded ends say, as the driver's does.
        const bool alongX = std::fabs(bx - ax) >= std::fabs(by - ay);
        snap(ax), snap(ay), snap(bx), snap(by);
        const float dx = bx - ax, dy = by - ay;
        if (dx == 0 && dy == 0)
            continue; // leaves no diamond: GL draws nothing
        // Each end moves along the segment itself, its colours and depth with it, so the sides
        // stay on the line and the colours where the driver's line has them.
        DeviceVertex corners[4];
        if (alongX) {
            const float sa = endShift(ay, dx), sb = endShift(by, dx);
            if ((dx + sb - sa) * dx <= 0)
                continue; // within one diamond: no pixel is left
            const DeviceVertex start = along(a, b, sa / dx), end = along(a, b, 1 + sb / dx);
            corners[0] = shifted(start, 0, -half, viewport);
            corners[1] = shifted(end, 0, -half, viewport);
            corners[2] = shifted(end, 0, half, viewport);
            corners[3] = shifted(start, 0, half, viewport);
        } else {
            const float sa = endShift(ax, dy), sb = endShift(bx, dy);
            if ((dy + sb - sa) * dy <= 0)
                continue;
            const DeviceVertex start = along(a, b, sa / dy), end = along(a, b, 1 + sb / dy);
            corners[0] = shifted(start, -half, 0, viewport);
            corners[1] = shifted(end, -half, 0, viewport);
            corners[2] = shifted(end, half, 0, viewport);
            corners[3] = shifted(start, half, 0, viewport);
        }
        triangles.insert(triangles.end(),
                         {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]});
    }
}

} // namespace portable_gl
