/*
 * Clips triangles and lines from clip coordinates against the six view-volume planes and appends
 * the survivors as window-coordinate vertices of one colour each. A mask of the planes each vertex
 * lies outside lets wholly inside primitives pass untouched and drops those whose vertices share
 * an outside plane. The rest are cut plane by plane: triangles as polygons, lines by trimming each
 * end. Triangle pieces then go through emitTriangle for projection, facing, culling and colour,
 * while lines always take the front colour.
 */
#include "portable_gl/clipping.h"

#include <GL/gl.h>

#include <cmath>

namespace portable_gl {
namespace {

// A vertex while it is clipped: clip coordinates and one colour.
struct ClipVertex {
    float clip[4];
    float colour[4];
    // Carried beside the front colour through clipping, because facing is known only once the
    // pieces are in window coordinates.
    float backColour[4];
};

constexpr int planeCount = 6;

// Distance to plane `p` (inside where it is not negative): right, left, top, bottom, near, far.
float distance(const ClipVertex& v, int p) {
    const float* c = v.clip;
    switch (p) {
    case 0:
        return -c[0] + c[3];
    case 1:
        return c[0] + c[3];
    case 2:
        return -c[1] + c[3];
    case 3:
        return c[1] + c[3];
    case 4:
        return c[2] + c[3];
    default:
        return -c[2] + c[3];
    }
}

// Bit p is set for each plane p the vertex is outside: clip (2, 0, 0, 1) is -1 from the right
// plane and inside the rest, so its mask is 1.
unsigned outside(const ClipVertex& v) {
    unsigned mask = 0;
    for (int p = 0; p < planeCount; ++p)
        if (distance(v, p) < 0)
            mask |= 1u << p;
    return mask;
}

// The point at t from `out` toward `in`.
ClipVertex between(float t, const ClipVertex& out, const ClipVertex& in) {
    ClipVertex v;
    for (int k = 0; k < 4; ++k) {
        v.clip[k] = out.clip[k] + t * (in.clip[k] - out.clip[k]);
        v.colour[k] = out.colour[k] + t * (in.colour[k] - out.colour[k]);
        v.backColour[k] = out.backColour[k] + t * (in.backColour[k] - out.backColour[k]);
    }
    return v;
}

ClipVertex fromDevice(const DeviceVertex& d) {
    ClipVertex v;
    for (int k = 0; k < 4; ++k)
        v.clip[k] = d.clip[k], v.colour[k] = d.front[k], v.backColour[k] = d.back[k];
    return v;
}

struct Window {
    float x, y, z;
};

// Divides by w, then maps -1..1 onto the viewport and depth onto 0..1: with viewport (0, 0, 100,
// 100), clip (0.5, 0, 0, 1) lands at (75, 50, 0.5).
Window toWindow(const ClipVertex& v, const ClipState& s) {
    const float w = 1.0f / v.clip[3];
    const float halfWidth = float(s.viewport[2]) * 0.5f, halfHeight = float(s.viewport[3]) * 0.5f;
    return {v.clip[0] * w * halfWidth + (float(s.viewport[0]) + halfWidth),
            v.clip[1] * w * halfHeight + (float(s.viewport[1]) + halfHeight),
            v.clip[2] * w * 0.5f + 0.5f};
}

WindowVertex windowVertex(const ClipVertex& v, const ClipState& s, bool back) {
    const Window w = toWindow(v, s);
    WindowVertex out{w.x, w.y, w.z, {}};
    for (int k = 0; k < 4; ++k)
        out.colour[k] = back ? v.backColour[k] : v.colour[k];
    return out;
}

// Appends one triangle unless it is culled; its facing chooses its colours.
void emitTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, const ClipState& s,
                  std::vector<WindowVertex>& out) {
    const Window w[3] = {toWindow(a, s), toWindow(b, s), toWindow(c, s)};
    // Twice the signed area in window coordinates (y up): positive when counter-clockwise.
    const float ex = w[0].x - w[2].x, ey = w[0].y - w[2].y;
    const float fx = w[1].x - w[2].x, fy = w[1].y - w[2].y;
    const float area = ex * fy - ey * fx;
    const bool counterClockwise = area > 0;
    // An area of exactly zero counts as front-facing.
    const bool front = area == 0 || counterClockwise == (s.frontFace == GL_CCW);
    if (s.cull) {
        if (area == 0 && !std::isnan(area))
            return;
        // With cullFace GL_BACK, a back-facing triangle compares false == false and is dropped.
        if (s.cullFace == GL_FRONT_AND_BACK || (s.cullFace == GL_FRONT) == front)
            return;
    }
    for (const ClipVertex* v : {&a, &b, &c})
        out.push_back(windowVertex(*v, s, !front));
}

} // namespace

void clipTriangles(const DeviceVertex* vertices, int count, const ClipState& state,
                   std::vector<WindowVertex>& out) {
    std::vector<ClipVertex> in, next;
    // Vertices go in threes; one or two left over at the end are ignored.
    for (int t = 0; t + 2 < count; t += 3) {
        const ClipVertex v[3] = {fromDevice(vertices[t]), fromDevice(vertices[t + 1]),
                                 fromDevice(vertices[t + 2])};
        const unsigned masks[3] = {outside(v[0]), outside(v[1]), outside(v[2])};
        const unsigned any = masks[0] | masks[1] | masks[2];
        if (any == 0) {
            emitTriangle(v[0], v[1], v[2], state, out);
            continue;
        }
        if (masks[0] & masks[1] & masks[2])
            continue; // wholly outside one plane
        in = {v[0], v[1], v[2]};
        // Only planes some corner lies outside are visited, in the order of distance(); a polygon
        // cut below three vertices ends the loop.
        for (int p = 0; p < planeCount && in.size() >= 3; ++p) {
            if (!(any & (1u << p)))
                continue;
            next.clear();
            const size_t n = in.size();
            float previousDistance = distance(in[0], p);
            // A distance that is not a number leaves no polygon, so nothing of this triangle is
            // emitted.
            if (std::isnan(previousDistance)) {
                in.clear();
                break;
            }
            // Runs to n so that the closing edge, from the last vertex back to the first, is
            // tested too; each start point that is inside is kept.
            for (size_t i = 1; i <= n; ++i) {
                const ClipVertex& previous = in[i - 1];
                const ClipVertex& vertex = in[i % n];
                const float d = distance(vertex, p);
                if (previousDistance >= 0)
                    next.push_back(previous);
                // An edge crosses when the signs differ or one end is on the plane, and equal
                // distances would divide by zero. The new point is measured from the outside end:
                // previous 1 and vertex -1 give t 0.5 from vertex, the midpoint.
                if (d * previousDistance <= 0 && d - previousDistance != 0) {
                    if (d < 0)
                        next.push_back(between(d / (d - previousDistance), vertex, previous));
                    else
                        next.push_back(
                            between(previousDistance / (previousDistance - d), previous, vertex));
                }
                previousDistance = d;
            }
            in.swap(next);
        }
        // A fan around the first vertex, each piece starting from the fan's middle edge.
        for (size_t i = 2; i < in.size(); ++i)
            emitTriangle(in[i - 1], in[i], in[0], state, out);
    }
}

// Vertices go in pairs; an odd one at the end is ignored.
void clipLines(const DeviceVertex* vertices, int count, const ClipState& state,
               std::vector<WindowVertex>& out) {
    for (int l = 0; l + 1 < count; l += 2) {
        const ClipVertex v0 = fromDevice(vertices[l]), v1 = fromDevice(vertices[l + 1]);
        const unsigned m0 = outside(v0), m1 = outside(v1);
        if (m0 & m1)
            continue;
        // t0 is the fraction cut from the v0 end and t1 the fraction cut from the v1 end; the
        // largest cut over all planes wins.
        float t0 = 0, t1 = 0;
        bool gone = false;
        for (int p = 0; p < planeCount && !gone; ++p) {
            if (!((m0 | m1) & (1u << p)))
                continue;
            const float d0 = distance(v0, p), d1 = distance(v1, p);
            // With d0 = 3 and d1 = -1, t1 becomes 0.25: the quarter of the line next to v1 lies
            // outside.
            if (d1 < 0)
                t1 = std::fmax(t1, d1 / (d1 - d0));
            if (d0 < 0)
                t0 = std::fmax(t0, d0 / (d0 - d1));
            // Cuts from the two ends that meet or overlap leave nothing of the line.
            gone = t0 + t1 >= 1.0f;
        }
        if (gone)
            continue;
        const ClipVertex a = m0 ? between(t0, v0, v1) : v0;
        const ClipVertex b = m1 ? between(t1, v1, v0) : v1;
        // Lines have no facing: the front colour.
        out.push_back(windowVertex(a, state, false));
        out.push_back(windowVertex(b, state, false));
    }
}

} // namespace portable_gl
