// Drawing rods and disks from a quadric object kept for the drawer's life.
#include "draw/tessellation.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <cmath>

namespace {
const double radiansToDegrees = 57.29577951308232;
const double pi = 3.14159265358979323846;
} // namespace

void QuadricDeleter::operator()(GLUquadric* quadric) const { gluDeleteQuadric(quadric); }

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

DiskDrawer::DiskDrawer(double innerRadius, double outerRadius, int slices)
    : quadric_(gluNewQuadric()), inner_(innerRadius), outer_(outerRadius),
      slices_(slices < 3 ? 3 : slices) {}

void DiskDrawer::draw() const {
    if (quadric_)
        gluDisk(quadric_.get(), inner_, outer_, slices_, 1);
}
