// The GL 1.1 entry points the drawing code uses that the layer does not implement yet. They
// exist so that the same code links, and each one is refused (counted, reported, fatal in
// debug builds) rather than quietly doing nothing.
#include <GL/gl.h>

#include "portable_gl/refusal.h"

using portable_gl::refuse;

extern "C" {

// Textures.
void glGenTextures(GLsizei, GLuint*) {
    refuse("glGenTextures");
}
void glDeleteTextures(GLsizei, const GLuint*) {
    refuse("glDeleteTextures");
}
void glBindTexture(GLenum, GLuint) {
    refuse("glBindTexture");
}
void glTexImage2D(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const GLvoid*) {
    refuse("glTexImage2D");
}
void glTexParameteri(GLenum, GLenum, GLint) {
    refuse("glTexParameteri");
}
void glTexEnvi(GLenum, GLenum, GLint) {
    refuse("glTexEnvi");
}

} // extern "C"
