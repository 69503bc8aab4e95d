// The GLU calls the drawing code makes: the matrices are made here on the layer's own matrix
// calls; the quadrics are not implemented yet and are refused.
#include <GL/glu.h>

#include "portable_gl/refusal.h"

#include <cmath>

using portable_gl::refuse;

struct GLUquadric {
    int unused;
};

extern "C" {

void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
    const GLdouble top = zNear * std::tan(fovy * M_PI / 360.0);
    glFrustum(-top * aspect, top * aspect, -top, top, zNear, zFar);
}

void gluPickMatrix(GLdouble x, GLdouble y, GLdouble width, GLdouble height, GLint viewport[4]) {
    if (width <= 0 || height <= 0)
        return;
    glTranslated((viewport[2] - 2 * (x - viewport[0])) / width,
                 (viewport[3] - 2 * (y - viewport[1])) / height, 0);
    glScaled(viewport[2] / width, viewport[3] / height, 1.0);
}

GLUquadric* gluNewQuadric() {
    refuse("gluNewQuadric");
    return nullptr;
}
void gluDeleteQuadric(GLUquadric*) { refuse("gluDeleteQuadric"); }
void gluCylinder(GLUquadric*, GLdouble, GLdouble, GLdouble, GLint, GLint) {
    refuse("gluCylinder");
}
void gluDisk(GLUquadric*, GLdouble, GLdouble, GLint, GLint) { refuse("gluDisk"); }

// freeglut's stroke font, by its C names (freeglut's header is not included: it would bring
// the toolkit's window calls, which the layer does not provide).
void glutStrokeCharacter(void*, int) { refuse("glutStrokeCharacter"); }
int glutStrokeWidth(void*, int) {
    refuse("glutStrokeWidth");
    return 0;
}

} // extern "C"
