#include "portable_gl/depth_readback.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace portable_gl {
namespace {

struct Batch {
    DepthState state;
    size_t first, end; // its triangles' vertices in Kept::vertices
};

struct Kept {
    bool keeping = false;
    bool linesDrawn = false; // lines write depth too, and are not rasterised here
    int box[4] = {0, 0, 0, 0};
    float clearDepth = 1;
    std::vector<WindowVertex> vertices; // three per triangle
    std::vector<Batch> batches;
    std::vector<WindowVertex> clipped;
};

// Never destroyed: drawing may come from static destructors at exit.
Kept& kept = *new Kept;

constexpr double depthSteps = 16777215.0; // a 24-bit depth buffer

uint32_t stored(double z) {
    return uint32_t(std::lround(std::clamp(z, 0.0, 1.0) * depthSteps));
}

bool passes(unsigned func, uint32_t incoming, uint32_t present) {
    switch (func) {
    case GL_NEVER:
        return false;
    case GL_LESS:
        return incoming < present;
    case GL_EQUAL:
        return incoming == present;
    case GL_LEQUAL:
        return incoming <= present;
    case GL_GREATER:
        return incoming > present;
    case GL_NOTEQUAL:
        return incoming != present;
    case GL_GEQUAL:
        return incoming >= present;
    default:
        return true;
    }
}

// Positions snapped to the rasteriser's 1/256 of a pixel.
int64_t snapped(float coordinate) {
    return int64_t(std::llround(double(coordinate) * 256.0));
}

// Rasterises one triangle into the depth buffer of the read rectangle, sampling at pixel
// centres. A sample on an edge belongs to the triangle whose inside is above or to the right
// of that edge, in the window's y-up coordinates: the driver's top-left rule, applied to its
// window stored top row first.
void rasterise(const WindowVertex* t, const DepthState& state, const int read[4],
               std::vector<uint32_t>& depth) {
    int64_t px[3], py[3];
    for (int k = 0; k < 3; ++k)
        px[k] = snapped(t[k].x), py[k] = snapped(t[k].y);
    int64_t area = (px[1] - px[0]) * (py[2] - py[0]) - (py[1] - py[0]) * (px[2] - px[0]);
    if (area == 0)
        return;
    int order[3] = {0, 1, 2};
    if (area < 0) {
        std::swap(order[1], order[2]); // counter-clockwise from here on
        area = -area;
    }
    int64_t x[3], y[3];
    for (int k = 0; k < 3; ++k)
        x[k] = px[order[k]], y[k] = py[order[k]];
    // The depth plane, from the unsnapped positions.
    const double ax = t[1].x - t[0].x, ay = t[1].y - t[0].y, bx = t[2].x - t[0].x,
                 by = t[2].y - t[0].y;
    const double determinant = ax * by - ay * bx;
    const double dzdx = ((t[1].z - t[0].z) * by - (t[2].z - t[0].z) * ay) / determinant;
    const double dzdy = ((t[2].z - t[0].z) * ax - (t[1].z - t[0].z) * bx) / determinant;
    int left = read[0], bottom = read[1], right = read[0] + read[2], top = read[1] + read[3];
    if (state.scissor) {
        left = std::max(left, state.scissorBox[0]);
        bottom = std::max(bottom, state.scissorBox[1]);
        right = std::min(right, state.scissorBox[0] + state.scissorBox[2]);
        top = std::min(top, state.scissorBox[1] + state.scissorBox[3]);
    }
    for (int j = bottom; j < top; ++j)
        for (int i = left; i < right; ++i) {
            const int64_t sx = int64_t(i) * 256 + 128, sy = int64_t(j) * 256 + 128;
            bool inside = true;
            for (int e = 0; e < 3 && inside; ++e) {
                const int a = e, b = (e + 1) % 3;
                const int64_t dx = x[b] - x[a], dy = y[b] - y[a];
                const int64_t w = dx * (sy - y[a]) - dy * (sx - x[a]);
                // Counter-clockwise: the inside is to the left of a -> b. Bottom edges run
                // rightwards (dy == 0, dx > 0); left edges run downwards (dy < 0).
                const bool owns = (dy == 0 && dx > 0) || dy < 0;
                inside = w > 0 || (w == 0 && owns);
            }
            if (!inside)
                continue;
            const double here = t[0].z + dzdx * (i + 0.5 - t[0].x) + dzdy * (j + 0.5 - t[0].y);
            const uint32_t incoming = stored(here);
            uint32_t& present = depth[size_t(j - read[1]) * size_t(read[2]) + size_t(i - read[0])];
            if (passes(state.func, incoming, present) && state.mask)
                present = incoming;
        }
}

} // namespace

void depthCleared(const DepthState& state, float clearDepth) {
    kept.vertices.clear();
    kept.batches.clear();
    kept.linesDrawn = false;
    kept.clearDepth = clearDepth;
    kept.keeping = state.scissor && state.scissorBox[2] > 0 && state.scissorBox[3] > 0 &&
                   state.scissorBox[2] <= depthKeptSide && state.scissorBox[3] <= depthKeptSide;
    std::copy(state.scissorBox, state.scissorBox + 4, kept.box);
}

bool keepingDepth() {
    return kept.keeping;
}

void depthDrawn(bool lines, const DeviceVertex* vertices, int count, const ClipState& clip,
                const DepthState& state) {
    // Without the depth test nothing is written to the depth buffer.
    if (!state.test)
        return;
    if (lines) {
        kept.linesDrawn = true;
        return;
    }
    kept.clipped.clear();
    clipTriangles(vertices, count, clip, kept.clipped);
    const size_t first = kept.vertices.size();
    const float left = float(kept.box[0]), bottom = float(kept.box[1]);
    const float right = left + float(kept.box[2]), top = bottom + float(kept.box[3]);
    for (size_t k = 0; k + 2 < kept.clipped.size(); k += 3) {
        const WindowVertex* t = &kept.clipped[k];
        // Only what can reach the kept square.
        if (std::max({t[0].x, t[1].x, t[2].x}) < left ||
            std::min({t[0].x, t[1].x, t[2].x}) > right ||
            std::max({t[0].y, t[1].y, t[2].y}) < bottom || std::min({t[0].y, t[1].y, t[2].y}) > top)
            continue;
        kept.vertices.insert(kept.vertices.end(), t, t + 3);
    }
    if (kept.vertices.size() > first)
        kept.batches.push_back({state, first, kept.vertices.size()});
}

bool readDepth(int x, int y, int width, int height, float* out) {
    if (!kept.keeping || kept.linesDrawn || x < kept.box[0] || y < kept.box[1] ||
        x + width > kept.box[0] + kept.box[2] || y + height > kept.box[1] + kept.box[3])
        return false;
    const int read[4] = {x, y, width, height};
    std::vector<uint32_t> depth(size_t(width) * size_t(height), stored(kept.clearDepth));
    for (const Batch& batch : kept.batches)
        for (size_t k = batch.first; k + 2 < batch.end; k += 3)
            rasterise(&kept.vertices[k], batch.state, read, depth);
    for (size_t k = 0; k < depth.size(); ++k)
        out[k] = float(double(depth[k]) / depthSteps);
    return true;
}

} // namespace portable_gl
