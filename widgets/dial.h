// The circular knob: dragging turns its unbounded angle, a fling leaves it spinning.
#pragma once

#include "core/elapsed_time.h"
#include "widgets/adjustable.h"
#include "widgets/widget.h"
#include "draw/tessellation.h"

class Dial : public Control, public Adjustable {
public:
    double angle = 0.0; // radians, counter-clockwise
    double startAngle = 0.0; // what reset returns angle to
    Vec2 lastPointer;
    bool pressed = false;
    bool hovered = false;
    double spinRate = 0.0; // radians per second, 0 when still
    TimeMs lastFrameTime = 0;
    bool referenceDrawing = false; // tessellate as finely as before, to compare pictures

    // A non-finite angle changes nothing; a huge one is reduced (see reduceAngle).
    void setAngle(double radians);
    // Stops a fling's spin where the knob is; a press does this first.
    void stopSpin() { spinRate = 0.0; }
    // Sets the angle the dial starts at and returns to on reset.
    void startAt(double radians) {
        setAngle(radians);
        startAngle = angle;
    }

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

    Adjustable* adjustable() override { return this; }
    Kind kind() const override { return DialKind; }
    double reading() const override { return angle; }
    // Holds the knob at the angle, as a hand would: any spin stops.
    void adjust(double radians) override;
    double lowest() const override;
    double highest() const override;

private:
    // Keeps the angle finite and within a range where its knob and every scene's use of it
    // stay meaningful.
    void reduceAngle();
    // Flat and unlit, so one loop of quads covers what twenty did.
    DiskDrawer ring_{10, 20, 40};
    DiskDrawer knob_{0, 5, 40};
};
