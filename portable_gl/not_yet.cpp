// The GL 1.1 entry points the drawing code uses that the layer does not implement yet. They
// exist so that the same code links, and each one is refused (counted, reported, fatal in
// debug builds) rather than quietly doing nothing.
#include <GL/gl.h>

#include "portable_gl/refusal.h"

using portable_gl::refuse;

extern "C" {

// Selection and feedback. Drawing (GL_RENDER) is the one mode there is.
GLint glRenderMode(GLenum mode) {
    if (mode != GL_RENDER)
        refuse("glRenderMode(GL_SELECT or GL_FEEDBACK)");
    return 0;
}
void glSelectBuffer(GLsizei, GLuint*) {
    refuse("glSelectBuffer");
}
void glFeedbackBuffer(GLsizei, GLenum, GLfloat*) {
    refuse("glFeedbackBuffer");
}
void glInitNames() {
    refuse("glInitNames");
}
void glLoadName(GLuint) {
    refuse("glLoadName");
}
void glPushName(GLuint) {
    refuse("glPushName");
}
void glPopName() {
    refuse("glPopName");
}

} // extern "C"
