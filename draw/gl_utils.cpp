// GL drawing helpers.
#include "draw/gl_utils.h"

#include <GL/glu.h>
#include <algorithm>
#include <cmath>

#include "draw/tessellation.h"

namespace {
const Vec3 huePalette[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
} // namespace

void multFrame(const Vec3& o, const Vec3& u, const Vec3& v) {
    const Vec3 n = {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
    const GLdouble m[16] = {u.x, u.y, u.z, 0, v.x, v.y, v.z, 0, n.x, n.y, n.z, 0, o.x, o.y, o.z, 1};
    glMultMatrixd(m);
}

Vec3 hueColourValue(double h, double brightness) {
    double f = h >= 0 ? h - std::floor(h) : h + std::ceil(-h);
    // A tiny negative hue rounds up to a whole 1, which is the start of the next cycle; a
    // non-finite one has no place on the wheel and shows as the start.
    if (!(f >= 0.0 && f < 1.0))
        f = 0.0;
    const double x = 6.0 * f;
    // Six times the largest fraction below 1 can still round up to 6.
    const int e = std::min(int(x), 5);
    const Vec3& p = huePalette[e % 3];
    const Vec3& q = huePalette[((e + 1) % 6) % 3];
    const double g = x - e;
    return brightness * (g * q + (1 - g) * p);
}

void hueColour(double h, double brightness) {
    const Vec3 c = hueColourValue(h, brightness);
    glColor3d(c.x, c.y, c.z);
}

void setLight(GLenum light, GLenum parameter, double x, double y, double z) {
    const GLfloat values[4] = {GLfloat(x), GLfloat(y), GLfloat(z), 1.0f};
    glLightfv(light, parameter, values);
}

void setMaterial(GLenum face, GLenum parameter, double r, double g, double b, double a) {
    const GLfloat values[4] = {GLfloat(r), GLfloat(g), GLfloat(b), GLfloat(a)};
    glMaterialfv(face, parameter, values);
}

void drawCylinder(const Vec3& p, double r0, const Vec3& q, double r1) {
    GLUquadric* quadric = gluNewQuadric();
    glPushMatrix();
    const double len = alignZAxis(p, q);
    if (len > 0.0)
        gluCylinder(quadric, r0, r1, len, 10, 10);
    glPopMatrix();
    gluDeleteQuadric(quadric);
}

void drawRod(const Vec3& p, const Vec3& q, double r) {
    drawCylinder(p, r, q, r);
}
