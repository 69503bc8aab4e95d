#include "probe_modes.h"

#include "probe_scenes.h"

#include <GL/glu.h>

#include <cmath>
#include <string>
#include <vector>

namespace probe {
namespace {

// Looking down -z through a 10 x 10 pixel square around the middle of the view, as picking
// does.
void pickAroundTheMiddle() {
    GLint viewport[4] = {0, 0, size, size};
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPickMatrix(size / 2.0, size / 2.0, 10.0, 10.0, viewport);
    gluPerspective(40.0, 1.0, 1.0, 20.0);
    glMatrixMode(GL_MODELVIEW);
}

void square(double z, double half) {
    glBegin(GL_QUADS);
    glVertex3d(-half, -half, z);
    glVertex3d(half, -half, z);
    glVertex3d(half, half, z);
    glVertex3d(-half, half, z);
    glEnd();
}

// A triangle over the middle, tilted so that its nearest and farthest depths differ.
void tiltedTriangle(double z, bool clockwise) {
    glBegin(GL_TRIANGLES);
    glVertex3d(-1, -1, z - 0.5);
    if (clockwise) {
        glVertex3d(0, 1, z + 0.5);
        glVertex3d(1, -1, z);
    } else {
        glVertex3d(1, -1, z);
        glVertex3d(0, 1, z + 0.5);
    }
    glEnd();
}

void nestedNames() {
    reset();
    pickAroundTheMiddle();
    glInitNames();
    glLoadName(7); // an empty stack has no name to replace: an error
    glPushName(1);
    square(-6, 1);
    glPushName(2);
    tiltedTriangle(-4, false);
    glPopName();
    glLoadName(3);
    glTranslated(3, 0, 0); // beside the square picking looks through: no hit
    square(-6, 1);
    glTranslated(-3, 0, 0);
    glLoadName(4);
    // Through the near plane: clipped there, its nearest depth is the near plane's.
    glBegin(GL_POLYGON);
    glVertex3d(-1, -1, -0.5);
    glVertex3d(1, -1, -0.5);
    glVertex3d(0.5, 1, -3);
    glVertex3d(-0.5, 1, -3);
    glEnd();
    glPopName();
    glPopName(); // one too many: an underflow, and still no record for an empty hit
}

void clippedAndCulled() {
    reset();
    pickAroundTheMiddle();
    glInitNames();
    glPushName(10);
    glEnable(GL_CULL_FACE);
    tiltedTriangle(-5, true); // turned away: culled, no hit
    glLoadName(11);
    tiltedTriangle(-5, false);
    glCullFace(GL_FRONT);
    glLoadName(12);
    tiltedTriangle(-5, false); // now culled as front-facing
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glLoadName(13);
    tiltedTriangle(-7, true); // front-facing again once clockwise is front
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    glLoadName(14);
    // A strip reaching far outside the square on both sides.
    glBegin(GL_TRIANGLE_STRIP);
    glVertex3d(-20, -0.2, -8);
    glVertex3d(-20, 0.2, -8);
    glVertex3d(20, -0.2, -9);
    glVertex3d(20, 0.2, -9);
    glEnd();
    glLoadName(15);
    glBegin(GL_LINES);
    glVertex3d(-20, 0, -3);
    glVertex3d(20, 0, -2);
    glVertex3d(-20, 5, -3); // wholly above the square
    glVertex3d(20, 5, -2);
    glEnd();
    glLoadName(16);
    glBegin(GL_LINE_STRIP); // far beyond the far plane
    glVertex3d(0, 0, -30);
    glVertex3d(0.1, 0, -40);
    glEnd();
}

GLuint namedList() {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glLoadName(21);
    square(-6, 1);
    glPushName(22);
    tiltedTriangle(-3, false);
    glPopName();
    glEndList();
    return list;
}

void namesInAList() {
    reset();
    pickAroundTheMiddle();
    glInitNames();
    glPushName(20);
    const GLuint list = namedList(); // compiled in selection mode: nothing runs yet
    glLoadName(19);
    square(-8, 1);
    glCallList(list);
    glTranslated(0, 0, -2);
    glCallList(list);
    glDeleteLists(list, 1);
}

void threeHits() {
    reset();
    pickAroundTheMiddle();
    glInitNames();
    glPushName(30);
    square(-5, 1);
    glLoadName(31);
    square(-6, 1);
    glLoadName(32);
    square(-7, 1);
}

// Polygons crossing the sides, the near and the far planes, smoothly coloured. (Not flat: the
// driver gives the vertices its clipper makes under flat shading no colour at all.)
void clippedPolygons() {
    resetInPerspective();
    glBegin(GL_POLYGON);
    for (int i = 0; i < 6; ++i) {
        const double a = 2 * M_PI * i / 6;
        glColor3d(i / 5.0, 1 - i / 5.0, 0.5);
        glVertex3d(-1.5 + 1.2 * std::cos(a), 1.2 * std::sin(a), -3 + 2.5 * std::cos(a));
    }
    glEnd();
    glBegin(GL_QUADS);
    glColor3d(1, 0, 0);
    glVertex3d(0, 0.5, -6);
    glColor3d(0, 1, 0);
    glVertex3d(2, 0.5, -6);
    glColor3d(0, 0, 1);
    glVertex3d(2, 3, -30);
    glColor3d(1, 1, 0);
    glVertex3d(0, 3, -30);
    glEnd();
    glBegin(GL_TRIANGLE_FAN);
    glColor3d(0.2, 0.4, 0.6);
    glVertex3d(0, -1, -4);
    glColor3d(0.9, 0.1, 0.3);
    glVertex3d(-9, -2, -4);
    glColor3d(0.3, 0.8, 0.1);
    glVertex3d(0, -9, -4);
    glColor3d(0.5, 0.5, 0.9);
    glVertex3d(9, -2, -4);
    glEnd();
}

// Lines cut at one end, at both, wholly away; a strip whose first segment is cut away; a loop.
void clippedLines() {
    reset();
    glOrtho(-2, 2, -2, 2, -2, 2);
    glBegin(GL_LINES);
    glColor3d(1, 0, 0);
    glVertex3d(-3, -1, 0);
    glColor3d(0, 1, 0);
    glVertex3d(1, 1, 0.5);
    glVertex3d(-3, 0, 0);
    glVertex3d(3, 0.5, -3);
    glVertex3d(-3, 5, 0);
    glVertex3d(3, 5, 0);
    glVertex3d(-1, -1.5, 0);
    glVertex3d(1, -1.5, 0);
    glEnd();
    glBegin(GL_LINE_STRIP);
    glVertex3d(-5, -5, 0);
    glVertex3d(-4, -5, 0);
    glColor3d(0, 0, 1);
    glVertex3d(0.5, 0.5, 1);
    glVertex3d(1.5, -0.5, -1);
    glEnd();
    glBegin(GL_LINE_LOOP);
    glVertex3d(-1, 1, 0);
    glVertex3d(1, 1.9, 0);
    glVertex3d(2.5, 1, 0);
    glEnd();
}

void fanIn2d() {
    reset();
    glOrtho(-2, 2, -2, 2, -1, 1);
    glBegin(GL_TRIANGLE_FAN);
    glVertex2d(0, 0);
    for (int i = 0; i <= 5; ++i)
        glVertex2d(1.5 * std::cos(i * 0.6), 1.5 * std::sin(i * 0.6));
    glEnd();
}

// A lit tube piece from vertex and normal arrays, as the tube drawer draws, and a list of it.
void litArrays() {
    resetInPerspective();
    glTranslated(0, 0, -4);
    glRotated(30, 1, 0.5, 0);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    // Every lighting value this uses, whatever drawings before it set.
    const GLfloat position[] = {1, 2, 3, 0};
    const GLfloat diffuse[] = {0.8f, 0.7f, 0.5f, 1};
    const GLfloat black[] = {0, 0, 0, 1};
    const GLfloat modelAmbient[] = {0.2f, 0.2f, 0.2f, 1};
    const GLfloat material[] = {0.3f, 0.6f, 0.9f, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_AMBIENT, black);
    glLightfv(GL_LIGHT0, GL_SPECULAR, black);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, modelAmbient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, material);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, black);
    std::vector<GLfloat> vertices, normals;
    for (int i = 0; i < 6; ++i)
        for (int corner : {0, 1, 3, 2}) {
            const double a = 2 * M_PI * (i + corner / 2) / 6;
            const double z = corner % 2 ? 1.0 : -1.0;
            for (double value : {std::cos(a), std::sin(a), z})
                vertices.push_back(GLfloat(value));
            for (double value : {std::cos(a), std::sin(a), 0.0})
                normals.push_back(GLfloat(value));
        }
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, vertices.data());
    glNormalPointer(GL_FLOAT, 0, normals.data());
    glDrawArrays(GL_QUADS, 0, GLsizei(vertices.size() / 3));
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glDrawArrays(GL_QUADS, 8, 8);
    glEndList();
    glPopClientAttrib();
    glTranslated(0.5, 0, 0);
    glCallList(list);
    glDeleteLists(list, 1);
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
}

void oneQuad() {
    reset();
    glOrtho(-2, 2, -2, 2, -1, 1);
    glColor3d(0.25, 0.5, 0.75);
    square(0, 1);
}

// As colour picking draws: the viewport is the read square, the projection a pick matrix.
// Two planes cross; in front of them lie a triangle culled as turned away and one drawn
// without writing depth, neither of which may show in the depths.
void crossingPlanesInAPickSquare() {
    glViewport(0, 0, 40, 40);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    GLint viewport[4] = {0, 0, 160, 160};
    gluPickMatrix(70, 90, 5, 5, viewport);
    gluPerspective(40.0, 1.0, 1.0, 20.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(-0.3, 0.4, -6);
    glRotated(20, 0, 1, 0);
    square(0, 2);
    glRotated(-45, 0, 1, 0);
    glRotated(10, 1, 0, 0);
    square(0, 2);
    glLoadIdentity();
    glEnable(GL_CULL_FACE);
    glTranslated(-0.3, 0.4, -3);
    tiltedTriangle(0, true);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    tiltedTriangle(0, false);
    glDepthMask(GL_TRUE);
}

// A fan whose corners sit on pixel centres and edges, so that which triangle owns a sample
// on a shared edge shows; then a strip drawn where not nearer (GL_GREATER) and one over all.
void fanOnPixelCentres() {
    glOrtho(0, 160, 0, 160, -1, 1);
    glBegin(GL_TRIANGLE_FAN);
    glVertex3d(66.5, 72.5, 0.2);
    for (int i = 0; i <= 8; ++i) {
        const double a = 2 * M_PI * i / 8;
        glVertex3d(66.5 + 12 * std::cos(a), 72.5 + 12 * std::sin(a), -0.3 + 0.05 * i);
    }
    glEnd();
    glDepthFunc(GL_GREATER);
    glBegin(GL_TRIANGLE_STRIP);
    glVertex3d(50, 60, 0.9);
    glVertex3d(50, 70, 0.9);
    glVertex3d(82, 60, -0.9);
    glVertex3d(82, 70, -0.9);
    glEnd();
    glDepthFunc(GL_ALWAYS);
    glBegin(GL_TRIANGLES);
    glVertex3d(70, 78, 0.5);
    glVertex3d(81, 78, 0.5);
    glVertex3d(81, 83.5, 0.5);
    glEnd();
    glDepthFunc(GL_LESS);
}

} // namespace

const std::vector<DepthCase>& depthCases() {
    static const std::vector<DepthCase> cases = {
        {"crossing planes in a pick square", {0, 0, 40, 40}, crossingPlanesInAPickSquare},
        {"a fan on pixel centres", {50, 60, 32, 24}, fanOnPixelCentres},
    };
    return cases;
}

std::vector<float> runDepthCase(const DepthCase& depthCase) {
    const int* s = depthCase.square;
    reset();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glScissor(s[0], s[1], s[2], s[3]);
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    depthCase.draw();
    std::vector<float> depths(size_t(s[2]) * size_t(s[3]), -1.0f);
    glReadPixels(s[0], s[1], s[2], s[3], GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
    glDisable(GL_SCISSOR_TEST);
    glScissor(0, 0, size, size);
    glDisable(GL_DEPTH_TEST);
    return depths;
}

const std::vector<ModeCase>& modeCases() {
    static const std::vector<ModeCase> cases = [] {
        std::vector<ModeCase> all = {
            {"selection: nested names, a clipped polygon", GL_SELECT, 0, 64, nestedNames},
            {"selection: culled, clipped, lines", GL_SELECT, 0, 64, clippedAndCulled},
            {"selection: names in a display list", GL_SELECT, 0, 64, namesInAList},
            {"selection: overflow", GL_SELECT, 0, 7, threeHits},
            {"feedback: clipped polygons", GL_FEEDBACK, GL_3D_COLOR, 4096, clippedPolygons},
            {"feedback: clipped lines", GL_FEEDBACK, GL_3D_COLOR, 4096, clippedLines},
            {"feedback: a fan in 2D", GL_FEEDBACK, GL_2D, 4096, fanIn2d},
            {"feedback: overflow", GL_FEEDBACK, GL_3D, 12, oneQuad},
            {"feedback: lit arrays", GL_FEEDBACK, GL_3D_COLOR, 4096, litArrays},
        };
        // Every drawing of the pixel comparison, fed back: lit colours, two-sided lighting,
        // flat shading, culling, lists and quadrics as tokens. Not the arrays drawing: it
        // draws once with the arrays off, which GL defines as no vertices and the driver
        // feeds back as triangles shrunk to the current position. Nor the outlined polygons:
        // the layer refuses to feed those back, as nothing in the program does it.
        for (const Scene& scene : scenes())
            if (std::string(scene.name) != "vertex arrays" &&
                std::string(scene.name) != "polygon mode lines")
                all.push_back({scene.name, GL_FEEDBACK, GL_3D_COLOR, 1 << 18, scene.draw});
        return all;
    }();
    return cases;
}

std::vector<double> runModeCase(const ModeCase& modeCase) {
    // Filled beforehand, so that values written past what the result says are seen.
    const double unwritten = 12345;
    std::vector<GLuint> hits(size_t(modeCase.bufferSize), GLuint(unwritten));
    std::vector<GLfloat> tokens(size_t(modeCase.bufferSize), GLfloat(unwritten));
    while (glGetError() != GL_NO_ERROR) {
    }
    if (modeCase.mode == GL_SELECT)
        glSelectBuffer(modeCase.bufferSize, hits.data());
    else
        glFeedbackBuffer(modeCase.bufferSize, modeCase.type, tokens.data());
    glRenderMode(modeCase.mode);
    modeCase.draw();
    const GLint result = glRenderMode(GL_RENDER);
    std::vector<double> out = {double(result), double(glGetError())};
    if (modeCase.mode == GL_FEEDBACK) {
        const size_t used = result < 0 ? tokens.size() : size_t(result);
        out.insert(out.end(), tokens.begin(), tokens.begin() + long(used));
        return out;
    }
    size_t used = hits.size();
    if (result >= 0) {
        used = 0;
        for (GLint record = 0; record < result && used < hits.size(); ++record)
            used += 3 + hits[used];
    }
    for (size_t k = 0; k < std::min(used, hits.size()); ++k)
        out.push_back(double(hits[k]));
    return out;
}

} // namespace probe
