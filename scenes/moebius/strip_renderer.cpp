// The pictures of the strip: plain, transparent, sliced, cut, sliding, the map and the wheels.
#include <GL/gl.h>
#include <cmath>

#include "draw/gl_utils.h"
#include "draw/wheel.h"
#include "scenes/moebius/strip_model.h"

namespace {
struct Rgba {
    double r, g, b, a;
};

const Rgba stripTeal = {0.2, 0.9, 0.7, 1.0};
const Rgba stripYellow = {0.9, 0.9, 0.2, 1.0};
const Rgba stripDark = {0.1, 0.1, 0.2, 1.0};
const Rgba stripBlue = {0.2, 0.3, 0.8, 1.0};

const Rgba mapPalette[7] = {
    {0.0, 0.0, 0.0, 1.0}, {0.8, 0.8, 0.8, 1.0}, {1.0, 1.0, 0.0, 1.0}, {0.0, 1.0, 0.0, 1.0},
    {0.0, 1.0, 1.0, 1.0}, {0.1, 0.3, 0.1, 1.0}, {1.0, 0.5, 0.5, 1.0},
};

const double fourPi = 12.566370614359172;

void setSurface(const Rgba& c) {
    setMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, c.r, c.g, c.b, c.a);
}

// Map stripes across the width, as fractions: a black line 0.04 wide separates them.
const double stripe1[2] = {0.0, 1.0 / 3.0 - 0.02};
const double stripe2[2] = {1.0 / 3.0 + 0.02, 2.0 / 3.0 - 0.02};
const double stripe3[2] = {2.0 / 3.0 + 0.02, 1.0};
} // namespace

void StripModel::drawStrip() {
    glPushMatrix();
    // Everything drawn here sets its own surface colours; keep the caller's. The sliding
    // strips also choose which faces to cull.
    glPushAttrib(GL_CURRENT_BIT | GL_LIGHTING_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT |
                 GL_ENABLE_BIT | GL_POLYGON_BIT);
    placeStrip();
    setMaterial(GL_FRONT_AND_BACK, GL_SPECULAR, 1.0, 1.0, 1.0, 1.0);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 100.0f);

    switch (mode) {
    case Plain:
        drawPlainStrip();
        break;
    case Wheels:
        // The wheels go first so that the transparent strip blends over them.
        drawWheels();
        if (listId == 0) {
            listId = glGenLists(1);
            listDirty = true;
        }
        if (listDirty) {
            glNewList(listId, GL_COMPILE);
            if (listVariant == 1)
                drawSlicedStrip();
            else if (listVariant == 2)
                drawTransparentStrip();
            else
                drawPlainStrip();
            glEndList();
            listDirty = false;
        }
        glCallList(listId);
        break;
    case CutInTwo:
        drawStripCutInTwo();
        break;
    case Sliding:
        drawSlidingStrips();
        break;
    case CutInThree:
        drawStripCutInThree();
        break;
    case Map:
        drawStripMap();
        break;
    default:
        break;
    }
    glPopAttrib();
    glPopMatrix();
}

void StripModel::placeStrip() {
    // The flat square faces the viewer; the ring lies level with its axis pointing down.
    glRotatef(90.0f, 0.0f, 0.0f, 1.0f);
    glRotatef(-90.0f, 0.0f, 1.0f, 0.0f);
    if (mode <= 0) {
        separation = 0.0;
        bend = progress;
    } else {
        bend = 1.0;
        separation = progress;
    }
}

void StripModel::drawPlainLongFaces() const {
    const double w = width / 2, h = thickness / 2;
    drawLongFace(w, h, -w, h, 0, -1, 0);
    drawLongFace(-w, -h, w, -h, 0, 1, 0);
}

void StripModel::drawEdgeFaces() const {
    const double w = width / 2, h = thickness / 2;
    // Drawn with their outside clockwise; a model's are turned to face out.
    if (recordingModel) {
        drawLongFace(w, h, w, -h, -1, 0, 1);
        drawLongFace(-w, -h, -w, h, 1, 0, -1);
        return;
    }
    drawLongFace(w, -h, w, h, -1, 0, 1);
    drawLongFace(-w, h, -w, -h, 1, 0, -1);
}

void StripModel::drawPlainStrip() const {
    setSurface(stripTeal);
    drawPlainLongFaces();
    setSurface(stripBlue);
    drawEdgeFaces();
    // A closed ring has no ends to show.
    if (bend < 1.0)
        drawEndCaps(-width / 2, -thickness / 2, width / 2, thickness / 2, 0.0, 1.0);
}

void StripModel::drawTransparentStrip() const {
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    setSurface({0.2, 0.9, 0.7, 0.5});
    drawPlainLongFaces();
    drawEdgeFaces();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void StripModel::drawSlicedStrip() const {
    const double w = width / 2, h = thickness / 2;
    for (int i = 0; i < 20; ++i) {
        // Twenty pieces, each three quarters of its pitch long.
        const double x1 = 0.05 * i;
        const double x2 = x1 + 0.037500000000000006;
        setSurface(stripTeal);
        drawLongFacePart(w, h, -w, h, 0, -1, 0, x1, x2, 10);
        drawLongFacePart(-w, -h, w, -h, 0, 1, 0, x1, x2, 10);
        setSurface(stripBlue);
        drawEndCaps(-w, -h, w, h, x1, x2);
        drawLongFacePart(w, -h, w, h, -1, 0, 0, x1, x2, 10);
        drawLongFacePart(-w, h, -w, -h, 1, 0, 0, x1, x2, 10);
    }
}

void StripModel::drawWheels() const {
    const double t = double(wheelTime) * 0.0001;
    for (double phase : wheelPhases)
        drawWheelAt(t + phase + 1.0);
}

void StripModel::drawWheelAt(double x) const {
    Vec3 p, u, n;
    frameAt(x, p, u, n);
    glPushMatrix();
    multFrame(p, u, n);
    // Onto the face that N points to; after each lap of a half-twisted ring that is the other.
    glTranslated(0.0, thickness / 2, 0.0);
    drawWheel(x * ringLength);
    glPopMatrix();
}

void StripModel::drawStripCutInTwo() const {
    const double w = width / 2, h = thickness / 2;
    setSurface(stripTeal);
    drawLongFace(w, h, 0, h, 0, -1, 1);
    drawLongFace(0, -h, w, -h, 0, 1, 1);
    drawLongFace(0, h, -w, h, 0, -1, -1);
    drawLongFace(-w, -h, 0, -h, 0, 1, -1);
    setSurface(stripBlue);
    drawLongFace(w, -h, w, h, -1, 0, 1);
    drawLongFace(-w, h, -w, -h, 1, 0, -1);
    // The two edges the cut makes.
    drawCutFace(0, -h, 0, h, -1, 0, 1);
    drawCutFace(0, h, 0, -h, 1, 0, -1);
}

void StripModel::drawSlidingStrips() {
    bend = 1.0;
    separation = 0.0;
    const double w = width, h = thickness / 2;
    const double e = w - 0.04;
    const double f = w / 2 + std::cos(fourPi * progress) * (w / 2 + 0.1);
    const double g = 0.14 * std::sin(fourPi * progress);
    // Strip A spans across 0 ... w moved by (-f, g), strip B spans -w ... 0 moved by (f, -g).
    // Each is a closed box in cross-section, and after a whole number of half-turns one's
    // end meets the other's start (or its own): the two make closed solids whose inner sides
    // never show, and those faces are left out. A face's normal is its counter-clockwise
    // side; the faces turn it outward or inward, so each face culls the side facing the
    // middle of its strip's box.
    const bool cull = cullInnerFaces && twistWhole;
    if (cull)
        glEnable(GL_CULL_FACE);
    auto face = [&](double side, double a, double b, double c, double d, double nu, double nv) {
        const double du = -side * f, dv = side * g;
        if (cull) {
            const double outU = (a + c) / 2 - side * w / 2, outV = (b + d) / 2;
            glCullFace(nu * outU + nv * outV > 0 ? GL_BACK : GL_FRONT);
        }
        drawOffsetFace(a, b, c, d, nu, nv, du, dv);
    };
    const double A = 1, B = -1;
    setSurface(stripTeal);
    face(A, e, h, 0.04, h, 0, -1);
    face(B, -0.04, h, -e, h, 0, -1);
    face(A, 0.04, -h, e, -h, 0, 1);
    face(B, -e, -h, -0.04, -h, 0, 1);
    // Dark margin lines along both long edges of each strip, on both sides.
    setSurface(stripDark);
    face(A, w, h, e, h, 0, -1);
    face(B, -e, h, -w, h, 0, -1);
    face(A, e, -h, w, -h, 0, 1);
    face(B, -w, -h, -e, -h, 0, 1);
    face(A, 0.04, h, 0, h, 0, -1);
    face(B, 0, h, -0.04, h, 0, -1);
    face(A, 0, -h, 0.04, -h, 0, 1);
    face(B, -0.04, -h, 0, -h, 0, 1);
    setSurface(stripBlue);
    face(A, w, -h, w, h, -1, 0);
    face(A, 0, -h, 0, h, -1, 0);
    face(B, -w, h, -w, -h, 1, 0);
    face(B, 0, h, 0, -h, 1, 0);
}

void StripModel::drawStripCutInThree() const {
    const double w = width / 2, h = thickness / 2, c = width / 6;
    const bool middleShown = middleBand < 2;
    setSurface(stripTeal);
    drawLongFace(w, h, c, h, 0, -1, 2);
    drawLongFace(-c, h, -w, h, 0, -1, -2);
    drawLongFace(-w, -h, -c, -h, 0, 1, -2);
    drawLongFace(c, -h, w, -h, 0, 1, 2);
    if (middleShown) {
        setSurface(middleBand == 1 ? stripYellow : stripTeal);
        drawLongFace(c, h, -c, h, 0, -1, 0);
        drawLongFace(-c, -h, c, -h, 0, 1, 0);
    }
    setSurface(stripBlue);
    drawLongFace(w, -h, w, h, -1, 0, 2);
    drawLongFace(-w, h, -w, -h, 1, 0, -2);
    // The cuts' faces: an outer piece's, whole when the middle piece is removed, and the
    // middle piece's facing it.
    if (middleShown) {
        drawCutFace(c, h, c, -h, 1, 0, 2);
        drawCutFace(-c, -h, -c, h, -1, 0, -2);
        drawCutFace(c, -h, c, h, -1, 0, 0);
        drawCutFace(-c, h, -c, -h, 1, 0, 0);
    } else {
        drawLongFace(c, h, c, -h, 1, 0, 2);
        drawLongFace(-c, -h, -c, h, -1, 0, -2);
    }
}

namespace {
// The map's regions: which stripe, and where along the strip.
struct Patch {
    int region;
    const double* stripe;
    double x1, x2;
};
const Patch mapPatches[] = {
    {1, stripe1, 0.0, 1.0 / 3.0 - 0.002},   {1, stripe3, 2.0 / 3.0 + 0.002, 1.0},
    {2, stripe1, 1.0 / 3.0 + 0.002, 0.998}, {3, stripe2, 0.0, 1.0 / 6.0 - 0.002},
    {3, stripe2, 5.0 / 6.0 + 0.002, 1.0},   {4, stripe2, 1.0 / 6.0 + 0.002, 0.498},
    {5, stripe2, 0.502, 5.0 / 6.0 - 0.002}, {6, stripe3, 0.002, 2.0 / 3.0 - 0.002},
};
} // namespace

void StripModel::drawStripMap() const {
    drawMapBoundaries();
    int named = 0;
    for (const Patch& patch : mapPatches) {
        if (patch.region != named) {
            named = patch.region;
            glLoadName(GLuint(named));
            // Only palette indices are meaningful; anything else shows as unpainted.
            const int index = regionColour[named - 1];
            setSurface(mapPalette[index >= 0 && index <= 6 ? index : 0]);
        }
        drawBand(patch.stripe[0], patch.stripe[1], patch.x1, patch.x2);
    }

    glLoadName(0);
    setSurface(stripBlue);
    drawEdgeFaces();
}

void StripModel::drawMapBoundaries() const {
    // Boundary lines: two along the strip between the stripes, and cross lines in each stripe.
    setSurface(mapPalette[0]);
    drawBand(stripe1[1], stripe2[0], 0.0, 1.0);
    drawBand(stripe2[1], stripe3[0], 0.0, 1.0);
    drawBandSegment(stripe1[0], stripe1[1], 1.0 / 3.0 - 0.002, 1.0 / 3.0 + 0.002);
    drawBandSegment(stripe2[0], stripe2[1], 1.0 / 6.0 - 0.002, 1.0 / 6.0 + 0.002);
    drawBandSegment(stripe2[0], stripe2[1], 0.498, 0.502);
    drawBandSegment(stripe2[0], stripe2[1], 5.0 / 6.0 - 0.002, 5.0 / 6.0 + 0.002);
    drawBandSegment(stripe3[0], stripe3[1], 2.0 / 3.0 - 0.002, 2.0 / 3.0 + 0.002);
    drawBandSegment(stripe3[0], stripe3[1], -0.002, 0.002);
}

void StripModel::drawMapCodes() {
    glPushMatrix();
    placeStrip();
    glColor3ub(0, 0, 0);
    drawMapBoundaries();
    for (const Patch& patch : mapPatches) {
        glColor3ub(GLubyte(patch.region), 0, 0);
        drawBand(patch.stripe[0], patch.stripe[1], patch.x1, patch.x2);
    }
    glColor3ub(0, 0, 0);
    drawEdgeFaces();
    glPopMatrix();
}
