#include "probe_raster_scenes.h"

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <vector>

#include "probe_scenes.h"

namespace probe::raster {

namespace {

// The Roman font's characters from `first` to `last` in rows, as the widgets draw text: white
// strokes scaled from font units to pixels, starting at fractional pixel positions.
void strokeLetters(double scale, float lineWidth, int first, int last) {
    reset();
    glOrtho(0, size, 0, size, -1, 1);
    glLineWidth(lineWidth);
    const double left = 2.3, rowHeight = (119.05 + 33.33) * scale;
    double x = left, y = size - 119.05 * scale - 1.6;
    for (int c = first; c <= last; ++c) {
        const double width = glutStrokeWidth(GLUT_STROKE_ROMAN, c) * scale;
        if (x + width > size - 1) {
            x = left;
            y -= rowHeight;
        }
        glPushMatrix();
        glTranslated(x, y, 0);
        glScaled(scale, scale, scale);
        glutStrokeCharacter(GLUT_STROKE_ROMAN, c);
        glPopMatrix();
        x += width + 1.7;
    }
    glLineWidth(1.0f);
}

// An RGB picture of width x height with sharp edges and every channel varying, rows padded to
// `alignment` bytes as glTexImage2D will read them.
std::vector<GLubyte> picture(int width, int height, int alignment) {
    const int row = (width * 3 + alignment - 1) / alignment * alignment;
    std::vector<GLubyte> pixels(size_t(row * height), 0xEE);
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            GLubyte* p = &pixels[size_t(j * row + i * 3)];
            p[0] = GLubyte((i * 255) / (width - 1));
            p[1] = GLubyte((i + j) % 2 ? 230 : 40);
            p[2] = GLubyte((j * 255) / (height - 1));
        }
    return pixels;
}

} // namespace

// The sizes the widgets draw letters at: the credits (0.08 of a font unit per pixel), the
// title (0.14) and the scene list (0.15), at interface scale 1 and 2 (double the size, lines
// two pixels wide), and wider lines as the snapshot tool asks for large pictures.
void creditsLetters() {
    strokeLetters(0.08, 1, 32, 127);
}
void titleLettersFirstHalf() {
    strokeLetters(0.14, 1, 32, 79);
}
void titleLettersSecondHalf() {
    strokeLetters(0.14, 1, 80, 127);
}
void creditsLettersAtScaleTwoFirstHalf() {
    strokeLetters(0.16, 2, 32, 79);
}
void creditsLettersAtScaleTwoSecondHalf() {
    strokeLetters(0.16, 2, 80, 127);
}
// A whole line drawn by the advances glutStrokeCharacter leaves, as drawStrokeText does.
void listLettersAtScaleTwoAsOneLine() {
    reset();
    glOrtho(0, size, 0, size, -1, 1);
    glLineWidth(3);
    glColor3d(1, 0.9, 0.4);
    for (int row = 0; row < 4; ++row) {
        glPushMatrix();
        glTranslated(1.5 - 10 * row, 118.4 - 40 * row, 0);
        glScaled(0.3, 0.3, 0.3);
        for (const char* c = "Superfici matematiche"; *c; ++c)
            glutStrokeCharacter(GLUT_STROKE_ROMAN, static_cast<unsigned char>(*c));
        glPopMatrix();
    }
    glLineWidth(1);
}

// A lit band carrying a picture as the Klein bottle's label does: 3 components, bilinear,
// repeating across s and clamped (with GL 1.1's border) along t, modulating the lit colour;
// the picture is 13 x 7 texels, not a power of two. The coordinates run past both ends so
// that the repetition and the border show. Then a second, clamped picture read with the
// default unpack alignment into the default texture (0), drawn from a display list.
void texturedBand() {
    resetInPerspective();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const GLfloat position[] = {1.0f, 2.0f, 3.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    const GLfloat grey[] = {0.7f, 0.7f, 0.7f, 1.0f};
    const GLfloat specular[] = {0.2f, 0.2f, 0.2f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, grey);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, grey);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 10.0f);

    GLuint label = 0;
    glGenTextures(1, &label);
    glBindTexture(GL_TEXTURE_2D, label);
    const std::vector<GLubyte> image = picture(13, 7, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, 13, 7, 0, GL_RGB, GL_UNSIGNED_BYTE, image.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

    glPushMatrix();
    glTranslated(0, 0.6, -4);
    glRotated(25, 1, 0, 0);
    glEnable(GL_TEXTURE_2D);
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i <= 16; ++i) {
        const double a = -1.1 + 2.2 * i / 16;
        glNormal3d(std::sin(a), 0, std::cos(a));
        const double s = 1 - (-0.4 + 2.0 * i / 16);
        glTexCoord2d(s, -0.15);
        glVertex3d(1.6 * std::sin(a), -0.55, 1.6 * std::cos(a) - 1.6);
        glTexCoord2d(s, 1.15);
        glVertex3d(1.6 * std::sin(a), 0.55, 1.6 * std::cos(a) - 1.6);
    }
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
    glBindTexture(GL_TEXTURE_2D, 0);

    // The default texture, 5 texels wide: rows padded to 4 bytes; clamped both ways.
    const std::vector<GLubyte> small = picture(5, 4, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, 5, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, small.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glEnable(GL_TEXTURE_2D);
    glNormal3d(0, 0, 1);
    glBegin(GL_QUADS);
    glTexCoord2d(-0.2, -0.2);
    glVertex3d(-0.6, -0.7, 0);
    glTexCoord2d(1.2, -0.2);
    glVertex3d(0.6, -0.7, 0);
    glTexCoord2d(1.2, 1.2);
    glVertex3d(0.6, 0.7, 0);
    glTexCoord2d(-0.2, 1.2);
    glVertex3d(-0.6, 0.7, 0);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glEndList();
    glTranslated(-0.5, -0.9, -4);
    glRotated(-20, 0, 1, 0);
    glCallList(list);
    // The picture replaced after compiling: the list draws with what is bound when called.
    glTranslated(1.4, 0, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glCallList(list);
    glDeleteLists(list, 1);
    // Texturing with an incomplete texture (the default minifying filter wants mipmaps) is
    // as if it were off.
    glBindTexture(GL_TEXTURE_2D, label);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_LINEAR);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glColor3d(0.9, 0.5, 0.2);
    glLoadIdentity();
    glTranslated(0, -1.4, -4);
    glRectd(-1.2, -0.2, 1.2, 0.1);
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &label);
}

// Polygons drawn as their edges: a lit, two-sided band (the back's edges in the back colour),
// flat-shaded quads and a polygon whose split diagonals must not show, edges two pixels wide,
// culling before the edges are drawn, each face its own mode, and the mode saved and restored
// with the polygon attributes.
void polygonModeLines() {
    resetInPerspective();
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const GLfloat position[] = {1.0f, 1.0f, 2.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    const GLfloat gold[] = {0.9f, 0.7f, 0.2f, 1.0f};
    const GLfloat blue[] = {0.2f, 0.5f, 0.9f, 1.0f};
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, gold);
    glMaterialfv(GL_BACK, GL_AMBIENT_AND_DIFFUSE, blue);
    glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 1.0f);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glPushMatrix();
    glTranslated(0, 0.9, -5);
    glRotated(70, 1, 0.2, 0);
    twistedBand(20);
    glPopMatrix();
    glDisable(GL_LIGHTING);
    glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 0.0f);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-2, 2, -2, 2, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glShadeModel(GL_FLAT);
    glLineWidth(2);
    glBegin(GL_QUADS);
    for (int i = 0; i < 3; ++i) {
        glColor3d(0.3 * i, 1, 0.2);
        glVertex2d(-1.9 + 0.6 * i, -0.3);
        glVertex2d(-1.45 + 0.6 * i, -0.3);
        glColor3d(1, 0.3 * i, 0.5);
        glVertex2d(-1.45 + 0.6 * i, 0.2);
        glVertex2d(-1.9 + 0.6 * i, 0.25);
    }
    glEnd();
    glBegin(GL_POLYGON);
    for (int i = 0; i < 7; ++i) {
        const double a = 2 * M_PI * i / 7;
        glColor3d(0.5 + 0.5 * std::cos(a), 0.8, 0.5 + 0.5 * std::sin(a));
        glVertex2d(1.1 + 0.7 * std::cos(a), -0.1 + 0.7 * std::sin(a));
    }
    glEnd();
    glShadeModel(GL_SMOOTH);
    glLineWidth(1);
    // Culled before their edges are drawn: the clockwise rectangle goes.
    glEnable(GL_CULL_FACE);
    glColor3d(1, 1, 1);
    glRectd(-1.8, -1.8, -1.1, -1.1);
    glRectd(-0.2, -1.1, -0.9, -1.8);
    glDisable(GL_CULL_FACE);
    // Front faces as edges, back faces filled; then the polygon attributes restored to fill.
    glPushAttrib(GL_POLYGON_BIT);
    glPolygonMode(GL_FRONT, GL_LINE);
    glPolygonMode(GL_BACK, GL_FILL);
    glColor3d(0.9, 0.4, 0.9);
    glRectd(0.1, -1.8, 0.8, -1.1);
    glRectd(1.6, -1.8, 0.9, -1.1);
    glPopAttrib();
    glColor3d(0.4, 0.9, 0.9);
    glRectd(1.2, 1.9, 1.9, 1.5);
}

// Primitives that differ from the one before only in state the device keeps (blending, colour
// mask, culling, facing, depth mask and function, scissor box, viewport, line width), each
// overlapping what came before: the layer joins consecutive primitives into one draw, and one
// drawn with the state of the next would change pixels here.
void stateBetweenPrimitives() {
    reset();
    glOrtho(-1, 1, -1, 1, -1, 1);
    const auto quad = [](double x, double y, double w, double h, double z) {
        glBegin(GL_QUADS);
        glVertex3d(x, y, z);
        glVertex3d(x + w, y, z);
        glVertex3d(x + w, y + h, z);
        glVertex3d(x, y + h, z);
        glEnd();
    };
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4d(0.9, 0.2, 0.1, 0.5);
    quad(-0.95, 0.5, 0.6, 0.4, 0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    quad(-0.65, 0.55, 0.6, 0.4, 0);
    glDisable(GL_BLEND);
    glColor4d(0.2, 0.7, 0.3, 0.5);
    quad(-0.35, 0.6, 0.6, 0.3, 0);
    glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_TRUE);
    glColor3d(0.8, 0.8, 0.9);
    quad(0.1, 0.5, 0.5, 0.4, 0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glColor3d(0.3, 0.4, 0.9);
    quad(0.4, 0.55, 0.5, 0.3, 0);
    // Turned clockwise as seen: culled as a back face, then kept as a front one.
    glEnable(GL_CULL_FACE);
    glColor3d(0.9, 0.9, 0.2);
    quad(-0.9, 0.45, 0.8, -0.4, 0);
    glCullFace(GL_FRONT);
    glColor3d(0.9, 0.5, 0.2);
    quad(-0.6, 0.4, 0.8, -0.4, 0);
    glFrontFace(GL_CW);
    glColor3d(0.5, 0.2, 0.8);
    quad(-0.3, 0.35, 0.8, -0.4, 0);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    // Near without writing depth, then farther: drawn over it; near again writing depth, then
    // farther with GL_LESS and with GL_ALWAYS.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glColor3d(0.2, 0.8, 0.8);
    quad(-0.95, -0.45, 0.5, 0.4, 0.5);
    glDepthMask(GL_TRUE);
    glColor3d(0.8, 0.3, 0.5);
    quad(-0.75, -0.4, 0.5, 0.4, -0.5);
    glColor3d(0.6, 0.6, 0.2);
    quad(-0.55, -0.35, 0.5, 0.4, -0.8);
    glDepthFunc(GL_ALWAYS);
    glColor3d(0.3, 0.9, 0.4);
    quad(-0.45, -0.2, 0.3, 0.3, 0.9);
    glDepthFunc(GL_LESS);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glScissor(100, 50, 30, 30);
    glColor3d(0.9, 0.1, 0.6);
    quad(0, -0.5, 0.9, 0.5, 0);
    glScissor(120, 40, 30, 20);
    glColor3d(0.1, 0.6, 0.9);
    quad(0, -0.5, 0.9, 0.5, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, size / 2, size / 2);
    glColor3d(0.7, 0.7, 0.7);
    quad(-0.2, -0.9, 0.6, 0.6, 0);
    glViewport(0, 0, size, size);
    glColor3d(0.4, 0.2, 0.1);
    quad(-0.2, -0.9, 0.6, 0.3, 0);
    glBegin(GL_LINES);
    glColor3d(1, 1, 1);
    glVertex2d(-0.9, -0.95);
    glVertex2d(0.9, -0.6);
    glEnd();
    glLineWidth(3.0f);
    glBegin(GL_LINES);
    glVertex2d(-0.9, -0.6);
    glVertex2d(0.9, -0.95);
    glEnd();
    glLineWidth(1.0f);
    glBegin(GL_LINES);
    glVertex2d(-0.9, -0.75);
    glVertex2d(0.9, -0.8);
    glEnd();
}

// Lines wider than a pixel in every direction, as the control panel outlines its widgets at
// interface scales above 1 and the snapshot tool widens lines for large pictures: a star of
// segments at several widths, a smooth-shaded strip, and rectangles' outlines as loops.
void wideLines() {
    reset();
    glOrtho(0, size, 0, size, -1, 1);
    const float widths[] = {1.5f, 2, 3, 4};
    for (int w = 0; w < 4; ++w) {
        glLineWidth(widths[w]);
        const double cx = 40 + 80 * (w % 2) + 0.3 * w, cy = 40 + 80 * (w / 2) + 0.2 * w;
        glBegin(GL_LINES);
        for (int i = 0; i < 24; ++i) {
            const double a = 2 * M_PI * i / 24 + 0.05 * w;
            glColor3d(0.5 + 0.5 * std::cos(a), 0.5 + 0.5 * std::sin(a), 0.8);
            glVertex2d(cx + 6 * std::cos(a), cy + 6 * std::sin(a));
            glVertex2d(cx + 33 * std::cos(a), cy + 33 * std::sin(a));
        }
        glEnd();
    }
    glLineWidth(2);
    glBegin(GL_LINE_LOOP);
    glColor3d(1, 1, 0);
    glVertex2d(60.5, 70.25);
    glColor3d(0, 1, 1);
    glVertex2d(100.25, 70.25);
    glColor3d(1, 0, 1);
    glVertex2d(100.25, 90.5);
    glVertex2d(60.5, 90.5);
    glEnd();
    glLineWidth(3);
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i <= 30; ++i) {
        glColor3d(i / 30.0, 1 - i / 30.0, 0.3);
        glVertex2d(5 + 5 * i, 80 + 12 * std::sin(i * 0.45));
    }
    glEnd();
    glLineWidth(1);
}

} // namespace probe::raster
