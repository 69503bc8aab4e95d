// The strip's frame, twist snapping, separation profile, face primitives and wheel list.
#include "scenes/moebius/strip_model.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "core/elapsed_time.h"

namespace {
const double twoPi = 6.283185307179586;
const double invTwoPi = 0.15915494309189535;
const double invPi = 0.3183098861837907;
const double pi = 3.141592653589793;

void emitNormal(const Vec3& n) {
    const GLdouble v[3] = {n.x, n.y, n.z};
    glNormal3dv(v);
}

void emitVertex(const Vec3& p) {
    const GLdouble v[3] = {p.x, p.y, p.z};
    glVertex3dv(v);
}

// The point with strip coordinates (u, v) in the frame (p, across, normal).
Vec3 stripPoint(const Vec3& p, const Vec3& across, const Vec3& normal, double u, double v) {
    return p + u * across + v * normal;
}
} // namespace

void StripModel::frameAt(double x, Vec3& p, Vec3& u, Vec3& n) const {
    const double m = bend;
    const double length = (1.0 - m) * flatLength + m * ringLength;
    const double radius = length * invTwoPi;
    const double t = 2.0 * x - 1.0;
    if (m == 0.0) {
        p = {0.0, length * t / 2.0, 0.0};
        u = {0.0, 0.0, 1.0};
        n = {-1.0, 0.0, 0.0};
        return;
    }
    // The centre line is an arc of a circle whose radius shrinks to `radius` as m reaches 1.
    const double r = radius / m;
    const double phi = (length / r) * t / 2.0;
    const double theta = twist * m * t / 2.0;
    const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
    const double cosTheta = std::cos(theta), sinTheta = std::sin(theta);
    p = {r * (1.0 - cosPhi) + ((1.0 - m) - 1.0) * radius, r * sinPhi, 0.0};
    u = {-sinTheta * cosPhi, sinTheta * sinPhi, cosTheta};
    n = {-cosTheta * cosPhi, cosTheta * sinPhi, -sinTheta};
}

void StripModel::snapTwist(double angle) {
    const double c = angle * invPi;
    const double d = c - std::floor(c);
    twistWhole = d < 0.1 || d > 0.9;
    if (d < 0.1)
        twist = (c - d) * pi;
    else if (d > 0.9)
        twist = (c + 1.0 - d) * pi;
    else
        twist = angle;
}

double StripModel::separationAt(double x) const {
    return std::clamp(std::sin(twoPi * x) - 1.0 + 3.0 * separation, 0.0, 1.0);
}

void StripModel::drawEndCaps(double a, double b, double c, double d, double x1, double x2) const {
    // The caps go into the wheels' display list between quad strips. Mesa 22 replays a list
    // in feedback mode (the model capture) wrongly, even crashing, where different kinds of
    // primitive follow each other with nothing between them; a matrix push and pop keeps
    // them apart and changes nothing drawn.
    glPushMatrix();
    glPopMatrix();
    for (double x : {x1, x2}) {
        Vec3 p, u, n;
        frameAt(x, p, u, n);
        glBegin(GL_POLYGON);
        emitNormal(cross(n, u));
        emitVertex(stripPoint(p, u, n, a, b));
        emitVertex(stripPoint(p, u, n, a, d));
        emitVertex(stripPoint(p, u, n, c, d));
        emitVertex(stripPoint(p, u, n, c, b));
        glEnd();
    }
    glPushMatrix();
    glPopMatrix();
}

void StripModel::drawLongFace(double a, double b, double c, double d, double nu, double nv,
                              double shift) const {
    // The whole length in 256 segments: the samples are exactly i / 256.
    drawLongFacePart(a, b, c, d, nu, nv, shift, 0.0, 1.0, 256);
}

void StripModel::drawLongFacePart(double a, double b, double c, double d, double nu, double nv,
                                  double shift, double x1, double x2, int segments) const {
    // Zero segments would divide by zero; such a face has no extent to draw.
    if (segments < 1)
        return;
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i <= segments; ++i) {
        const double x = ((segments - i) * x1 + i * x2) / segments;
        Vec3 p, u, n;
        frameAt(x, p, u, n);
        const Vec3 moved = p + 0.25 * shift * separationAt(x) * u;
        emitNormal(nu * u + nv * n);
        emitVertex(stripPoint(moved, u, n, a, b));
        emitVertex(stripPoint(moved, u, n, c, d));
    }
    glEnd();
}

void StripModel::drawCutFace(double a, double b, double c, double d, double nu, double nv,
                             double shift) const {
    const int segments = 256; // as drawLongFace
    if (!recordingModel) {
        drawLongFacePart(a, b, c, d, nu, nv, shift, 0.0, 1.0, segments);
        return;
    }
    // Pieces either side of a cut move apart by different shifts of the same separation, so
    // they touch exactly where it is 0; there the cut's two faces lie on each other.
    auto apart = [this](int i) { return separationAt(double(i) / segments) > 0; };
    for (int from = 0; from < segments;) {
        if (!apart(from) && !apart(from + 1)) {
            ++from;
            continue;
        }
        int to = from + 1;
        while (to < segments && (apart(to) || apart(to + 1)))
            ++to;
        drawLongFacePart(a, b, c, d, nu, nv, shift, double(from) / segments, double(to) / segments,
                         to - from);
        from = to;
    }
}

void StripModel::drawOffsetFace(double a, double b, double c, double d, double nu, double nv,
                                double du, double dv) const {
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i <= 256; ++i) {
        Vec3 p, u, n;
        frameAt(i * 0.00390625, p, u, n);
        emitNormal(nu * u + nv * n);
        emitVertex(stripPoint(p, u, n, a + du, b + dv));
        emitVertex(stripPoint(p, u, n, c + du, d + dv));
    }
    glEnd();
}

int StripModel::bandSegments(double x1, double x2) {
    // Worked in doubles and bounded before the conversion: a reversed interval would give no
    // segments (and a division by zero), an absurd one a count no int holds.
    const double n = 10.0 - std::trunc(-246.0 * (x2 - x1));
    if (!(n >= 1.0))
        return 1;
    return n > 65536.0 ? 65536 : int(n);
}

void StripModel::drawBand(double a, double b, double x1, double x2) const {
    const int segments = bandSegments(x1, x2);
    for (double v : {thickness / 2.0, -thickness / 2.0}) {
        // Both faces are drawn facing N; a model's lower face must face away, -N.
        const bool turned = recordingModel && v < 0;
        const double ua = ((turned ? b : a) - 0.5) * width, ub = ((turned ? a : b) - 0.5) * width;
        glBegin(GL_QUAD_STRIP);
        for (int i = 0; i <= segments; ++i) {
            Vec3 p, u, n;
            frameAt(x1 + i * (x2 - x1) / segments, p, u, n);
            emitNormal(n);
            emitVertex(stripPoint(p, u, n, ua, v));
            emitVertex(stripPoint(p, u, n, ub, v));
        }
        glEnd();
    }
}

void StripModel::drawBandSegment(double a, double b, double x1, double x2) const {
    Vec3 p1, u1, n1, p2, u2, n2;
    frameAt(x1, p1, u1, n1);
    frameAt(x2, p2, u2, n2);
    for (double v : {thickness / 2.0, -thickness / 2.0}) {
        // As drawBand: a model's lower face turned to face -N.
        const bool turned = recordingModel && v < 0;
        const double ua = ((turned ? b : a) - 0.5) * width, ub = ((turned ? a : b) - 0.5) * width;
        glBegin(GL_POLYGON);
        emitNormal(n1);
        emitVertex(stripPoint(p1, u1, n1, ua, v));
        emitVertex(stripPoint(p1, u1, n1, ub, v));
        emitNormal(n2);
        emitVertex(stripPoint(p2, u2, n2, ub, v));
        emitVertex(stripPoint(p2, u2, n2, ua, v));
        glEnd();
    }
}

void StripModel::addWheel() {
    // Read on the same clock as drawWheels, so the wheel sets off from the seam right now,
    // also when this runs before the toolkit has started.
    wheelPhases.push_back(-0.0001 * double(elapsedTimeMs()));
}

void StripModel::removeFirstWheel() {
    if (!wheelPhases.empty())
        wheelPhases.erase(wheelPhases.begin());
}

void StripModel::clearWheels() {
    std::vector<double>().swap(wheelPhases);
}
