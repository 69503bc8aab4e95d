// The matrix stacks and the calls that load, multiply, push and pop them. Matrices are built as
// the driver builds them (a rotation's angle turned to radians in double precision, ortho and
// frustum matrices in single precision from single-precision bounds), since the last bit
// decides which of two primitives sharing an edge covers a pixel centre on it.
#include "portable_gl/front_state.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace portable_gl::front {
namespace {

// Counts the top matrix as well: glPushMatrix refuses at 32 entries and glPopMatrix at 1, so each
// stack holds between 1 and 32 matrices.
constexpr int stackDepth = 32;

// Index 0 is model-view, 1 projection and 2 texture. Each stack's back() is its current matrix, so
// no stack may become empty.
std::vector<Matrix>& currentStack() {
    switch (gl.a.matrixMode) {
    case GL_PROJECTION:
        return gl.stacks[1];
    case GL_TEXTURE:
        return gl.stacks[2];
    default:
        return gl.stacks[0];
    }
}

// Keeps gl.normals in step with the model-view top. It must follow every change to that top, pops
// included; pushes skip it because the top is unchanged.
void matrixChanged() {
    if (gl.a.matrixMode == GL_MODELVIEW)
        gl.normals = normalMatrix(modelView());
}

// Post-multiplies, top = top x m, so m acts on vertices before the transforms already on the
// stack.
void multiplyCurrent(const Matrix& m) {
    Matrix& top = currentStack().back();
    top = multiply(top, m);
    matrixChanged();
}

// Narrows each element to float in the same column-major order.
Matrix fromDoubles(const GLdouble* m) {
    Matrix out;
    for (int k = 0; k < 16; ++k)
        out[size_t(k)] = float(m[k]);
    return out;
}

// A rotation as the driver builds it, so that matrices agree to the last bit: the angle turned
// to radians in double precision, exact entries for a turn about an axis, and the general
// formula in its order of operations.
Matrix rotation(float angle, float x, float y, float z) {
    // The float angle is promoted to double, so the product and division are done in double and
    // the result is narrowed only before sin and cos. For example, 90 gives pi / 2 in double, then
    // in float.
    const float s = std::sin(float(angle * M_PI / 180.0));
    const float c = std::cos(float(angle * M_PI / 180.0));
    Matrix m = identity;
    // at(row, column) addresses column-major storage, so at(0, 1) is m[4].
    const auto at = [&m](int row, int column) -> float& { return m[size_t(column * 4 + row)]; };
    // For an axis-aligned turn only the sign of the axis component matters, not its length: (0, 0,
    // 5) builds the same matrix as (0, 0, 1), and a negative component swaps the signs of the sine
    // terms.
    if (x == 0 && y == 0 && z != 0) {
        at(0, 0) = c, at(1, 1) = c;
        at(0, 1) = z < 0 ? s : -s;
        at(1, 0) = z < 0 ? -s : s;
        return m;
    }
    if (x == 0 && z == 0 && y != 0) {
        at(0, 0) = c, at(2, 2) = c;
        at(0, 2) = y < 0 ? -s : s;
        at(2, 0) = y < 0 ? s : -s;
        return m;
    }
    if (y == 0 && z == 0 && x != 0) {
        at(1, 1) = c, at(2, 2) = c;
        at(1, 2) = x < 0 ? s : -s;
        at(2, 1) = x < 0 ? -s : s;
        return m;
    }
    // An axis of length at most 1e-4 gives the identity, so multiplying by it leaves the stack top
    // as it was.
    const float length = std::sqrt(x * x + y * y + z * z);
    if (length <= 1.0e-4f)
        return identity;
    x /= length, y /= length, z /= length;
    const float xx = x * x, yy = y * y, zz = z * z, xy = x * y, yz = y * z, zx = z * x;
    const float xs = x * s, ys = y * s, zs = z * s, t = 1 - c;
    at(0, 0) = t * xx + c, at(0, 1) = t * xy - zs, at(0, 2) = t * zx + ys;
    at(1, 0) = t * xy + zs, at(1, 1) = t * yy + c, at(1, 2) = t * yz - xs;
    at(2, 0) = t * zx - ys, at(2, 1) = t * yz + xs, at(2, 2) = t * zz + c;
    return m;
}

} // namespace
} // namespace portable_gl::front

using namespace portable_gl;
using namespace portable_gl::front;

extern "C" {

// The call is recorded before it is checked. An invalid mode sets the error and keeps the old
// mode.
void glMatrixMode(GLenum mode) {
    PORTABLE_GL_RECORD(glMatrixMode(mode));
    if (mode != GL_MODELVIEW && mode != GL_PROJECTION && mode != GL_TEXTURE) {
        setError(GL_INVALID_ENUM);
        return;
    }
    gl.a.matrixMode = mode;
}

void glLoadIdentity() {
    PORTABLE_GL_RECORD(glLoadIdentity());
    currentStack().back() = identity;
    matrixChanged();
}
// The 16 values are copied because the caller's array need not outlive the call; the list replays
// the copy. When listTakes returns false, the call also runs now.
void glLoadMatrixd(const GLdouble* m) {
    if (recording()) {
        std::array<GLdouble, 16> copied16{};
        std::copy(m, m + 16, copied16.begin());
        if (listTakes([=] { glLoadMatrixd(copied16.data()); }))
            return;
    }
    currentStack().back() = fromDoubles(m);
    matrixChanged();
}
void glLoadMatrixf(const GLfloat* m) {
    if (recording()) {
        std::array<GLfloat, 16> copied16{};
        std::copy(m, m + 16, copied16.begin());
        if (listTakes([=] { glLoadMatrixf(copied16.data()); }))
            return;
    }
    // Copied straight into the top, with no conversion.
    std::copy(m, m + 16, currentStack().back().begin());
    matrixChanged();
}
void glMultMatrixd(const GLdouble* m) {
    if (recording()) {
        std::array<GLdouble, 16> copied16{};
        std::copy(m, m + 16, copied16.begin());
        if (listTakes([=] { glMultMatrixd(copied16.data()); }))
            return;
    }
    multiplyCurrent(fromDoubles(m));
}
void glMultMatrixf(const GLfloat* m) {
    if (recording()) {
        std::array<GLfloat, 16> copied16{};
        std::copy(m, m + 16, copied16.begin());
        if (listTakes([=] { glMultMatrixf(copied16.data()); }))
            return;
    }
    Matrix matrix;
    std::copy(m, m + 16, matrix.begin());
    multiplyCurrent(matrix);
}

void glPushMatrix() {
    PORTABLE_GL_RECORD(glPushMatrix());
    std::vector<Matrix>& stack = currentStack();
    if (int(stack.size()) >= stackDepth) {
        setError(GL_STACK_OVERFLOW);
        return;
    }
    // Duplicates the top, so the current matrix and gl.normals stay as they were.
    stack.push_back(stack.back());
}
void glPopMatrix() {
    PORTABLE_GL_RECORD(glPopMatrix());
    std::vector<Matrix>& stack = currentStack();
    if (stack.size() <= 1) {
        setError(GL_STACK_UNDERFLOW);
        return;
    }
    stack.pop_back();
    matrixChanged();
}

void glTranslated(GLdouble x, GLdouble y, GLdouble z) {
    PORTABLE_GL_RECORD(glTranslated(x, y, z));
    Matrix m = identity;
    // The translation goes in column 3 (elements 12 to 14), narrowed to float before the product.
    m[12] = float(x), m[13] = float(y), m[14] = float(z);
    multiplyCurrent(m);
}
void glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
    // The float arguments are widened to double and then narrowed back exactly, and the call is
    // recorded as glTranslated.
    glTranslated(x, y, z);
}

void glScaled(GLdouble x, GLdouble y, GLdouble z) {
    PORTABLE_GL_RECORD(glScaled(x, y, z));
    Matrix m = identity;
    m[0] = float(x), m[5] = float(y), m[10] = float(z);
    multiplyCurrent(m);
}
void glScalef(GLfloat x, GLfloat y, GLfloat z) {
    glScaled(x, y, z);
}

void glRotated(GLdouble angle, GLdouble x, GLdouble y, GLdouble z) {
    PORTABLE_GL_RECORD(glRotated(angle, x, y, z));
    // The angle and axis are narrowed to float first, so glRotated and glRotatef build identical
    // matrices.
    multiplyCurrent(rotation(float(angle), float(x), float(y), float(z)));
}
void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
    PORTABLE_GL_RECORD(glRotatef(angle, x, y, z));
    multiplyCurrent(rotation(angle, x, y, z));
}
// Ortho and frustum matrices computed in single precision from single-precision bounds, as the
// driver computes them.
void glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble near,
             GLdouble far) {
    PORTABLE_GL_RECORD(glOrtho(left, right, bottom, top, near, far));
    // All bounds are narrowed to float before any arithmetic.
    const float l = float(left), r = float(right), b = float(bottom), t = float(top);
    const float n = float(near), f = float(far);
    Matrix m = identity;
    // For example, l = 0 and r = 100 give m[0] = 0.02 and m[12] = -1.
    m[0] = 2.0f / (r - l);
    m[5] = 2.0f / (t - b);
    m[10] = -2.0f / (f - n);
    m[12] = -(r + l) / (r - l);
    m[13] = -(t + b) / (t - b);
    m[14] = -(f + n) / (f - n);
    multiplyCurrent(m);
}
void glFrustum(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble near,
               GLdouble far) {
    PORTABLE_GL_RECORD(glFrustum(left, right, bottom, top, near, far));
    const float l = float(left), r = float(right), b = float(bottom), t = float(top);
    const float n = float(near), f = float(far);
    // Starts from all zeros, so m[15] stays 0, and m[11] = -1 puts -z into w.
    Matrix m{};
    m[0] = (2.0f * n) / (r - l);
    m[5] = (2.0f * n) / (t - b);
    m[8] = (r + l) / (r - l);
    m[9] = (t + b) / (t - b);
    m[10] = -(f + n) / (f - n);
    m[11] = -1;
    // For example, n = 1 and f = 3 give m[10] = -2 and m[14] = -3.
    m[14] = -(2.0f * f * n) / (f - n);
    multiplyCurrent(m);
}

} // extern "C"
