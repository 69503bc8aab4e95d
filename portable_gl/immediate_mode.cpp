// Immediate mode: glBegin, the vertices and the current normal, colour and texture coordinates,
// and glEnd, which assembles the primitive and draws it, or selects or feeds it back.
#include "portable_gl/front_state.h"
#include "portable_gl/lighting.h"
#include "portable_gl/primitive_assembly.h"
#include "portable_gl/selection_feedback.h"

#include <algorithm>
#include <array>

namespace portable_gl::front {
namespace {

void setColour(float r, float g, float b, float alpha) {
    gl.a.colour[0] = r, gl.a.colour[1] = g, gl.a.colour[2] = b, gl.a.colour[3] = alpha;
    applyColorMaterial();
}

} // namespace
} // namespace portable_gl::front

using namespace portable_gl;
using namespace portable_gl::front;

extern "C" {

void glBegin(GLenum mode) {
    PORTABLE_GL_RECORD(glBegin(mode));
    if (gl.inside || !knownPrimitive(mode)) {
        if (!knownPrimitive(mode))
            refuseCall(hexEnum("glBegin", mode));
        setError(GL_INVALID_OPERATION);
        return;
    }
    // Nothing waits to be lit outside glBegin/glEnd; made sure of before the vertices go.
    lightWaiting();
    gl.inside = true;
    gl.primitive = mode;
    gl.modelViewProjection = multiply(projection(), modelView());
    gl.vertices.clear();
}

void glEnd() {
    PORTABLE_GL_RECORD(glEnd());
    if (!gl.inside) {
        setError(GL_INVALID_OPERATION);
        return;
    }
    gl.inside = false;
    lightWaiting();
    unsigned esKind = 0;
    if (!rendering()) {
        // Selected or fed back instead of drawn, from the same transformed and lit vertices.
        // Each vertex keeps its own colour under flat shading, as the driver feeds it back:
        // flat shading happens when it rasterises.
        const bool polygons = gl.primitive != GL_LINES && gl.primitive != GL_LINE_STRIP &&
                              gl.primitive != GL_LINE_LOOP && gl.primitive != GL_POINTS;
        if (polygons && (gl.a.polygonModes[0] != GL_FILL || gl.a.polygonModes[1] != GL_FILL)) {
            // Nothing selects or feeds back outlined polygons; their edge tokens are not made.
            refuseCall("selection or feedback of polygons drawn as lines");
            return;
        }
        const GLenum shadeModel = gl.a.shadeModel;
        gl.a.shadeModel = GL_SMOOTH;
        assemble(gl.primitive, int(gl.vertices.size()), esKind);
        gl.a.shadeModel = shadeModel;
        selectOrFeedBack(esKind == GL_LINES, gl.assembled.data(), int(gl.assembled.size()),
                         clipState());
        return;
    }
    split(gl.primitive, int(gl.vertices.size()), esKind);
    const bool filled = gl.a.polygonModes[0] == GL_FILL && gl.a.polygonModes[1] == GL_FILL;
    if (esKind == GL_TRIANGLES && filled && gl.a.shadeModel == GL_SMOOTH && !keepingDepth()) {
        // Each vertex once, as it was lit, and the triangles as indices: ES then neither
        // receives nor processes a vertex once per triangle that shares it.
        textureForDraw();
        deviceDrawIndexed(esKind, gl.vertices.data(), int(gl.vertices.size()), gl.indices.data(),
                          int(gl.indices.size()));
        return;
    }
    expand(esKind);
    if (keepingDepth())
        depthDrawn(esKind == GL_LINES, gl.assembled.data(), int(gl.assembled.size()), clipState(),
                   depthState());
    textureForDraw();
    if (esKind == GL_LINES) {
        drawLines(gl.assembled);
        return;
    }
    if (gl.a.polygonModes[0] == GL_LINE || gl.a.polygonModes[1] == GL_LINE) {
        drawPolygonLines();
        return;
    }
    deviceDraw(esKind, gl.assembled.data(), int(gl.assembled.size()));
}

void glVertex2d(GLdouble x, GLdouble y) {
    PORTABLE_GL_RECORD(glVertex2d(x, y));
    emitVertex(float(x), float(y), 0, 1);
}
void glVertex3d(GLdouble x, GLdouble y, GLdouble z) {
    PORTABLE_GL_RECORD(glVertex3d(x, y, z));
    emitVertex(float(x), float(y), float(z), 1);
}
void glVertex3dv(const GLdouble* v) {
    if (recording()) {
        std::array<GLdouble, 3> copied3{};
        std::copy(v, v + 3, copied3.begin());
        if (listTakes([=] { glVertex3dv(copied3.data()); }))
            return;
    }
    emitVertex(float(v[0]), float(v[1]), float(v[2]), 1);
}
void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    PORTABLE_GL_RECORD(glVertex3f(x, y, z));
    emitVertex(x, y, z, 1);
}

void glNormal3d(GLdouble x, GLdouble y, GLdouble z) {
    PORTABLE_GL_RECORD(glNormal3d(x, y, z));
    gl.a.normal[0] = float(x), gl.a.normal[1] = float(y), gl.a.normal[2] = float(z);
}
void glNormal3dv(const GLdouble* v) {
    glNormal3d(v[0], v[1], v[2]);
}

void glNormal3f(GLfloat x, GLfloat y, GLfloat z) {
    PORTABLE_GL_RECORD(glNormal3f(x, y, z));
    gl.a.normal[0] = x, gl.a.normal[1] = y, gl.a.normal[2] = z;
}

void glColor3d(GLdouble r, GLdouble g, GLdouble b) {
    PORTABLE_GL_RECORD(glColor3d(r, g, b));
    setColour(float(r), float(g), float(b), 1);
}
void glColor3f(GLfloat r, GLfloat g, GLfloat b) {
    PORTABLE_GL_RECORD(glColor3f(r, g, b));
    setColour(r, g, b, 1);
}
void glColor4d(GLdouble r, GLdouble g, GLdouble b, GLdouble a) {
    PORTABLE_GL_RECORD(glColor4d(r, g, b, a));
    setColour(float(r), float(g), float(b), float(a));
}
void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    PORTABLE_GL_RECORD(glColor4f(r, g, b, a));
    setColour(r, g, b, a);
}
void glColor3ub(GLubyte r, GLubyte g, GLubyte b) {
    PORTABLE_GL_RECORD(glColor3ub(r, g, b));
    setColour(r / 255.0f, g / 255.0f, b / 255.0f, 1);
}

void glTexCoord2d(GLdouble s, GLdouble t) {
    PORTABLE_GL_RECORD(glTexCoord2d(s, t));
    gl.a.texCoord[0] = float(s), gl.a.texCoord[1] = float(t);
    gl.a.texCoord[2] = 0, gl.a.texCoord[3] = 1;
}

// GL defines a rectangle as a polygon; the driver draws it as a quad, which splits it along
// the same diagonal but gives feedback other triangles. Feedback follows the driver.
void glRectd(GLdouble x1, GLdouble y1, GLdouble x2, GLdouble y2) {

    glBegin(GL_QUADS);
    glVertex2d(x1, y1);
    glVertex2d(x2, y1);
    glVertex2d(x2, y2);
    glVertex2d(x1, y2);
    glEnd();
}

} // extern "C"
