// The circular knob: dragging turns its unbounded angle, a fling leaves it spinning.
#pragma once

#include "core/elapsed_time.h"
#include "draw/tessellation.h"
#include "widgets/adjustable.h"
#include "widgets/widget.h"

class Dial : public Control, public Adjustable {
public:
    double angle = 0.0;      // radians, counter-clockwise
    double startAngle = 0.0; // what reset returns angle to
    Vec2 lastPointer;
    bool pressed = false;
    bool hovered = false;
    double spinRate = 0.0; // radians per second, 0 when still
    TimeMs lastFrameTime = 0;

    // A non-finite angle changes nothing; a huge one is reduced (see reduceAngle).
    void setAngle(double radians);
    // Sets the angle the dial starts at and returns to on reset.
    void startAt(double radians) {
        setAngle(radians);
        startAngle = angle;
    }

    bool contains(const Vec2& p) const override;
    Rect area() const override {
        return {position.x - 20, position.y - 20, position.x + 20, position.y + 20};
    }
    // Draws the ring and the knob at the angle; moves nothing.
    void draw() override { drawWith(FrameContext()); }
    // On the reference path tessellated as finely as before, to compare pictures.
    void drawWith(const FrameContext& context) override;
    // Measures the spin's turn over the time since it last advanced. The turn shows from the
    // next frame on, as the scene reads the angle before the panel's turn comes; a drag or a
    // new angle first adds it in.
    void advance() override;
    bool moving() const override { return spinRate != 0.0 || turnPending_; }
    void resume() override;
    // Stops a spin, making the turn already measured first, so the angle is the one the next
    // frame would have shown.
    void stopSpin() override {
        settle();
        spinRate = 0.0;
    }
    bool spinning() const override { return moving(); }
    void holdSpin() override { resume(); }
    void enter() override { hovered = true; }
    void leave() override { hovered = false; }
    void press(const Vec2& p) override;
    void drag(const Vec2& p) override;
    void release(const Vec2& p) override;
    void fling(const Vec2& p, const Vec2& velocity) override;
    void reset() override;

    Adjustable* adjustable() override { return this; }
    Kind kind() const override { return DialKind; }
    // The angle with the turn measured by the last advance made, as the next frame shows it.
    double reading() const override { return turnPending_ ? angle + pendingTurn_ : angle; }
    // Holds the knob at the angle, as a hand would: any spin stops.
    void adjust(double radians) override;
    double lowest() const override;
    double highest() const override;

private:
    double pendingTurn_ = 0.0; // radians measured by the last advance and not yet turned
    bool turnPending_ = false;

    // Turns by the pending turn, if any.
    void settle();
    // Keeps the angle finite and within a range where its knob and every scene's use of it
    // stay meaningful.
    void reduceAngle();
    // Flat and unlit, so one loop of quads covers what twenty did.
    DiskDrawer ring_{10, 20, 40};
    DiskDrawer knob_{0, 5, 40};
};
