// The horizontal slider: a track with a triangular knob, dragged by relative movement.
#pragma once

#include "widgets/adjustable.h"
#include "widgets/widget.h"

class Slider : public Control, public Adjustable {
public:
    double minimum = 0.0;
    double maximum = 1.0;
    double value = 0.0;
    double startValue = 0.0; // what reset returns value to
    double length = 100.0;
    Vec2 lastPointer;
    bool pressed = false;
    bool hovered = false;

    int valueToPixel(double v) const;
    double pixelToValue(int px) const;
    double left() const { return position.x - length / 2; }
    double right() const { return left() + length - 1; }
    // Clamped to the range; a non-finite value changes nothing. The pointer moves the knob
    // through this too.
    void setValue(double v);

    bool contains(const Vec2& p) const override;
    Rect area() const override {
        return {left() - 10, position.y - 10, right() + 10, position.y + 30};
    }
    void draw() override { drawWith(FrameContext()); }
    void drawWith(const FrameContext& context) override;
    void enter() override { hovered = true; }
    void leave() override { hovered = false; }
    void press(const Vec2& p) override;
    void drag(const Vec2& p) override;
    void release(const Vec2& p) override;
    void reset() override;

    Adjustable* adjustable() override { return this; }
    Kind kind() const override { return SliderKind; }
    double reading() const override { return value; }
    void adjust(double v) override { setValue(v); }
    double lowest() const override { return minimum; }
    double highest() const override { return maximum; }

private:
    double clamp(double v) const;
};
