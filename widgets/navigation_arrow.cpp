// The previous and next arrows.
#include "widgets/navigation_arrow.h"

#include <GL/gl.h>

namespace {
// Previous needs an entry before the one on show, any other direction one after it; with a single
// scene neither arrow moves.
bool canMove(const SceneNavigator& navigator, int direction) {
    if (direction == NavigationArrow::Previous)
        return navigator.indexOnShow() > 0;
    return navigator.indexOnShow() < navigator.playlistLength() - 1;
}
} // namespace

void NavigationArrow::drawWith(const FrameContext& context) {
    if (!canMove(navigator, direction))
        return;
    setFaceColour(uiPalette(context.highContrast));
    // With tip = -7 for Previous the base stands at x = 7 and the point at x = -7, so it points
    // left; Next mirrors it.
    const double tip = direction == Previous ? -7 : 7;
    glPushMatrix();
    glTranslated(position.x, position.y, 0);
    glBegin(GL_POLYGON);
    glVertex2d(-tip, -7);
    glVertex2d(-tip, 7);
    glVertex2d(tip, 0);
    glEnd();
    glPopMatrix();
}

void NavigationArrow::activate() {
    // The hidden arrow ignores presses too.
    if (!canMove(navigator, direction))
        return;
    navigator.show(navigator.indexOnShow() + (direction == Previous ? -1 : 1));
}
