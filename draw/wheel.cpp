// The little wheel: tyre, rim faces and three spokes.
#include "draw/wheel.h"

#include <GL/gl.h>
#include <cmath>
#include <initializer_list>

#include "draw/gl_utils.h"

namespace {
const double fullTurn = 6.283185307179586;
const double radiansToDegrees = 57.29577951308232;
// Used both to lift the wheel onto y = 0 and to turn rolled distance into an angle.
const double wheelRadius = 0.3;

// The angle of step i when n steps close a full turn.
double stepAngle(int i, int n) {
    // Divides by n - 1 so that step n - 1 lands exactly on a full turn and closes the shape; n =
    // 30 gives 29 segments of about 12.4 degrees.
    return i * fullTurn / (n - 1);
}

void setWheelMaterial(double r, double g, double b) {
    // Specular and diffuse share one colour on both faces, so inside faces light the same way.
    setMaterial(GL_FRONT_AND_BACK, GL_SPECULAR, r, g, b, 1.0);
    setMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, r, g, b, 1.0);
}
} // namespace

void drawWheelBand(double r, double h, int n) {
    // Each step adds a top and a bottom vertex, so n steps make n - 1 quads.
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i < n; ++i) {
        const double c = std::cos(stepAngle(i, n));
        const double s = std::sin(stepAngle(i, n));
        glNormal3d(c, s, 0.0);
        glVertex3d(r * c, r * s, h);
        glVertex3d(r * c, r * s, -h);
    }
    glEnd();
}

void drawWheelFace(int n, double innerRadius, double outerRadius, double z) {
    // One separate quad per segment between the two radii; the face drawn at negative z still gets
    // the +z normal.
    for (int i = 1; i < n; ++i) {
        const double c0 = std::cos(stepAngle(i - 1, n));
        const double s0 = std::sin(stepAngle(i - 1, n));
        const double c1 = std::cos(stepAngle(i, n));
        const double s1 = std::sin(stepAngle(i, n));
        glBegin(GL_POLYGON);
        glNormal3d(0.0, 0.0, 1.0);
        glVertex3d(innerRadius * c0, innerRadius * s0, z);
        glVertex3d(outerRadius * c0, outerRadius * s0, z);
        glVertex3d(outerRadius * c1, outerRadius * s1, z);
        glVertex3d(innerRadius * c1, innerRadius * s1, z);
        glEnd();
    }
}

void drawWheelSpoke(double length, double r, int n) {
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i < n; ++i) {
        const double c = std::cos(stepAngle(i, n));
        const double s = std::sin(stepAngle(i, n));
        // The circle lies in the x-z plane, so the tube runs along y with normals pointing out
        // from it.
        glNormal3d(c, 0.0, s);
        glVertex3d(r * c, 0.0, r * s);
        glVertex3d(r * c, length, r * s);
    }
    glEnd();
}

void drawWheel(double distance) {
    glPushMatrix();
    // The shapes are built around the z axis; the caller's x axis is the axle.
    glRotated(90.0, 0.0, 1.0, 0.0);
    // After the 90 degree turn about y, y is still up, so lifting by the radius sets the tyre on
    // the plane.
    glTranslated(0.0, wheelRadius, 0.0);
    // Rolling over `distance` turns a wheel of this radius by distance / radius.
    glRotated(distance * (1.0 / wheelRadius) * -radiansToDegrees, 0.0, 0.0, 1.0);

    // Set once for every part below; only the colours change.
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 120.0f);
    setWheelMaterial(0.5, 0.5, 0.7);
    drawWheelBand(wheelRadius, 0.03, 30);
    // The outer band is the tyre, the inner one at 0.24 is the rim, both 0.06 wide.
    drawWheelBand(0.24, 0.03, 30);

    setWheelMaterial(0.5, 0.5, 0.9);
    // Closes the gap between rim and tyre on both sides of the wheel.
    drawWheelFace(30, 0.24, wheelRadius, 0.03);
    drawWheelFace(30, 0.24, wheelRadius, -0.03);

    setWheelMaterial(0.8, 0.7, 0.8);
    // The spokes reach from the hub to the rim at 0.24, the first along y and the others 120 and
    // 240 degrees round; each rotation is undone by the pop so that each angle is measured from
    // the first spoke.
    drawWheelSpoke(0.24, 0.02, 15);
    for (float degrees : {120.0f, 240.0f}) {
        glPushMatrix();
        glRotatef(degrees, 0.0f, 0.0f, 1.0f);
        drawWheelSpoke(0.24, 0.02, 15);
        glPopMatrix();
    }
    glPopMatrix();
}
