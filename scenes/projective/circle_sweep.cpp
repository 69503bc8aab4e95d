// The circle-boundary sweep: a cubic Bezier blend of four closed curves, and its drawings.
#include "scenes/projective/circle_sweep.h"

#include <GL/gl.h>
#include <array>
#include <cmath>

namespace {
const double pi = 3.141592653589793;
const double step = 0.0001; // finite-difference step along a and b
// 92 strips of width 1/92 together cover b from 0 to 1.
const int stripCount = 92;
const double stripWidth = 0.010869565217391304; // 1/92

Vec3 lerp(const Vec3& p, const Vec3& q, double t) {
    return (1 - t) * p + t * q;
}

void normalAndVertex(const Vec3& n, const Vec3& p) {
    glNormal3d(n.x, n.y, n.z);
    glVertex3d(p.x, p.y, p.z);
}

struct RimRing {
    Vec3 centre;
    // There are ten directions at angles 2πk/9. The tenth, at 2π, repeats the first so that the
    // quad strip closes.
    std::array<Vec3, 10> directions; // the last equal to the first
};
} // namespace

Vec3 sweepPoint(double a, double b) {
    const double theta = 2.0 * pi * b;
    const double s1 = std::sin(theta), c1 = std::cos(theta);
    const double s2 = std::sin(2 * theta), c2 = std::cos(2 * theta);
    // At a = 0 the blend returns curve0 exactly, and at a = 1 curve3. For b = 0.25, curve0 uses 2θ
    // = π and gives (0, 0, -2): it goes round twice as b runs once.
    const Vec3 curve0 = {2 * s2, 0, 2 * c2};
    const Vec3 curve1 = {2 * s2, 1.2 * c1, 1.2 * s1 + 2 * c2};
    const Vec3 curve2 = {s2, 2 * c1, 0.6 * s1 - 2};
    const Vec3 curve3 = {0, 1.2 * c1, 1.2 * s1 - 2};
    // de Casteljau
    const Vec3 p01 = lerp(curve0, curve1, a);
    const Vec3 p12 = lerp(curve1, curve2, a);
    const Vec3 p23 = lerp(curve2, curve3, a);
    const Vec3 p012 = lerp(p01, p12, a);
    const Vec3 p123 = lerp(p12, p23, a);
    return lerp(p012, p123, a);
}

Vec3 sweepTangent(double a, double b) {
    // A central difference whose length drops out in the normalisation, so only its direction
    // counts.
    return normalised(sweepPoint(a, b + step) - sweepPoint(a, b - step));
}

Vec3 sweepNormal(double a, double b) {
    const Vec3 p = sweepPoint(a, b);
    const Vec3 da = sweepPoint(a + step, b) - p;
    const Vec3 db = sweepPoint(a, b + step) - p;
    // Forward differences along a and then b; the order in the cross product fixes which side the
    // normal faces.
    return normalised(cross(da, db));
}

std::vector<double> sweepRowParameters(double from, double to) {
    // The sweep ends at 1; rows past it would only extrapolate the curves, and a far `to`
    // would ask for rows without end.
    if (to > 1)
        to = 1;
    // Example: from = 0, to = 0.1 gives a step of 0.025 and the rows 0, 0.025, 0.05, 0.075, 0.1.
    const double rowStep = (1 - from) * 0.025;
    if (!(to > from))
        return {to};
    // With nothing left after `from` the steps would never reach `to`.
    if (!(rowStep > 0))
        return {from, to};
    std::vector<double> rows;
    // a grows by a positive step each pass, so the loop ends. The rows come out ascending, with
    // the last one exactly `to`.
    for (int j = 0;; ++j) {
        const double a = from + j * rowStep;
        if (a >= to) {
            rows.push_back(to);
            return rows;
        }
        rows.push_back(a);
    }
}

std::vector<int> sweepStripIndices(bool striped) {
    std::vector<int> indices;
    // Striped takes every other strip, 0, 2, …, 90, which is 46 of the 92.
    for (int i = 0; i < stripCount; i += striped ? 2 : 1)
        indices.push_back(i);
    return indices;
}

void drawSweepSurface(double from, double to, bool striped) {
    const std::vector<double> rows = sweepRowParameters(from, to);
    for (int i : sweepStripIndices(striped)) {
        const double b0 = i * stripWidth;
        const double b1 = (i + 1) * stripWidth;
        glBegin(GL_QUAD_STRIP);
        // At each row the b1 vertex goes before the b0 vertex, each with its own computed normal,
        // so the quads of a strip share edges along a.
        for (double a : rows) {
            normalAndVertex(sweepNormal(a, b1), sweepPoint(a, b1));
            normalAndVertex(sweepNormal(a, b0), sweepPoint(a, b0));
        }
        glEnd();
    }
}

void drawSweepRim(double a) {
    std::array<double, 10> cosines, sines;
    for (size_t k = 0; k < 10; ++k) {
        // The sines and cosines are computed once for the whole rim rather than for every ring.
        cosines[k] = std::cos(2.0 * pi * double(k) / 9.0);
        sines[k] = std::sin(2.0 * pi * double(k) / 9.0);
    }
    auto ringAt = [&](double b) {
        RimRing ring;
        ring.centre = sweepPoint(a, b);
        const Vec3 n = sweepNormal(a, b);
        // The ring's plane is spanned by the surface normal and a binormal at right angles to both
        // it and the tangent.
        const Vec3 binormal = cross(n, sweepTangent(a, b));
        for (size_t k = 0; k < 10; ++k)
            ring.directions[k] = cosines[k] * n + sines[k] * binormal;
        return ring;
    };

    // The curve is periodic in b, so the ring at b = 1 sits where the ring at b = 0 does, and it
    // seeds the loop's first join.
    RimRing previous = ringAt(1.0);
    for (int i = 0; i <= stripCount; ++i) {
        const RimRing ring = ringAt(double(i) / stripCount);
        glBegin(GL_QUAD_STRIP);
        for (size_t k = 0; k < 10; ++k) {
            normalAndVertex(previous.directions[k],
                            previous.centre + 0.05 * previous.directions[k]);
            // Every vertex lies 0.05 out along its direction, which is also its normal.
            normalAndVertex(ring.directions[k], ring.centre + 0.05 * ring.directions[k]);
        }
        glEnd();
        previous = ring;
    }
}
