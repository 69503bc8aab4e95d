// The control panel and the standard widgets every scene starts with.
#include "widgets/control_panel.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>

#include "widgets/choice_row.h"
#include "widgets/colour_selector.h"
#include "widgets/credits_badge.h"
#include "widgets/navigation_arrow.h"
#include "widgets/scene_list.h"
#include "widgets/title_caption.h"

namespace {
// The window corner a laid-out widget is anchored to.
Vec2 cornerOf(const Widget& widget) {
    return widget.position - widget.offset - widget.moved;
}

Vec2 centreOf(const Rect& r) {
    return {(r.left + r.right) / 2, (r.bottom + r.top) / 2};
}

// The point of `r` nearest to p within the middle of it, where a widget that answers a circle
// or a band inside its area surely answers too.
Vec2 nearestInside(const Rect& r, const Vec2& p) {
    const Vec2 c = centreOf(r);
    const double halfX = 0.3 * (r.right - r.left), halfY = 0.3 * (r.top - r.bottom);
    return {std::clamp(p.x, c.x - halfX, c.x + halfX), std::clamp(p.y, c.y - halfY, c.y + halfY)};
}

// Steps between the scales an adaptive panel tries.
const double scaleStep = 1.04;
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

ScaledInteractor* ControlPanel::scaledFor(Interactor* inner, const Vec2& corner, double scale,
                                          const Vec2& shift) {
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
    found->scale = scale;
    found->shift = shift;
    return found;
}

double ControlPanel::scaleOf(const Widget& widget) const {
    return creditsScale_ > 0 && dynamic_cast<const CreditsBadge*>(&widget) ? creditsScale_
                                                                           : uiScale;
}

Interactor* ControlPanel::interactorAt(const Vec2& p) {
    // The widget's own answer to p, shifted first by `shift`; the widget itself where scale
    // and shift leave the points as designed.
    auto answer = [&](Widget& widget, const Vec2& shift) -> Interactor* {
        const double scale = scaleOf(widget);
        const bool plain = scale == 1.0 && shift.x == 0.0 && shift.y == 0.0;
        const Vec2 corner = cornerOf(widget);
        const Vec2 q = plain ? p : corner + (p + shift - corner) * (1.0 / scale);
        Interactor* hit = widget.interactorAt(q);
        return !hit || plain ? hit : scaledFor(hit, corner, scale, shift);
    };
    // Earlier widgets win, as designed: each answers over what it draws (an unfolded list
    // over all it covers) and then over its touch targets, a press on a target answering as
    // if it were on the middle of the target's part.
    for (auto& widget : widgets) {
        if (Interactor* hit = answer(*widget, {}))
            return hit;
        for (const TouchTarget& t : targets_) {
            if (t.widget != widget.get() || widget->hidden || !rectContains(t.target, p))
                continue;
            if (Interactor* hit = answer(*widget, nearestInside(t.drawn, p) - p))
                return hit;
        }
    }
    return nullptr;
}

Rect ControlPanel::drawnRect(const Widget& widget, const Rect& designed) const {
    const Vec2 corner = cornerOf(widget);
    const double scale = scaleOf(widget);
    const Vec2 low = corner + (Vec2{designed.left, designed.bottom} - corner) * scale;
    const Vec2 high = corner + (Vec2{designed.right, designed.top} - corner) * scale;
    return {low.x, low.y, high.x, high.y};
}

DescriptionRoom ControlPanel::roomForDescription() const {
    DescriptionRoom room;
    room.reserved = reserved;
    bool asDesigned = !adaptive || uiScale == preferredScale;
    for (auto& widget : widgets)
        asDesigned = asDesigned && widget->moved.x == 0.0 && widget->moved.y == 0.0 &&
                     scaleOf(*widget) == uiScale;
    if (asDesigned)
        return room;
    room.controlsTop = 0.0;
    room.selectorBottom = height_;
    for (auto& widget : widgets) {
        if (widget->hidden)
            continue;
        const Rect r = drawnRect(*widget, reachOf(*widget));
        if (widget->anchor == AnchorBottomLeft || widget->anchor == AnchorBottomRight)
            room.controlsTop = std::max(room.controlsTop, r.top);
        else if (widget->anchor == AnchorTopLeft || widget->anchor == AnchorTopRight)
            room.selectorBottom = std::min(room.selectorBottom, r.bottom);
    }
    return room;
}

std::vector<Rect> ControlPanel::partsOf(Widget& widget) {
    if (auto* row = dynamic_cast<ChoiceRow*>(&widget)) {
        std::vector<Rect> parts;
        const Rect whole = row->area();
        for (int i = 0; i < row->choiceCount; ++i) {
            const Vec2 c = row->choiceCentre(i);
            parts.push_back(
                {c.x - row->spacing / 2, whole.bottom, c.x + row->spacing / 2, whole.top});
        }
        return parts;
    }
    const Rect area = widget.area();
    if (rectEmpty(area))
        return {};
    return {area};
}

Rect ControlPanel::reachOf(Widget& widget) {
    return widget.reach();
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
    bool scaled = false;
    for (auto& widget : widgets)
        scaled = scaled || scaleOf(*widget) != 1.0;
    if (scaled)
        glPushAttrib(GL_LINE_BIT);
    for (auto& widget : widgets) {
        if (widget->hidden)
            continue;
        if (!scaled) {
            widget->drawWith(context);
            continue;
        }
        // The designed drawing, enlarged about the corner the widget is anchored to.
        const double scale = scaleOf(*widget);
        glLineWidth(GLfloat(scale));
        const Vec2 corner = cornerOf(*widget);
        glPushMatrix();
        glTranslated(corner.x, corner.y, 0);
        glScaled(scale, scale, 1);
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

void ControlPanel::place() {
    const bool narrow = fitCaptionsToWindow && width_ < 800.0 * uiScale;
    for (auto& widget : widgets) {
        widget->layout(width_, height_);
        // Looked up each time: tests and scenes may replace the panel's widgets.
        if (auto* credits = dynamic_cast<CreditsBadge*>(widget.get()))
            credits->captionAbove = narrow;
    }
}

void ControlPanel::resize(int width, int height) {
    width_ = width;
    height_ = height;
    for (auto& widget : widgets)
        widget->moved = {};
    creditsScale_ = 0.0;
    targets_.clear();
    if (adaptive) {
        adapt();
        return;
    }
    place();
    if (minTarget > 0)
        spreadOut(targets_);
}

bool ControlPanel::spreadOut(std::vector<TouchTarget>& targets) {
    targets.clear();
    std::vector<Rect> rects;
    for (auto& widget : widgets) {
        const std::vector<Rect> parts = partsOf(*widget);
        for (size_t i = 0; i < parts.size(); ++i) {
            const Rect& part = parts[i];
            TouchTarget t;
            t.widget = widget.get();
            t.part = dynamic_cast<ChoiceRow*>(widget.get()) ? int(i) : -1;
            t.drawn = drawnRect(*widget, part);
            t.target = grownTo(t.drawn, minTarget);
            targets.push_back(t);
            rects.push_back(t.target);
        }
    }
    std::vector<Rect> fixed;
    for (const Rect& r : {reserved, titleBand_})
        if (!rectEmpty(r))
            fixed.push_back(r);
    bool apart = spreadTargets(rects, fixed, width_, height_);
    for (size_t i = 0; i < targets.size(); ++i) {
        targets[i].target = rects[i];
        // A target moved off its own part would answer for the wrong place.
        apart = apart && rectContains(rects[i], centreOf(targets[i].drawn));
    }
    return apart;
}

bool ControlPanel::fits(std::vector<TouchTarget>& targets) {
    // The open list's titles answer one each, across the list.
    if (sceneList && SceneList::entryHeight * scaleOf(*sceneList) < minTarget)
        return false;
    place();
    // A control at the top (the colour selector) goes down below the reserved corner and the
    // title where they would cover it.
    bool lowered = false;
    for (auto& widget : widgets) {
        if (widget->anchor != AnchorTopLeft && widget->anchor != AnchorTopRight)
            continue;
        const Rect reach = drawnRect(*widget, reachOf(*widget));
        double top = reach.top;
        for (const Rect& r : {reserved, titleBand_})
            if (rectsOverlap(reach, r))
                top = std::min(top, r.bottom);
        if (top < reach.top) {
            widget->moved.y += (top - reach.top) / scaleOf(*widget);
            lowered = true;
        }
    }
    if (lowered)
        place();
    const Rect window = {0, 0, double(width_), double(height_)};
    std::vector<Rect> reaches;
    for (auto& widget : widgets) {
        const Rect reach = drawnRect(*widget, reachOf(*widget));
        if (rectEmpty(reach))
            continue;
        if (!rectInside(reach, window) || rectsOverlap(reach, reserved) ||
            rectsOverlap(reach, titleBand_))
            return false;
        for (const Rect& other : reaches)
            if (rectsOverlap(reach, other))
                return false;
        reaches.push_back(reach);
    }
    return minTarget <= 0 || spreadOut(targets);
}

bool ControlPanel::flow() {
    // The band's widgets from left to right as designed, each with the room its targets need.
    struct Item {
        Widget* widget;
        Rect box; // designed pixels, at the designed place
    };
    std::vector<Item> items;
    const double side = minTarget / uiScale; // a target's least side, designed pixels
    for (auto& widget : widgets) {
        if (widget->anchor != AnchorBottomLeft)
            continue;
        Rect box = widget->area();
        for (const Rect& part : partsOf(*widget))
            box = rectUnion(box, grownTo(part, side));
        // A row's pictures each need a target's side beside the others.
        if (auto* row = dynamic_cast<ChoiceRow*>(widget.get())) {
            const double half = row->choiceCount * std::max(row->spacing, side) / 2;
            box.left = std::min(box.left, row->position.x - half);
            box.right = std::max(box.right, row->position.x + half);
        }
        if (!rectEmpty(box))
            items.push_back({widget.get(), box});
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.widget->offset.x < b.widget->offset.x;
    });
    if (items.empty())
        return true;
    // What the band keeps clear of, in designed pixels of the band.
    std::vector<Rect> obstacles;
    for (auto& widget : widgets)
        if (widget->anchor != AnchorBottomLeft) {
            const Rect r = drawnRect(*widget, reachOf(*widget));
            obstacles.push_back(
                {r.left / uiScale, r.bottom / uiScale, r.right / uiScale, r.top / uiScale});
        }
    for (const Rect& r : {reserved, titleBand_})
        if (!rectEmpty(r))
            obstacles.push_back(
                {r.left / uiScale, r.bottom / uiScale, r.right / uiScale, r.top / uiScale});

    // Lines stand their controls on a common bottom: the first one's, the list of exhibits',
    // so that the list and the arrows keep their height.
    const double start = items.front().box.left;
    double lineBottom = items.front().box.bottom;
    const double right = width_ / uiScale - start;
    double cursor = start, lineHeight = 0.0;
    bool lineEmpty = true;
    for (const Item& item : items) {
        const double w = item.box.right - item.box.left, h = item.box.top - item.box.bottom;
        for (;;) {
            const double top = lineBottom + std::max(lineHeight, h);
            // Past whatever the line meets at the cursor, and up to what it meets beyond.
            double from = cursor, to = right;
            for (bool again = true; again;) {
                again = false;
                for (const Rect& o : obstacles)
                    if (o.bottom < top && o.top > lineBottom && o.left <= from && o.right > from) {
                        from = o.right;
                        again = true;
                    }
            }
            for (const Rect& o : obstacles)
                if (o.bottom < top && o.top > lineBottom && o.left > from)
                    to = std::min(to, o.left);
            if (from + w <= to) {
                item.widget->moved = {from - item.box.left, lineBottom - item.box.bottom};
                cursor = from + w;
                lineHeight = std::max(lineHeight, h);
                lineEmpty = false;
                break;
            }
            if (lineEmpty) {
                // Alone on its line and still too wide: above whatever narrows the line, if
                // anything does.
                double above = lineBottom;
                for (const Rect& o : obstacles)
                    if (o.bottom < top && o.top > lineBottom)
                        above = above == lineBottom ? o.top : std::min(above, o.top);
                if (above <= lineBottom)
                    return false;
                lineBottom = above;
                continue;
            }
            // A new line above this one.
            lineBottom += lineHeight;
            lineHeight = 0.0;
            cursor = start;
            lineEmpty = true;
        }
    }
    return true;
}

void ControlPanel::adapt() {
    // The scales to try, best first: the preferred one, then larger ones up to what a row of
    // targets a picture apart needs, then smaller ones down to half the base.
    std::vector<double> scales = {preferredScale};
    const double needed = minTarget / 20.0;
    for (double s = preferredScale * scaleStep; s < needed * scaleStep; s *= scaleStep)
        scales.push_back(s);
    for (double s = preferredScale / scaleStep; s >= 0.5 * baseScale; s /= scaleStep)
        scales.push_back(s);
    std::vector<TouchTarget> targets;
    for (double s : scales) {
        uiScale = s;
        titleBand_ = {};
        if (!title.empty()) {
            const CaptionBox box = titleCaptionBox(title, width_, height_, titleScale(), reserved);
            titleBand_ = {box.left, box.bottom, box.right, box.top};
        }
        // The badge as large as the rest, or only as large as the base where that leaves
        // the others room.
        const double badgeSmall = std::min(s, std::max(baseScale, minTarget / 60.0));
        for (double badge : {s, badgeSmall}) {
            creditsScale_ = badge == s ? 0.0 : badge;
            for (auto& widget : widgets)
                widget->moved = {};
            if (fits(targets)) {
                targets_ = targets;
                return;
            }
            if (flow() && fits(targets)) {
                targets_ = targets;
                return;
            }
            if (badge == badgeSmall)
                break;
        }
    }
    // Nothing fits (a window smaller than any screen): the smallest tried, flowed.
    for (auto& widget : widgets)
        widget->moved = {};
    flow();
    place();
    spreadOut(targets_);
}

void ControlPanel::reset() {
    for (auto& widget : widgets) {
        widget->reset();
        widget->hidden = widget.get() == selector;
    }
}
