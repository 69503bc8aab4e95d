// The control panel and the standard widgets every scene starts with.
#include "app/control_panel.h"

#include <GL/gl.h>

#include "app/scene.h"
#include "ui/colour_selector.h"
#include "ui/credits_badge.h"
#include "ui/navigation_arrow.h"
#include "ui/scene_list.h"

// Each widget sits at a fixed offset from its anchor corner; since hit testing takes the first
// match in insertion order, this order decides which widget answers where two overlap.
ControlPanel::ControlPanel() {
    add(new NavigationArrow(NavigationArrow::Previous), AnchorBottomLeft, {40, 20});
    add(new NavigationArrow(NavigationArrow::Next), AnchorBottomLeft, {60, 20});
    add(new SceneList, AnchorBottomLeft, {20, 20});
    add(new CreditsBadge, AnchorBottomRight, {-60, 30});
    // The colour selector starts hidden; "S" shows it.
    selector = add(new ColourSelector(ClearColour), AnchorTopLeft, {80, -80});
    selector->hidden = true;
}

Interactor* ControlPanel::interactorAt(const Vec2& p) {
    for (auto& widget : widgets)
        if (Interactor* hit = widget->interactorAt(p))
            return hit;
    return nullptr;
}

void ControlPanel::draw() {
    // Lighting and depth test are off so the overlay draws flat over the scene, later widgets
    // painting over earlier ones; both are switched on again afterwards, whatever they were
    // before.
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    for (auto& widget : widgets)
        if (!widget->hidden)
            widget->draw();
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
}

void ControlPanel::resize(int width, int height) {
    for (auto& widget : widgets)
        widget->layout(width, height);
}
