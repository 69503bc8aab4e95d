// The GLU calls the drawing code makes, made of the layer's own GL calls. The quadrics draw as
// GLU draws them in the style the code uses (filled, smooth normals, facing outside): the same
// quad strips and fans, vertex order and normals, so pictures and captured models agree.
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <vector>

struct GLUquadric {
    int unused;
};

extern "C" {

// GLU's own matrix, computed in double precision and multiplied on as doubles, so that it
// rounds to the same floats.
void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
    const double radians = fovy / 2 * M_PI / 180;
    const double deltaZ = zFar - zNear;
    const double sine = std::sin(radians);
    if (deltaZ == 0 || sine == 0 || aspect == 0)
        return;
    const double cotangent = std::cos(radians) / sine;
    GLdouble m[16] = {};
    m[0] = cotangent / aspect;
    m[5] = cotangent;
    m[10] = -(zFar + zNear) / deltaZ;
    m[11] = -1;
    m[14] = -2 * zNear * zFar / deltaZ;
    glMultMatrixd(m);
}

void gluPickMatrix(GLdouble x, GLdouble y, GLdouble width, GLdouble height, GLint viewport[4]) {
    if (width <= 0 || height <= 0)
        return;
    glTranslated((viewport[2] - 2 * (x - viewport[0])) / width,
                 (viewport[3] - 2 * (y - viewport[1])) / height, 0);
    glScaled(viewport[2] / width, viewport[3] / height, 1.0);
}

GLUquadric* gluNewQuadric() {
    return new GLUquadric{0};
}
void gluDeleteQuadric(GLUquadric* quadric) {
    delete quadric;
}

namespace {

// GLU keeps at most this many slices.
constexpr int largestSlices = 239;

// Sines and cosines of `slices` equal steps round the circle, in single precision as GLU keeps
// them, the last equal to the first so that the surface closes exactly.
void circle(int slices, std::vector<GLfloat>& sines, std::vector<GLfloat>& cosines) {
    sines.resize(size_t(slices) + 1);
    cosines.resize(size_t(slices) + 1);
    for (int i = 0; i < slices; ++i) {
        const GLfloat angle = GLfloat(2 * M_PI * i / slices);
        sines[size_t(i)] = GLfloat(std::sin(angle));
        cosines[size_t(i)] = GLfloat(std::cos(angle));
    }
    sines[size_t(slices)] = sines[0];
    cosines[size_t(slices)] = cosines[0];
}

} // namespace

// Along +z from the base to the top; the circles start on +y and x is the sine.
void gluCylinder(GLUquadric* quadric, GLdouble baseRadius, GLdouble topRadius, GLdouble height,
                 GLint slices, GLint stacks) {
    if (!quadric || slices < 2 || stacks < 1 || baseRadius < 0 || topRadius < 0 || height < 0)
        return;
    slices = std::min(slices, largestSlices);
    std::vector<GLfloat> sines, cosines;
    circle(slices, sines, cosines);
    const GLfloat deltaRadius = GLfloat(baseRadius - topRadius);
    const GLfloat length = GLfloat(std::sqrt(deltaRadius * deltaRadius + height * height));
    if (length == 0)
        return;
    const GLfloat xyNormal = GLfloat(height / length);
    const GLfloat zNormal = deltaRadius / length;
    for (int j = 0; j < stacks; ++j) {
        const GLfloat zLow = GLfloat(j * height / stacks);
        const GLfloat zHigh = GLfloat((j + 1) * height / stacks);
        const GLfloat radiusLow = GLfloat(baseRadius - deltaRadius * (GLfloat(j) / stacks));
        const GLfloat radiusHigh = GLfloat(baseRadius - deltaRadius * (GLfloat(j + 1) / stacks));
        glBegin(GL_QUAD_STRIP);
        for (int i = 0; i <= slices; ++i) {
            const GLfloat s = sines[size_t(i)], c = cosines[size_t(i)];
            glNormal3f(xyNormal * s, xyNormal * c, zNormal);
            glVertex3f(radiusLow * s, radiusLow * c, zLow);
            glVertex3f(radiusHigh * s, radiusHigh * c, zHigh);
        }
        glEnd();
    }
}

// In the plane z = 0 facing +z: rings of quad strips from the outside in, and a fan in the
// middle when there is no hole.
void gluDisk(GLUquadric* quadric, GLdouble innerRadius, GLdouble outerRadius, GLint slices,
             GLint loops) {
    if (!quadric || slices < 2 || loops < 1 || innerRadius < 0 || outerRadius < innerRadius)
        return;
    slices = std::min(slices, largestSlices);
    std::vector<GLfloat> sines, cosines;
    circle(slices, sines, cosines);
    const GLfloat deltaRadius = GLfloat(outerRadius - innerRadius);
    glNormal3f(0, 0, 1);
    int rings = loops;
    if (innerRadius == 0) {
        rings = loops - 1;
        const GLfloat radius = GLfloat(outerRadius - deltaRadius * (GLfloat(loops - 1) / loops));
        glBegin(GL_TRIANGLE_FAN);
        glVertex3f(0, 0, 0);
        for (int i = slices; i >= 0; --i)
            glVertex3f(radius * sines[size_t(i)], radius * cosines[size_t(i)], 0);
        glEnd();
    }
    for (int j = 0; j < rings; ++j) {
        const GLfloat radiusLow = GLfloat(outerRadius - deltaRadius * (GLfloat(j) / loops));
        const GLfloat radiusHigh = GLfloat(outerRadius - deltaRadius * (GLfloat(j + 1) / loops));
        glBegin(GL_QUAD_STRIP);
        for (int i = 0; i <= slices; ++i) {
            glVertex3f(radiusLow * sines[size_t(i)], radiusLow * cosines[size_t(i)], 0);
            glVertex3f(radiusHigh * sines[size_t(i)], radiusHigh * cosines[size_t(i)], 0);
        }
        glEnd();
    }
}

} // extern "C"
