// One frame: the scene on its background, then its panel over it.
#include "stage/frame.h"

#include <GL/gl.h>

#include "draw/drawing_state.h"
#include "stage/scene.h"

namespace {
void frame(Scene& scene, int width, int height, bool withPanel, const double* tile,
           const FrameContext& context, bool advance) {
    scene.clear();
    if (tile) {
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        GLdouble projection[16];
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glLoadMatrixd(tile);
        glMultMatrixd(projection);
        glMatrixMode(GL_MODELVIEW);
    }
    {
        const DrawingStateScope scope;
        if (advance)
            scene.draw(context);
        else
            scene.drawWith(context);
    }
    if (tile) {
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
    }
    if (!withPanel)
        return;
    // The overlay: one unit per window pixel, origin bottom-left. The model-view matrix is
    // the identity again, since every scene leaves it as it found it.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    if (tile)
        glLoadMatrixd(tile);
    else
        glLoadIdentity();
    glOrtho(0, width, 0, height, -200, 200);
    glMatrixMode(GL_MODELVIEW);
    {
        const DrawingStateScope scope;
        scene.panel()->draw(context);
    }
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}
} // namespace

void drawFrame(Scene& scene, int width, int height, bool withPanel, const double* tile,
               const FrameContext& context) {
    frame(scene, width, height, withPanel, tile, context, true);
}

void redrawFrame(Scene& scene, int width, int height, bool withPanel, const FrameContext& context) {
    frame(scene, width, height, withPanel, nullptr, context, false);
}
