// The round push button: a small square face, a 10-pixel hit circle and activation on release.
#pragma once

#include "widgets/widget.h"

class Button : public Control {
public:
    bool hovered = false;
    bool pressed = false;

    // Strictly inside a circle of radius 10 around position.
    bool contains(const Vec2& p) const override;
    void draw() override;
    // What the button does; called by release when the pointer is still on the button.
    virtual void activate() {}

    void enter() override { hovered = true; }
    void leave() override { hovered = false; }
    void press(const Vec2& p) override;
    void release(const Vec2& p) override;
    void reset() override;

protected:
    // The face colour for the current hovered and pressed flags.
    void setFaceColour() const;
};
