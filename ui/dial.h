// The circular knob: dragging turns its unbounded angle, a fling leaves it spinning.
#pragma once

#include "app/widget.h"
#include "geom/tessellation.h"

class Dial : public Control {
public:
    double angle = 0.0; // radians, counter-clockwise
    double startAngle = 0.0; // what reset returns angle to
    Vec2 lastPointer;
    bool pressed = false;
    bool hovered = false;
    double spinRate = 0.0; // radians per second, 0 when still
    int lastFrameTime = 0;
    bool referenceDrawing = false; // tessellate as finely as before, to compare pictures

    void setAngle(double radians) { angle = radians; }
    // Sets the angle the dial starts at and returns to on reset.
    void startAt(double radians) { angle = startAngle = radians; }

    bool contains(const Vec2& p) const override;
    // Also advances a spin by the time since it last advanced.
    void draw() override;
    void enter() override { hovered = true; }
    void leave() override { hovered = false; }
    void press(const Vec2& p) override;
    void drag(const Vec2& p) override;
    void release(const Vec2& p) override;
    void fling(const Vec2& p, const Vec2& velocity) override;
    void reset() override;

private:
    // Flat and unlit, so one loop of quads covers what twenty did.
    DiskDrawer ring_{10, 20, 40};
    DiskDrawer knob_{0, 5, 40};
};
