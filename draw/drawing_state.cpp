// Saving, setting and restoring the drawing state around a scene or an overlay.
#include "draw/drawing_state.h"

#include <GL/gl.h>
#include <initializer_list>

namespace {
const GLbitfield savedBits = GL_CURRENT_BIT | GL_ENABLE_BIT | GL_LIGHTING_BIT |
                             GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT |
                             GL_LINE_BIT | GL_POINT_BIT;

void setMaterialDefaults() {
    const GLfloat ambient[] = {0.2f, 0.2f, 0.2f, 1.0f};
    const GLfloat diffuse[] = {0.8f, 0.8f, 0.8f, 1.0f};
    const GLfloat none[] = {0.0f, 0.0f, 0.0f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, none);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0.0f);
}
} // namespace

DrawingStateScope::DrawingStateScope() {
    glPushAttrib(savedBits);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    for (GLenum off :
         {GL_BLEND, GL_TEXTURE_2D, GL_TEXTURE_1D, GL_COLOR_MATERIAL, GL_CULL_FACE, GL_ALPHA_TEST,
          GL_POLYGON_OFFSET_FILL, GL_LINE_STIPPLE, GL_POLYGON_STIPPLE, GL_FOG, GL_SCISSOR_TEST,
          GL_STENCIL_TEST, GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T})
        glDisable(off);
    // Off, but a scene that turns it on without choosing finds the default face and
    // parameter.
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    setMaterialDefaults();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glNormal3f(0.0f, 0.0f, 1.0f);
    glBlendFunc(GL_ONE, GL_ZERO);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glShadeModel(GL_SMOOTH);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glFrontFace(GL_CCW);
    // The line width and point size are the caller's: a picture drawn larger sets them wider
    // for everything in it. They are still given back at the end.
}

DrawingStateScope::~DrawingStateScope() {
    glPopAttrib();
}
