// The round push button: a small square face, a 10-pixel hit circle and activation on release.
#pragma once

#include "widgets/adjustable.h"
#include "widgets/ui_palette.h"
#include "widgets/widget.h"

class Button : public Control, public Adjustable {
public:
    // The most presses adjust makes: a bound on what a command line can ask for.
    static constexpr int mostPresses = 10000;

    bool hovered = false;
    bool pressed = false;
    int presses = 0; // activations since the last reset

    // Counts the press and activates; a release on the button comes here.
    void push();

    // Strictly inside a circle of radius 10 around position.
    bool contains(const Vec2& p) const override;
    Rect area() const override {
        return {position.x - 10, position.y - 10, position.x + 10, position.y + 10};
    }
    void draw() override { drawWith(FrameContext()); }
    void drawWith(const FrameContext& context) override;
    // What the button does; called by release when the pointer is still on the button.
    virtual void activate() {}

    void enter() override { hovered = true; }
    void leave() override { hovered = false; }
    void press(const Vec2& p) override;
    void release(const Vec2& p) override;
    void reset() override;

    Adjustable* adjustable() override { return this; }
    Kind kind() const override { return ButtonKind; }
    double reading() const override { return presses; }
    // Pushes the button until it has been pressed `count` times since its reset.
    void adjust(double count) override;
    double lowest() const override { return 0; }
    double highest() const override { return mostPresses; }

protected:
    // The face colour for the current hovered and pressed flags.
    void setFaceColour(const UiPalette& palette) const;
};
