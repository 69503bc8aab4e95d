// The focus mark: two filled rings, so that their widths are whole pixels at any scale.
#include "widgets/focus_mark.h"

#include <GL/gl.h>

namespace {
// A ring `width` wide just outside `r`, as four bars.
void ring(const Rect& r, double width) {
    glRectd(r.left - width, r.bottom - width, r.right + width, r.bottom);
    glRectd(r.left - width, r.top, r.right + width, r.top + width);
    glRectd(r.left - width, r.bottom, r.left, r.top);
    glRectd(r.right, r.bottom, r.right + width, r.top);
}
} // namespace

void drawFocusMark(const Rect& r, double width) {
    glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glColor3d(0, 0, 0);
    ring(r, width);
    glColor3d(1, 1, 1);
    ring({r.left - width, r.bottom - width, r.right + width, r.top + width}, width);
    glPopAttrib();
}
