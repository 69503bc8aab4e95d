// The previous and next arrows.
#include "ui/navigation_arrow.h"

#include <GL/gl.h>

#include "app/scene_registry.h"

namespace {
// Previous can move only past index 0, and Next only before the last index. With a single scene,
// neither arrow can move.
bool canMove(int direction) {
    const SceneRegistry& registry = SceneRegistry::instance();
    if (direction == NavigationArrow::Previous)
        return registry.currentIndex > 0;
    return registry.currentIndex < registry.count() - 1;
}
} // namespace

void NavigationArrow::draw() {
    if (!canMove(direction))
        return;
    setFaceColour();
    // For Previous, tip is -7, so the base lies at x = 7 and the point at x = -7: the triangle
    // points left.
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
    SceneRegistry& registry = SceneRegistry::instance();
    if (!canMove(direction))
        return;
    // Steps by one in the arrow's direction; the canMove check above keeps the index in range.
    registry.select(registry.currentIndex + (direction == Previous ? -1 : 1));
}
