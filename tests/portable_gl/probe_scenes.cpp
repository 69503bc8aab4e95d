#include "probe_scenes.h"

#include "probe_raster_scenes.h"

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <vector>

namespace probe {

void reset() {
    glViewport(0, 0, size, size);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    for (GLenum capability : {GL_LIGHTING, GL_LIGHT0, GL_LIGHT4, GL_COLOR_MATERIAL, GL_NORMALIZE,
                              GL_DEPTH_TEST, GL_BLEND, GL_CULL_FACE, GL_TEXTURE_2D})
        glDisable(capability);
    glShadeModel(GL_SMOOTH);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glBlendFunc(GL_ONE, GL_ZERO);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 0.0f);
    glLightModelf(GL_LIGHT_MODEL_LOCAL_VIEWER, 0.0f);
    glClearColor(0.1f, 0.1f, 0.15f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3d(1, 1, 1);
    glLineWidth(1.0f);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void resetInPerspective() {
    reset();
    glMatrixMode(GL_PROJECTION);
    gluPerspective(40.0, 1.0, 1.0, 20.0);
    glMatrixMode(GL_MODELVIEW);
}

// A band with a half twist, as a quad strip with unit normals, so that both of its sides face
// the viewer somewhere.
void twistedBand(int segments) {
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i <= segments; ++i) {
        const double u = 2 * M_PI * i / segments;
        const double c = std::cos(u), s = std::sin(u);
        const double ch = std::cos(u / 2), sh = std::sin(u / 2);
        // Centre circle of radius 1, ruling direction turning by half a turn.
        const double dx = ch * c, dy = ch * s, dz = sh;
        // Normal: the derivative along the centre crossed with the ruling, roughly.
        double nx = -sh * c, ny = -sh * s, nz = ch;
        const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
        nx /= length, ny /= length, nz /= length;
        glColor3d(0.5 + 0.5 * c, 0.4 + 0.3 * s, 0.8 - 0.3 * c);
        glNormal3d(nx, ny, nz);
        glVertex3d(c - 0.35 * dx, s - 0.35 * dy, -0.35 * dz);
        glVertex3d(c + 0.35 * dx, s + 0.35 * dy, 0.35 * dz);
    }
    glEnd();
}

namespace {

void litTwoSidedStrip() {
    resetInPerspective();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    // A positional light with fall-off and a directional one: lights 0 and 4, as the viewer.
    const GLfloat position0[] = {2.0f, 2.0f, 1.0f, 1.0f};
    const GLfloat diffuse0[] = {0.9f, 0.8f, 0.6f, 1.0f};
    const GLfloat specular0[] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat ambient0[] = {0.1f, 0.1f, 0.1f, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, position0);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse0);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular0);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient0);
    glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, 0.3f);
    glEnable(GL_LIGHT0);
    const GLfloat direction4[] = {-1.0f, 0.5f, 1.0f, 0.0f};
    const GLfloat diffuse4[] = {0.2f, 0.3f, 0.6f, 1.0f};
    glLightfv(GL_LIGHT4, GL_POSITION, direction4);
    glLightfv(GL_LIGHT4, GL_DIFFUSE, diffuse4);
    glLightfv(GL_LIGHT4, GL_SPECULAR, diffuse4);
    glEnable(GL_LIGHT4);
    const GLfloat modelAmbient[] = {0.25f, 0.2f, 0.2f, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, modelAmbient);
    glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 1.0f);
    glLightModelf(GL_LIGHT_MODEL_LOCAL_VIEWER, 1.0f);
    const GLfloat specular[] = {1.0f, 1.0f, 1.0f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 12.0f);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    // The scale makes the normals too long, which GL_NORMALIZE must mend.
    glEnable(GL_NORMALIZE);
    glTranslated(0, 0, -4);
    glRotated(65, 1, 0.3, 0);
    glScaled(1.3, 1.3, 1.3);
    twistedBand(48);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_NORMALIZE);
}

// Two-sided lighting where the faces differ in every material property, lit by two positional
// lights (one with only a constant fall-off, one with all three terms) near enough that both
// faces of the band catch light somewhere: the layer works out what the two faces share once
// per vertex, and the fall-off of a light with only its constant term once per light.
void twoFacesTwoPositionalLights() {
    resetInPerspective();
    // The lights, materials and light model as the scenes before left them, given back after.
    glPushAttrib(GL_LIGHTING_BIT | GL_ENABLE_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    const GLfloat position0[] = {-1.5f, 1.0f, -2.5f, 1.0f};
    const GLfloat white[] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat dim[] = {0.15f, 0.1f, 0.05f, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, position0);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_SPECULAR, white);
    glLightfv(GL_LIGHT0, GL_AMBIENT, dim);
    glLightf(GL_LIGHT0, GL_CONSTANT_ATTENUATION, 1.6f);
    glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, 0.0f);
    glLightf(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, 0.0f);
    glEnable(GL_LIGHT0);
    // Given with a w of 2, which the position is divided by.
    const GLfloat position4[] = {3.0f, -2.0f, -4.0f, 2.0f};
    const GLfloat diffuse4[] = {0.3f, 0.6f, 0.9f, 1.0f};
    glLightfv(GL_LIGHT4, GL_POSITION, position4);
    glLightfv(GL_LIGHT4, GL_DIFFUSE, diffuse4);
    glLightfv(GL_LIGHT4, GL_SPECULAR, diffuse4);
    glLightf(GL_LIGHT4, GL_CONSTANT_ATTENUATION, 0.5f);
    glLightf(GL_LIGHT4, GL_LINEAR_ATTENUATION, 0.1f);
    glLightf(GL_LIGHT4, GL_QUADRATIC_ATTENUATION, 0.05f);
    glEnable(GL_LIGHT4);
    glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 1.0f);
    glLightModelf(GL_LIGHT_MODEL_LOCAL_VIEWER, 1.0f);
    const GLfloat frontColour[] = {0.8f, 0.5f, 0.2f, 1.0f};
    const GLfloat frontSpecular[] = {0.9f, 0.9f, 0.7f, 1.0f};
    const GLfloat backColour[] = {0.2f, 0.6f, 0.5f, 0.7f};
    const GLfloat backSpecular[] = {0.3f, 0.5f, 1.0f, 1.0f};
    const GLfloat backEmission[] = {0.05f, 0.0f, 0.1f, 1.0f};
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, frontColour);
    glMaterialfv(GL_FRONT, GL_SPECULAR, frontSpecular);
    glMaterialf(GL_FRONT, GL_SHININESS, 30.0f);
    glMaterialfv(GL_BACK, GL_AMBIENT_AND_DIFFUSE, backColour);
    glMaterialfv(GL_BACK, GL_SPECULAR, backSpecular);
    glMaterialfv(GL_BACK, GL_EMISSION, backEmission);
    glMaterialf(GL_BACK, GL_SHININESS, 5.0f);
    glTranslated(0, 0, -4);
    glRotated(-50, 1, 0.4, 0);
    twistedBand(48);
    glPopAttrib();
}

// Smooth triangles, which the layer sends as shared vertices and indices, with flat-shaded
// quads and lines drawn corner by corner between them under the same state, so that both kinds
// meet in one batch; and a quad strip with more vertices than 16-bit indices can name.
void sharedAndOrderedCorners() {
    reset();
    glOrtho(-2, 2, -2, 2, -1, 1);
    glBegin(GL_TRIANGLE_FAN);
    glColor3d(1, 1, 1);
    glVertex2d(-1, 1);
    for (int i = 0; i <= 8; ++i) {
        const double a = M_PI * i / 8;
        glColor3d(0.5 + 0.5 * std::cos(a), 0.2, 0.5 + 0.5 * std::sin(a));
        glVertex2d(-1 + 0.9 * std::cos(a), 1 + 0.9 * std::sin(a) - 0.4);
    }
    glEnd();
    glShadeModel(GL_FLAT);
    glBegin(GL_QUADS);
    for (int i = 0; i < 3; ++i) {
        glColor3d(0.3 * i, 0.9, 0.4);
        glVertex2d(0.1 + 0.6 * i, 0.4);
        glVertex2d(0.6 + 0.6 * i, 0.4);
        glColor3d(0.9, 0.3 * i, 0.6);
        glVertex2d(0.6 + 0.6 * i, 1.6);
        glVertex2d(0.1 + 0.6 * i, 1.4);
    }
    glEnd();
    glShadeModel(GL_SMOOTH);
    glBegin(GL_TRIANGLE_STRIP);
    for (int i = 0; i <= 6; ++i) {
        glColor3d(i / 6.0, 0.5, 1 - i / 6.0);
        glVertex2d(0.1 + 0.3 * i, i % 2 ? 0.2 : -0.2);
    }
    glEnd();
    glBegin(GL_LINES);
    glColor3d(1, 1, 0);
    glVertex2d(-1.9, 0.1);
    glColor3d(0, 1, 1);
    glVertex2d(-0.1, -0.1);
    glEnd();
    // 70 000 vertices in one quad strip, zigzagging back and forth over the lower half.
    const int pairs = 35000;
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i < pairs; ++i) {
        const double t = double(i) / (pairs - 1);
        const double x = -1.9 + 3.8 * std::fabs(std::fmod(t * 7, 2.0) - 1);
        glColor3d(t, 1 - t, 0.5 + 0.5 * std::sin(40 * t));
        glVertex2d(x, -1.9 + 1.5 * t);
        glVertex2d(x, -1.85 + 1.5 * t);
    }
    glEnd();
}

void flatPolygons() {
    reset();
    glOrtho(-2, 2, -2, 2, -1, 1);
    glShadeModel(GL_FLAT);
    // Each vertex its own colour: flat shading must take the first one for polygons.
    glBegin(GL_POLYGON);
    for (int i = 0; i < 6; ++i) {
        const double a = 2 * M_PI * i / 6;
        glColor3d(i / 5.0, 1 - i / 5.0, 0.5);
        glVertex2d(-1 + 0.8 * std::cos(a), 1 + 0.8 * std::sin(a));
    }
    glEnd();
    // ... and the last of each quad for quads and quad strips.
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i <= 4; ++i) {
        glColor3d(0.2 * i, 0.3, 1 - 0.2 * i);
        glVertex2d(0.2 + 0.4 * i, 0.3);
        glColor3d(1 - 0.2 * i, 0.8, 0.2 * i);
        glVertex2d(0.2 + 0.4 * i, 1.7);
    }
    glEnd();
    // Lit and flat: the lit colour of the provoking vertex fills the face.
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const GLfloat position[] = {0.3f, 0.4f, 1.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    const GLfloat diffuse[] = {1.0f, 1.0f, 1.0f, 1.0f};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    const GLfloat purple[] = {0.7f, 0.3f, 0.8f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, purple);
    glBegin(GL_QUADS);
    for (int i = 0; i < 3; ++i) {
        const double x = -1.8 + 1.2 * i;
        glNormal3d(0, 0, 1);
        glVertex2d(x, -1.8);
        glNormal3d(0.5, 0, 0.8);
        glVertex2d(x + 1, -1.8);
        glNormal3d(0, 0.6, 0.8);
        glVertex2d(x + 1, -0.4);
        glNormal3d(-0.3 * i, -0.5, 0.8);
        glVertex2d(x, -0.4);
    }
    glEnd();
    glRectd(-1.9, -0.3, -1.2, 0.1);
}

void lineStrips() {
    reset();
    glOrtho(0, size, 0, size, -1, 1);
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i <= 20; ++i) {
        glColor3d(i / 20.0, 0.5, 1 - i / 20.0);
        glVertex2d(5 + 7.3 * i, 80 + 40 * std::sin(i * 0.6));
    }
    glEnd();
    glShadeModel(GL_FLAT);
    glBegin(GL_LINES);
    for (int i = 0; i < 10; ++i) {
        glColor3d(1, i / 10.0, 0);
        glVertex2d(10 + 14 * i, 10.5);
        glColor3d(0, 1, i / 10.0);
        glVertex2d(20 + 14 * i, 40.5 + 2 * i);
    }
    glEnd();
    // Lit under two-sided lighting with normals turned away: lines take the front colour.
    glShadeModel(GL_SMOOTH);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 1.0f);
    const GLfloat above[] = {0.0f, 0.0f, 1.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, above);
    const GLfloat orange[] = {1.0f, 0.6f, 0.2f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, orange);
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i <= 8; ++i) {
        glNormal3d(0.1 * i, 0, -1);
        glVertex2d(10 + 17 * i, 110 + 6 * (i % 2));
    }
    glEnd();
    glDisable(GL_LIGHTING);
    glShadeModel(GL_FLAT);
    glBegin(GL_LINE_STRIP);
    glColor3d(0.9, 0.9, 0.2);
    glVertex2d(20.5, 150.5);
    glColor3d(0.2, 0.9, 0.9);
    glVertex2d(140.5, 150.5);
    glColor3d(0.9, 0.2, 0.9);
    glVertex2d(80.5, 125.5);
    glEnd();
}

void blending() {
    reset();
    glOrtho(-1, 1, -1, 1, -1, 1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4d(0.9, 0.2, 0.1, 0.6);
    glRectd(-0.8, -0.8, 0.3, 0.3);
    glColor4f(0.1f, 0.3f, 0.9f, 0.45f);
    glRectd(-0.3, -0.3, 0.8, 0.8);
    glBegin(GL_TRIANGLE_FAN);
    glColor4d(1, 1, 1, 0.9);
    glVertex2d(0, 0);
    for (int i = 0; i <= 8; ++i) {
        glColor4d(0.2, 0.9, 0.3, 0.1 * i);
        glVertex2d(0.9 * std::cos(i * 0.4), 0.9 * std::sin(i * 0.4));
    }
    glEnd();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glBegin(GL_TRIANGLE_STRIP);
    for (int i = 0; i <= 6; ++i) {
        glColor4d(0.5, 0.4, 0.1, 0.5);
        glVertex2d(-0.9 + 0.3 * i, -0.9 + 0.2 * (i % 2));
    }
    glEnd();
}

// Quad strips folded over themselves: each quad's two triangles overlap, one front-facing, one
// back-facing, and blending shows which was drawn last. One strip lies inside the view; the
// other reaches past its right side, so that the driver clips it.
void foldedQuadStrips() {
    reset();
    glOrtho(-1, 1, -1, 1, -1, 1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (double left : {-0.95, 0.35}) {
        glBegin(GL_QUAD_STRIP);
        const double right = left + 0.9;
        glColor4d(0.9, 0.2, 0.1, 0.5);
        glVertex2d(left, -0.9);
        glColor4d(0.1, 0.9, 0.2, 0.5);
        glVertex2d(right, -0.9);
        glColor4d(0.2, 0.3, 0.9, 0.5);
        glVertex2d(right, -0.1);
        glColor4d(0.9, 0.9, 0.1, 0.5);
        glVertex2d(left, -0.1);
        glColor4d(0.1, 0.8, 0.9, 0.5);
        glVertex2d(left, 0.8);
        glColor4d(0.9, 0.1, 0.8, 0.5);
        glVertex2d(right, 0.8);
        glEnd();
    }
}

void depthTesting() {
    reset();
    glMatrixMode(GL_PROJECTION);
    glOrtho(-2, 2, -2, 2, -3, 3);
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_DEPTH_TEST);
    // Two planes through each other: the nearer wins pixel by pixel.
    glBegin(GL_QUADS);
    glColor3d(0.9, 0.3, 0.2);
    glVertex3d(-1.5, -1.5, -1);
    glVertex3d(1.5, -1.5, 1);
    glVertex3d(1.5, 1.5, 1);
    glVertex3d(-1.5, 1.5, -1);
    glColor3d(0.2, 0.8, 0.3);
    glVertex3d(-1.5, -1.0, 0.8);
    glVertex3d(1.5, -1.0, -0.8);
    glVertex3d(1.5, 1.0, -0.8);
    glVertex3d(-1.5, 1.0, 0.8);
    glEnd();
    // Drawn without writing depth, then hidden where something later is nearer.
    glDepthMask(GL_FALSE);
    glColor3d(0.3, 0.3, 1.0);
    glPushMatrix();
    glTranslated(0, 0, -1.5);
    glRectd(-0.5, -1.9, 0.5, 1.9);
    glPopMatrix();
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_ALWAYS);
    glColor3d(1, 1, 0.2);
    glRectd(1.2, 1.2, 1.9, 1.9);
    glDepthFunc(GL_LESS);
    // Culling with the front face turned: only the clockwise one stays.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glColor3d(1, 0.5, 0);
    glRectd(-1.9, -1.9, -1.2, -1.2); // counter-clockwise: culled
    glRectd(-1.2, 1.2, -1.9, 1.9);   // clockwise: kept
}

// State saved and restored around a drawing, and matrices pushed and popped.
void savedState() {
    reset();
    glOrtho(-2, 2, -2, 2, -2, 2);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const GLfloat green[] = {0.2f, 0.9f, 0.3f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, green);
    glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    const GLfloat red[] = {0.9f, 0.1f, 0.1f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, red);
    glColor3d(0.3, 0.3, 0.9);
    glPushMatrix();
    glRotated(30, 0, 0, 1);
    glRectd(-1.5, -0.2, 1.5, 0.2);
    glPopMatrix();
    glPopAttrib();
    // Lit again, green again, and the rotation gone.
    glNormal3d(0, 0.6, 0.8);
    glRectd(-1.5, 0.5, 1.5, 1.5);
    glColor3d(1, 1, 1);
    glNormal3d(0, 0, 1);
    glTranslated(0, -1, 0);
    glScaled(0.5, 0.5, 1);
    glRectd(-1.5, -1, 1.5, 1);
}

// Lists compiled, compiled and executed, called from lists, called under other matrices,
// and deleted; their array arguments are copied when compiled.
void displayLists() {
    reset();
    glOrtho(-2, 2, -2, 2, -2, 2);
    const GLuint base = glGenLists(3);
    glNewList(base, GL_COMPILE);
    glColor3d(0.9, 0.6, 0.1);
    glRotated(20, 0, 0, 1);
    glBegin(GL_POLYGON);
    for (int i = 0; i < 5; ++i) {
        glColor3d(0.9, 0.2 * i, 0.1);
        glVertex2d(0.6 * std::cos(i * 1.2566), 0.6 * std::sin(i * 1.2566));
    }
    glEnd();
    glEndList();
    GLdouble shift[16] = {0.5, 0, 0, 0, 0, 0.5, 0, 0, 0, 0, 1, 0, 1, 1, 0, 1};
    glNewList(base + 1, GL_COMPILE_AND_EXECUTE);
    glPushMatrix();
    glMultMatrixd(shift);
    glCallList(base);
    glPopMatrix();
    glEndList();
    shift[12] = -5; // after compiling: the list keeps what it was given
    // A lit list whose light is placed by the model-view in force when it is called.
    glNewList(base + 2, GL_COMPILE);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const GLfloat position[] = {1.0f, 0.0f, 0.5f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    const GLfloat blue[] = {0.3f, 0.5f, 1.0f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, blue);
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i <= 6; ++i) {
        const double a = -1.2 + 0.4 * i;
        glNormal3d(std::sin(a), 0, std::cos(a));
        glVertex2d(-0.5 + 0.2 * i, -0.4);
        glVertex2d(-0.5 + 0.2 * i, 0.4);
    }
    glEnd();
    glDisable(GL_LIGHTING);
    glEndList();
    glPushMatrix();
    glTranslated(-1, -1, 0);
    glCallList(base + 1);
    glPopMatrix();
    glTranslated(0.8, -1.2, 0);
    glRotated(60, 0, 0, 1);
    glCallList(base + 2);
    glLoadIdentity();
    glTranslated(-1, 1.2, 0);
    glCallList(base + 2);
    // A list calling a deleted one draws nothing of it.
    glDeleteLists(base, 1);
    glTranslated(2, -3, 0);
    glCallList(base + 1);
    glDeleteLists(base + 1, 2);
}

// Vertex and normal arrays drawn as quads, as the tube drawer does, under pushed client state;
// a fan from an interleaved array of doubles; and arrays compiled into a list.
void vertexArrays() {
    reset();
    glOrtho(-2, 2, -2, 2, -2, 2);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const GLfloat position[] = {0.5f, 0.5f, 1.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    std::vector<GLfloat> vertices, normals;
    for (int i = 0; i < 8; ++i) {
        const double a0 = M_PI * i / 8, a1 = M_PI * (i + 1) / 8;
        const double corners[4][2] = {{a0, -0.6}, {a1, -0.6}, {a1, 0.6}, {a0, 0.6}};
        for (const auto& corner : corners) {
            normals.insert(normals.end(),
                           {GLfloat(std::cos(corner[0])), 0.0f, GLfloat(std::sin(corner[0]))});
            vertices.insert(vertices.end(), {GLfloat(-1.9 + 1.6 * corner[0] / M_PI * 2),
                                             GLfloat(corner[1] + 1.1), 0.0f});
        }
    }
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, vertices.data());
    glNormalPointer(GL_FLOAT, 0, normals.data());
    glDrawArrays(GL_QUADS, 0, GLsizei(vertices.size() / 3));
    // Compiled with the arrays as they are now, then drawn lower down.
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glDrawArrays(GL_QUADS, 4, 12);
    glEndList();
    vertices[12] = 5;
    glPopClientAttrib();
    // The arrays are off again: this draws nothing (it would draw red quads higher up).
    glDisable(GL_LIGHTING);
    glColor3d(1, 0, 0);
    glPushMatrix();
    glTranslated(0.3, 0.4, 0);
    glDrawArrays(GL_QUADS, 0, GLsizei(vertices.size() / 3));
    glPopMatrix();
    glColor3d(1, 1, 1);
    glTranslated(0, -1.3, 0);
    glCallList(list);
    glDeleteLists(list, 1);
    // Position and colour-free fan from doubles with a stride.
    const GLdouble fan[] = {0.5, -1.5, 9, 1.8, -1.8, 9, 1.9, -0.6, 9, 1.0, -0.2, 9, 0.2, -0.9, 9};
    glColor3d(0.9, 0.8, 0.2);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_DOUBLE, 3 * sizeof(GLdouble), fan);
    glLoadIdentity();
    glDrawArrays(GL_TRIANGLE_FAN, 0, 5);
    glDisableClientState(GL_VERTEX_ARRAY);
}

// GLU's quadrics as the code draws them: a lit cone-like cylinder as the tubes' joints, and
// disks with and without a hole as the dial's rings; GLU's tessellation and normals show in
// the shading.
void quadrics() {
    resetInPerspective();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const GLfloat position[] = {1.0f, 2.0f, 3.0f, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    const GLfloat white[] = {1.0f, 1.0f, 1.0f, 1.0f};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_SPECULAR, white);
    const GLfloat copper[] = {0.8f, 0.5f, 0.3f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, copper);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, white);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 20.0f);
    GLUquadric* quadric = gluNewQuadric();
    glTranslated(-0.6, 0.3, -5);
    glPushMatrix();
    glRotated(-70, 1, 0.4, 0);
    gluCylinder(quadric, 0.6, 0.3, 1.5, 10, 10);
    glPopMatrix();
    glDisable(GL_LIGHTING);
    // Culling shows which way GLU's faces turn.
    glEnable(GL_CULL_FACE);
    glColor3d(0.3, 0.7, 0.9);
    glTranslated(1.4, -0.6, 0);
    glScaled(0.04, 0.04, 1);
    gluDisk(quadric, 10, 20, 40, 20);
    glColor3d(0.9, 0.9, 0.3);
    gluDisk(quadric, 0, 5, 40, 20);
    glRotated(180, 0, 1, 0);
    glTranslated(0, -25, 0);
    gluDisk(quadric, 0, 15, 12, 3); // its back: culled
    glDisable(GL_CULL_FACE);
    gluDeleteQuadric(quadric);
}

void resetMatrices() {
    glViewport(0, 0, size, size);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void perspectiveAndTurns() {
    resetMatrices();
    glMatrixMode(GL_PROJECTION);
    gluPerspective(35.0, 1.6, 1.0, 20.0);
    glMatrixMode(GL_MODELVIEW);
    glTranslated(0.5, -0.25, -7);
    glRotated(37, 0.2, 1, 0.4);
    glRotatef(-80.0f, 1.0f, 0.0f, 0.0f);
    glScaled(1.5, 0.75, 2);
}

void pickingAroundAPoint() {
    resetMatrices();
    glViewport(10, 20, 140, 120);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glMatrixMode(GL_PROJECTION);
    gluPickMatrix(61.5, 77.0, 5.0, 5.0, viewport);
    gluPerspective(45.0, 140.0 / 120.0, 1.0, 20.0);
    glMatrixMode(GL_MODELVIEW);
}

void stacksAndLoadedMatrices() {
    resetMatrices();
    glOrtho(-3, 5, -2, 4, -1, 9);
    const GLdouble shear[16] = {1, 0.5, 0, 0, 0, 1, 0.25, 0, 0, 0, 1, 0, 2, -1, 0.5, 1};
    glMultMatrixd(shear);
    glPushMatrix();
    glRotated(90, 0, 0, 1);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    const GLfloat turn[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    glMultMatrixf(turn);
}

} // namespace

const std::vector<MatrixCase>& matrixCases() {
    static const std::vector<MatrixCase> all = {
        {"perspective and turns", perspectiveAndTurns},
        {"picking around a point", pickingAroundAPoint},
        {"stacks and loaded matrices", stacksAndLoadedMatrices},
    };
    return all;
}

std::vector<double> readMatrices() {
    std::vector<double> values(36);
    glGetDoublev(GL_MODELVIEW_MATRIX, values.data());
    glGetDoublev(GL_PROJECTION_MATRIX, values.data() + 16);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    for (int k = 0; k < 4; ++k)
        values[size_t(32 + k)] = viewport[k];
    return values;
}

const std::vector<Scene>& scenes() {
    static const std::vector<Scene> all = {
        {"lit two-sided quad strip", litTwoSidedStrip},
        {"two faces, two positional lights", twoFacesTwoPositionalLights},
        {"shared and ordered corners", sharedAndOrderedCorners},
        {"flat polygons", flatPolygons},
        {"line strips", lineStrips},
        {"blending", blending},
        {"depth testing", depthTesting},
        {"saved state", savedState},
        {"display lists", displayLists},
        {"vertex arrays", vertexArrays},
        {"quadrics", quadrics},
        {"folded quad strips, blended", foldedQuadStrips},
        {"stroke letters, credits size", raster::creditsLetters},
        {"stroke letters, title size 1", raster::titleLettersFirstHalf},
        {"stroke letters, title size 2", raster::titleLettersSecondHalf},
        {"stroke letters, scale 2, 1", raster::creditsLettersAtScaleTwoFirstHalf, Bound::wideLines},
        {"stroke letters, scale 2, 2", raster::creditsLettersAtScaleTwoSecondHalf,
         Bound::wideLines},
        {"stroke text, width 3", raster::listLettersAtScaleTwoAsOneLine, Bound::wideLines},
        {"wide lines", raster::wideLines, Bound::wideLines},
        {"textured band", raster::texturedBand, Bound::textured},
        {"polygon mode lines", raster::polygonModeLines, Bound::wideLines},
        {"state changed between primitives", raster::stateBetweenPrimitives, Bound::wideLines},
    };
    return all;
}

std::vector<double> strokeMeasures() {
    std::vector<double> values;
    glMatrixMode(GL_MODELVIEW);
    GLdouble matrix[16];
    for (int c = 0; c < 256; ++c) {
        values.push_back(glutStrokeWidth(GLUT_STROKE_ROMAN, c));
        glPushMatrix();
        glLoadIdentity();
        glutStrokeCharacter(GLUT_STROKE_ROMAN, c);
        glGetDoublev(GL_MODELVIEW_MATRIX, matrix);
        values.push_back(matrix[12]);
        // Compiled into a list, the character's translation is kept there too.
        glLoadIdentity();
        const GLuint list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        glutStrokeCharacter(GLUT_STROKE_ROMAN, c);
        glEndList();
        glCallList(list);
        glDeleteLists(list, 1);
        glGetDoublev(GL_MODELVIEW_MATRIX, matrix);
        values.push_back(matrix[12]);
        glPopMatrix();
    }
    return values;
}

} // namespace probe
