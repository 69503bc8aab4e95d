// Drawing rods and disks from a quadric object kept for the drawer's life.
#include "draw/tessellation.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <cmath>

namespace {
const double radiansToDegrees = 57.29577951308232;
const double pi = 3.14159265358979323846;
} // namespace

void QuadricDeleter::operator()(GLUquadric* quadric) const {
    gluDeleteQuadric(quadric);
}

double alignZAxis(const Vec3& p, const Vec3& q) {
    const Vec3 d = q - p;
    const double len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (len < 0.00001)
        return 0.0;
    const double azimuth = d.x * d.x + d.y * d.y > 1e-9 ? std::atan2(d.y, d.x) : 0.0;
    // Rounding can push the ratio a hair past 1 for tubes along the z axis.
    const double polar = std::acos(std::fmax(-1.0, std::fmin(1.0, d.z / len)));
    glTranslated(p.x, p.y, p.z);
    glRotated(azimuth * radiansToDegrees, 0, 0, 1);
    glRotated(polar * radiansToDegrees, 0, 1, 0);
    return len;
}

RodBatch::RodBatch(int slices) : slices_(slices < 3 ? 3 : slices) {
    for (int i = 0; i <= slices_; ++i) {
        const double angle = 2.0 * pi * (i == slices_ ? 0 : i) / slices_;
        sines_.push_back(std::sin(angle));
        cosines_.push_back(std::cos(angle));
    }
}

void RodBatch::clear() {
    vertices_.clear();
    normals_.clear();
}

void RodBatch::add(const Vec3& p, const Vec3& q, double r) {
    const Vec3 d = q - p;
    const double len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (len < 0.00001)
        return;
    // The columns of the rotation alignZAxis applies: about z by the azimuth, then about y by
    // the polar angle.
    const double azimuth = d.x * d.x + d.y * d.y > 1e-9 ? std::atan2(d.y, d.x) : 0.0;
    const double polar = std::acos(std::fmax(-1.0, std::fmin(1.0, d.z / len)));
    const double ca = std::cos(azimuth), sa = std::sin(azimuth);
    const double cp = std::cos(polar), sp = std::sin(polar);
    const Vec3 ex = {ca * cp, sa * cp, -sp};
    const Vec3 ey = {-sa, ca, 0.0};
    const Vec3 ez = {ca * sp, sa * sp, cp};
    auto push = [](std::vector<float>& out, const Vec3& v) {
        out.push_back(float(v.x));
        out.push_back(float(v.y));
        out.push_back(float(v.z));
    };
    for (int i = 0; i < slices_; ++i) {
        // The quad between slice i and i + 1, in the order a quad strip gives it.
        const Vec3 n0 = sines_[size_t(i)] * ex + cosines_[size_t(i)] * ey;
        const Vec3 n1 = sines_[size_t(i) + 1] * ex + cosines_[size_t(i) + 1] * ey;
        const Vec3 corners[4] = {p + r * n0, p + r * n0 + len * ez, p + r * n1 + len * ez,
                                 p + r * n1};
        const Vec3 cornerNormals[4] = {n0, n0, n1, n1};
        for (int c = 0; c < 4; ++c) {
            push(vertices_, corners[c]);
            push(normals_, cornerNormals[c]);
        }
    }
}

void RodBatch::draw(bool allFaces) const {
    if (vertices_.empty())
        return;
    // The inside of a tube never shows past its outside: only the outward faces are filled,
    // which halves what the rasteriser sets up for these long thin quads.
    glPushAttrib(GL_POLYGON_BIT);
    if (allFaces)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, vertices_.data());
    glNormalPointer(GL_FLOAT, 0, normals_.data());
    glDrawArrays(GL_QUADS, 0, GLsizei(vertices_.size() / 3));
    glPopClientAttrib();
    glPopAttrib();
}

void RodRibbons::clear() {
    rods_.clear();
}

void RodRibbons::add(const Vec3& p, const Vec3& q, double r) {
    const Vec3 d = q - p;
    if (dot(d, d) < 0.00001 * 0.00001)
        return;
    rods_.push_back({p, q, r});
}

namespace {
// Where the eye is in the coordinates of the modelview matrix m (column-major): the point m
// takes to the origin, found by solving with the inverse of its linear part.
Vec3 eyeInModelCoordinates(const double* m) {
    const double a = m[0], b = m[4], c = m[8];
    const double d = m[1], e = m[5], f = m[9];
    const double g = m[2], h = m[6], i = m[10];
    const double A = e * i - f * h, B = f * g - d * i, C = d * h - e * g;
    const double det = a * A + b * B + c * C;
    if (std::fabs(det) < 1e-300)
        return {0, 0, 0};
    const double tx = -m[12], ty = -m[13], tz = -m[14];
    // The inverse's rows, by cofactors, applied to -t.
    const double x = A * tx + (c * h - b * i) * ty + (b * f - c * e) * tz;
    const double y = B * tx + (a * i - c * g) * ty + (c * d - a * f) * tz;
    const double z = C * tx + (b * g - a * h) * ty + (a * e - b * d) * tz;
    return {x / det, y / det, z / det};
}

// How far towards the eye a band stands, in radii. A tube's near side is a half circle
// across: a band at the axis's depth would tie with the faces the outlines border, and one a
// radius nearer would win where the tubes lose. At pi/4 it stands at the half circle's mean
// height. (A band bent up to a radius in its middle differed from the tubes a little less,
// but with twice the triangles.)
const double lift = 0.7853981633974483;

void pushCorner(std::vector<float>& out, const Vec3& v) {
    out.push_back(float(v.x));
    out.push_back(float(v.y));
    out.push_back(float(v.z));
}
} // namespace

void RodRibbons::draw(double red, double green, double blue) const {
    if (rods_.empty())
        return;
    double modelview[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    const Vec3 eye = eyeInModelCoordinates(modelview);
    vertices_.clear();
    for (const Rod& rod : rods_) {
        const Vec3 d = rod.q - rod.p;
        // At each end: across the axis as the eye sees it, and towards the eye.
        Vec3 across[2], towards[2];
        bool seen = true;
        const Vec3 ends[2] = {rod.p, rod.q};
        for (int k = 0; k < 2; ++k) {
            const Vec3 toEye = eye - ends[k];
            const Vec3 w = cross(d, toEye);
            const double wl = std::sqrt(dot(w, w));
            const double el = std::sqrt(dot(toEye, toEye));
            // Seen end on, a tube without caps covers no more than its rim.
            if (wl < 1e-12 * std::sqrt(dot(d, d)) * el || el == 0.0) {
                seen = false;
                break;
            }
            across[k] = (rod.r / wl) * w;
            towards[k] = (lift * rod.r / el) * toEye;
        }
        if (!seen)
            continue;
        const Vec3 quad[4] = {rod.p - across[0] + towards[0], rod.q - across[1] + towards[1],
                              rod.q + across[1] + towards[1], rod.p + across[0] + towards[0]};
        for (const Vec3& v : quad)
            pushCorner(vertices_, v);
    }
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glColor3d(red, green, blue);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, vertices_.data());
    glDrawArrays(GL_QUADS, 0, GLsizei(vertices_.size() / 3));
    glPopClientAttrib();
    glPopAttrib();
}

DiskDrawer::DiskDrawer(double innerRadius, double outerRadius, int slices)
    : quadric_(gluNewQuadric()), inner_(innerRadius), outer_(outerRadius),
      slices_(slices < 3 ? 3 : slices) {}

void DiskDrawer::draw() const {
    if (quadric_)
        gluDisk(quadric_.get(), inner_, outer_, slices_, 1);
}
