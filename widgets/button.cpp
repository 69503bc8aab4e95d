// Push button behaviour and its face.
#include "widgets/button.h"
#include "widgets/ui_palette.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>

// Strictly within 10 units of the centre, since 100 is 10 squared.
bool Button::contains(const Vec2& p) const {
    const Vec2 d = p - position;
    return d.x * d.x + d.y * d.y < 100.0;
}

void Button::setFaceColour(const UiPalette& palette) const {
    if (pressed)
        setColour(hovered ? palette.buttonPressedHovered : palette.buttonPressed);
    else
        hovered ? glColor3d(0.5, 1.0, 1.0) : glColor3d(0.1, 0.8, 0.8);
}

void Button::drawWith(const FrameContext& context) {
    setFaceColour(uiPalette(context.highContrast));
    glRectd(position.x - 7, position.y - 7, position.x + 7, position.y + 7);
}

void Button::reset() {
    hovered = false;
    pressed = false;
    presses = 0;
}

// The press is counted before activate runs, so the action sees the new count.
void Button::push() {
    ++presses;
    activate();
}

// Traced: count 3.4 with 1 press rounds to a target of 3 and pushes twice. Counts above
// mostPresses are capped, and a target at or below presses pushes nothing.
void Button::adjust(double count) {
    if (!std::isfinite(count))
        return;
    const double target = std::lround(std::min(count, double(mostPresses)));
    while (presses < target)
        push();
}

// A press only marks the button; the push waits for release inside it.
void Button::press(const Vec2&) {
    pressed = true;
}

void Button::release(const Vec2& p) {
    pressed = false;
    // A press dragged off the button and released elsewhere is a change of mind.
    if (contains(p))
        push();
}
