// Cross-cap geometry and its surface, edge and cross-section drawings.
#include "scenes/projective/cross_cap.h"

#include <GL/gl.h>
#include <array>
#include <cmath>
#include <vector>

#include "draw/gl_utils.h"

namespace {
const double pi = 3.141592653589793;
const double step = 0.00001; // finite-difference step along a and b

// Colour material driving ambient and diffuse of both faces while it lives; afterwards colour
// material is off again and the current colour and colour-material mode are as they were.
class ColourMaterialScope {
public:
    ColourMaterialScope() {
        glGetIntegerv(GL_COLOR_MATERIAL_FACE, &face_);
        glGetIntegerv(GL_COLOR_MATERIAL_PARAMETER, &parameter_);
        glPushAttrib(GL_CURRENT_BIT);
        glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
        glEnable(GL_COLOR_MATERIAL);
    }
    ~ColourMaterialScope() {
        glDisable(GL_COLOR_MATERIAL);
        glPopAttrib();
        glColorMaterial(GLenum(face_), GLenum(parameter_));
    }
    ColourMaterialScope(const ColourMaterialScope&) = delete;
    ColourMaterialScope& operator=(const ColourMaterialScope&) = delete;

private:
    GLint face_ = GL_FRONT_AND_BACK;
    GLint parameter_ = GL_AMBIENT_AND_DIFFUSE;
};

void shinyWhiteHighlights() {
    setMaterial(GL_FRONT_AND_BACK, GL_SPECULAR, 1, 1, 1, 1);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 50.0f);
}

void normalAndVertex(const Vec3& n, const Vec3& p) {
    glNormal3d(n.x, n.y, n.z);
    glVertex3d(p.x, p.y, p.z);
}

// A ring of a tube: its centre and its unit directions, the last equal to the first.
template <size_t Count> struct TubeRing {
    Vec3 centre;
    std::array<Vec3, Count> directions;
};

// One quad strip between two rings; each vertex lies `radius` out along its direction, which
// is also its normal.
template <size_t Count>
void joinRings(const TubeRing<Count>& first, const TubeRing<Count>& second, double radius) {
    glBegin(GL_QUAD_STRIP);
    for (size_t k = 0; k < Count; ++k) {
        normalAndVertex(first.directions[k], first.centre + radius * first.directions[k]);
        normalAndVertex(second.directions[k], second.centre + radius * second.directions[k]);
    }
    glEnd();
}
} // namespace

Vec3 crossCapPoint(double a, double b, double blend) {
    const double t = blend;
    const double theta = pi * b;
    const double phi = 2.0 * pi * b;
    const double c = 0.25 * std::cos(theta);
    const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);

    // The band: a segment of length 0.5 across the circle of radius 2, half a turn per lap.
    const Vec3 p0 = {(2 + c) * cosPhi, (2 + c) * sinPhi, 0.25 * std::sin(theta)};
    const Vec3 p1 = {(2 - c) * cosPhi, (2 - c) * sinPhi, -0.25 * std::sin(theta)};
    const Vec3 p2 = {2 * cosPhi, 2 * sinPhi, 0};
    // The cross-cap: opposite points of a circle of radius 2.25 and a middle that dips in y.
    const Vec3 q0 = {2.25 * std::cos(theta), 0, 2.25 * std::sin(theta)};
    const Vec3 q1 = -1.0 * q0;
    const Vec3 q2 = {0, sinPhi - 2, 0};

    const Vec3 s = (1 - t) * p0 + t * q0;
    const Vec3 q = (1 - t) * p1 + t * q1;
    const Vec3 m = (1 - t) * p2 + t * q2;
    const Vec3 r = 3.0 * (m - 0.5 * (s + q));
    // Hermite cubic from s to q with end tangents r and -r.
    return s + a * r + (a * a) * (3.0 * (q - s) - r) - (2.0 * a * a * a) * (q - s);
}

Vec3 crossCapNormal(double a, double b, double blend) {
    const Vec3 p = crossCapPoint(a, b, blend);
    const Vec3 da = crossCapPoint(a + step, b, blend) - p;
    const Vec3 db = crossCapPoint(a, b + step, blend) - p;
    return normalised(cross(db, da));
}

bool crossCapStripDrawn(int i, bool striped) {
    return !striped || (i & 2) == 0;
}

void drawCrossCapSurface(double blend, bool striped) {
    shinyWhiteHighlights();
    setMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, 0.1, 0.7, 0.3, 0.8);
    const int strips = 51;
    const double acrossStep = 0.034482758620689655; // 1/29
    for (int i = 0; i < strips; ++i) {
        if (!crossCapStripDrawn(i, striped))
            continue;
        const double b0 = double(i) / strips;
        const double b1 = double(i + 1) / strips;
        glBegin(GL_QUAD_STRIP);
        for (int j = 0; j < 30; ++j) {
            const double a = j * acrossStep;
            normalAndVertex(crossCapNormal(a, b0, blend), crossCapPoint(a, b0, blend));
            normalAndVertex(crossCapNormal(a, b1, blend), crossCapPoint(a, b1, blend));
        }
        glEnd();
    }
}

void drawCrossCapEdge(double blend, bool rainbow) {
    shinyWhiteHighlights();
    const int ringCount = 101;
    const double radius = 0.05;
    std::vector<TubeRing<12>> rings(ringCount);
    for (int i = 0; i < ringCount; ++i) {
        const double b = 2.0 * i / 99.0;
        const Vec3 e = crossCapPoint(0, b, blend);
        const Vec3 forward = crossCapPoint(0, b + step, blend) - e;
        const Vec3 backward = e - crossCapPoint(0, b - step, blend);
        const Vec3 tangent = normalised(forward + backward);
        const Vec3 c = normalised(cross(backward, forward));
        const Vec3 f = cross(tangent, c);
        rings[size_t(i)].centre = e;
        for (int k = 0; k < 12; ++k) {
            const double alpha = 2.0 * pi * k / 11.0;
            rings[size_t(i)].directions[size_t(k)] = std::cos(alpha) * c + std::sin(alpha) * f;
        }
    }

    if (!rainbow) {
        setMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, 0.5, 0.5, 0.2, 1);
        // Rings 0 and 1 are not joined: the tube covers b from 2/99 to 200/99, one period.
        for (int i = 2; i < ringCount; ++i)
            joinRings(rings[size_t(i)], rings[size_t(i - 1)], radius);
        return;
    }

    ColourMaterialScope colourMaterial;
    for (int i = 2; i < ringCount; ++i) {
        const TubeRing<12>& ring = rings[size_t(i)];
        const TubeRing<12>& previous = rings[size_t(i - 1)];
        glBegin(GL_QUAD_STRIP);
        for (size_t k = 0; k < 12; ++k) {
            hueColour(i / 99.0, 1);
            normalAndVertex(ring.directions[k], ring.centre + radius * ring.directions[k]);
            hueColour((i - 1) / 99.0, 1);
            normalAndVertex(previous.directions[k],
                            previous.centre + radius * previous.directions[k]);
        }
        glEnd();
    }
}

void drawCrossCapSection(double blend, double section) {
    shinyWhiteHighlights();
    ColourMaterialScope colourMaterial;
    hueColour(section * 0.5, 1);
    const int ringCount = 51;
    std::vector<TubeRing<10>> rings(ringCount);
    for (int i = 0; i < ringCount; ++i) {
        const double a = i * 0.02;
        const Vec3 s = crossCapPoint(a, section, blend);
        const Vec3 tangent = normalised(crossCapPoint(a + step, section, blend) -
                                        crossCapPoint(a - step, section, blend));
        const Vec3 n = crossCapNormal(a, section, blend);
        const Vec3 binormal = cross(tangent, n);
        rings[size_t(i)].centre = s;
        for (int k = 0; k < 10; ++k) {
            const double alpha = 2.0 * pi * k / 9.0;
            rings[size_t(i)].directions[size_t(k)] =
                std::cos(alpha) * binormal + std::sin(alpha) * n;
        }
    }
    for (int i = 1; i < ringCount; ++i)
        joinRings(rings[size_t(i - 1)], rings[size_t(i)], 0.04);
}
