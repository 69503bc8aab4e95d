// The control panel and the standard widgets every scene starts with.
#include "widgets/control_panel.h"

#include <GL/gl.h>

#include "widgets/colour_selector.h"
#include "widgets/credits_badge.h"
#include "widgets/navigation_arrow.h"
#include "widgets/scene_list.h"

namespace {
// The window corner a laid-out widget is anchored to.
Vec2 cornerOf(const Widget& widget) {
    return widget.position - widget.offset;
}
} // namespace

ControlPanel::ControlPanel(SceneNavigator& navigator, int* background) {
    previousArrow =
        add(new NavigationArrow(NavigationArrow::Previous, navigator), AnchorBottomLeft, {40, 20});
    nextArrow =
        add(new NavigationArrow(NavigationArrow::Next, navigator), AnchorBottomLeft, {60, 20});
    sceneList = add(new SceneList(navigator), AnchorBottomLeft, {20, 20});
    credits = add(new CreditsBadge, AnchorBottomRight, {-60, 30});
    // The colour selector starts hidden; "S" shows it.
    selector = add(new ColourSelector(background), AnchorTopLeft, {80, -80});
    selector->hidden = true;
}

std::vector<Adjustable*> ControlPanel::ownControls() const {
    std::vector<Adjustable*> own;
    for (size_t i = standardWidgetCount; i < widgets.size(); ++i)
        own.push_back(widgets[i]->adjustable());
    return own;
}

Adjustable* ControlPanel::ownControl(const std::string& name) const {
    for (Adjustable* control : ownControls())
        if (control && control->name == name)
            return control;
    return nullptr;
}

ScaledInteractor* ControlPanel::scaledFor(Interactor* inner, const Vec2& corner) {
    ScaledInteractor* found = nullptr;
    for (auto& candidate : scaled_)
        if (candidate->inner == inner)
            found = candidate.get();
    if (!found) {
        scaled_.emplace_back(new ScaledInteractor);
        found = scaled_.back().get();
        found->inner = inner;
    }
    found->corner = corner;
    found->scale = uiScale;
    return found;
}

Interactor* ControlPanel::interactorAt(const Vec2& p) {
    // Scale 1 hands out the widgets themselves, exactly as they were designed.
    const bool scaled = uiScale != 1.0;
    for (auto& widget : widgets) {
        const Vec2 corner = cornerOf(*widget);
        const Vec2 q = scaled ? corner + (p - corner) * (1.0 / uiScale) : p;
        if (Interactor* hit = widget->interactorAt(q))
            return scaled ? scaledFor(hit, corner) : hit;
    }
    return nullptr;
}

Rect ControlPanel::drawnRect(const Widget& widget, const Rect& designed) const {
    const Vec2 corner = cornerOf(widget);
    const Vec2 low = corner + (Vec2{designed.left, designed.bottom} - corner) * uiScale;
    const Vec2 high = corner + (Vec2{designed.right, designed.top} - corner) * uiScale;
    return {low.x, low.y, high.x, high.y};
}

bool ControlPanel::isSceneList(const Interactor* hit) const {
    if (!hit || !sceneList)
        return false;
    if (hit == static_cast<const Interactor*>(sceneList))
        return true;
    for (auto& candidate : scaled_)
        if (candidate.get() == hit)
            return candidate->inner == static_cast<Interactor*>(sceneList);
    return false;
}

void ControlPanel::draw(const FrameContext& context) {
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    const bool scaled = uiScale != 1.0;
    if (scaled) {
        glPushAttrib(GL_LINE_BIT);
        glLineWidth(GLfloat(uiScale));
    }
    for (auto& widget : widgets) {
        if (widget->hidden)
            continue;
        if (!scaled) {
            widget->drawWith(context);
            continue;
        }
        // The designed drawing, enlarged about the corner the widget is anchored to.
        const Vec2 corner = cornerOf(*widget);
        glPushMatrix();
        glTranslated(corner.x, corner.y, 0);
        glScaled(uiScale, uiScale, 1);
        glTranslated(-corner.x, -corner.y, 0);
        widget->drawWith(context);
        glPopMatrix();
    }
    if (scaled)
        glPopAttrib();
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
}

void ControlPanel::advance() {
    for (auto& widget : widgets)
        if (!widget->hidden)
            widget->advance();
}

bool ControlPanel::moving() const {
    for (auto& widget : widgets)
        if (!widget->hidden && widget->moving())
            return true;
    return false;
}

void ControlPanel::resume() {
    for (auto& widget : widgets)
        if (!widget->hidden)
            widget->resume();
}

void ControlPanel::holdSpins() {
    for (auto& widget : widgets)
        if (!widget->hidden)
            widget->holdSpin();
}

void ControlPanel::stopSpins() {
    for (auto& widget : widgets)
        widget->stopSpin();
}

bool ControlPanel::movingApartFromSpins() const {
    for (auto& widget : widgets)
        if (!widget->hidden && widget->moving() && !widget->spinning())
            return true;
    return false;
}

void ControlPanel::resize(int width, int height) {
    const bool narrow = fitCaptionsToWindow && width < 800.0 * uiScale;
    for (auto& widget : widgets) {
        widget->layout(width, height);
        // Looked up each time: tests and scenes may replace the panel's widgets.
        if (auto* credits = dynamic_cast<CreditsBadge*>(widget.get()))
            credits->captionAbove = narrow;
    }
}

void ControlPanel::reset() {
    for (auto& widget : widgets) {
        widget->reset();
        widget->hidden = widget.get() == selector;
    }
}
