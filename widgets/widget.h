// Base of every overlay control: an anchored reference point, layout and a hidden flag.
#pragma once

#include "core/interactor.h"
#include "core/vec.h"
#include "draw/frame_context.h"

class Adjustable;

// An upright rectangle in window pixels, origin bottom left.
struct Rect {
    double left = 0.0;
    double bottom = 0.0;
    double right = 0.0;
    double top = 0.0;
};

// The window corner a widget's offset is measured from.
enum Anchor {
    AnchorTopLeft = 0,
    AnchorBottomLeft = 1,
    AnchorTopRight = 2,
    AnchorBottomRight = 3,
};

class Widget {
public:
    Vec2 offset;   // reference point relative to the anchor corner, pixels
    Vec2 position; // reference point in window pixels, set by layout
    // Added to offset by a layout that moves the widget from its designed place (a panel
    // adapting to a small window); zero at the designed place.
    Vec2 moved;
    int anchor = AnchorTopLeft;
    bool hidden = false;

    virtual ~Widget() = default;
    virtual bool contains(const Vec2& /*p*/) const { return false; }
    virtual Interactor* interactorAt(const Vec2& /*p*/) { return nullptr; }
    virtual void draw() = 0;
    // The drawing of one frame made in `context`; the same as draw() for the widgets that
    // draw alike in every context.
    virtual void drawWith(const FrameContext& /*context*/) { draw(); }
    // Moves what the widget animates for the model behind it to the clock's now; called once
    // per frame before the frame draws. Animations that only present the widget itself stay
    // in its drawing.
    virtual void advance() {}
    // Whether the widget changes by itself with the clock (a spin, an unfolding), so that a
    // program drawing only on change must keep drawing it.
    virtual bool moving() const { return false; }
    // Frames stop while nothing moves; when they start again, whatever the widget measures
    // from its last frame counts from now instead, as if no time had passed at rest.
    virtual void resume() {}
    // The part of moving() that turns the model behind it by itself (a spin), as opposed to
    // what only presents the widget (an unfolding). A pause holds it still: each paused frame
    // calls holdSpin() first, so the spin counts its time from now and stands where it stood;
    // reduced motion stops it with stopSpin() where the next frame would have shown it.
    virtual bool spinning() const { return false; }
    virtual void holdSpin() {}
    virtual void stopSpin() {}
    // Returns the widget to the state its construction left it in, as a visitor first sees
    // it; hidden is the panel's business.
    virtual void reset() {}
    // The widget as a control a program can read and set, or null when it holds no setting.
    virtual Adjustable* adjustable() { return nullptr; }
    // The rectangle around the points the widget answers, at its designed size: where a
    // keyboard's focus is shown. Empty for a widget that answers none.
    virtual Rect area() const { return {}; }
    // Everything the widget may draw at its designed size, for a layout to keep other
    // controls clear of it: its area unless it draws beyond.
    virtual Rect reach() const { return area(); }

    // position = offset + moved + the anchor corner of a width x height window.
    void layout(int width, int height);
};

// A widget that is its own Interactor and claims exactly the points it contains.
class Control : public Widget, public Interactor {
public:
    Interactor* interactorAt(const Vec2& p) override { return contains(p) ? this : nullptr; }
};
