// The slider's conversions, drawing and relative dragging.
#include "widgets/slider.h"

#include <GL/gl.h>
#include <cmath>

#include "widgets/ui_palette.h"
#include "widgets/whole_pixels.h"

// Linear from left() at minimum to right() at maximum: with length 100 at x = 50, left is 0, right
// 99, and the middle of a 0 to 1 range gives 49.5 before truncatedPixel.
int Slider::valueToPixel(double v) const {
    const double t = (v - minimum) / (maximum - minimum);
    return truncatedPixel(t * right() + (1 - t) * left());
}

double Slider::pixelToValue(int px) const {
    const double t = (px - left()) / (right() - left());
    return (1 - t) * minimum + t * maximum;
}

double Slider::clamp(double v) const {
    if (v < minimum)
        return minimum;
    if (v > maximum)
        return maximum;
    return v;
}

void Slider::setValue(double v) {
    if (std::isfinite(v))
        value = clamp(v);
}

bool Slider::contains(const Vec2& p) const {
    // The same box area() gives: 10 pixels past each end and below, 30 above.
    return left() - 10 <= p.x && p.x <= right() + 10 && position.y - 10 <= p.y &&
           p.y <= position.y + 30;
}

void Slider::drawWith(const FrameContext& context) {
    const double y = position.y;
    glColor3d(0.1, 0.8, 0.8);
    glRectd(left(), y - 2, right(), y + 2);
    glRectd(left() - 4, y - 2, left() - 2, y + 2);
    glRectd(right() + 2, y - 2, right() + 4, y + 2);
    // Neither pressed nor hovered, the knob keeps the track's colour set above.
    if (pressed)
        setColour(uiPalette(context.highContrast).sliderThumbPressed);
    else if (hovered)
        glColor3d(0.8, 0.85, 0.85);
    const double px = valueToPixel(value);
    // A triangle pointing down to the track's top edge at px.
    glBegin(GL_POLYGON);
    glVertex2d(px, y + 2);
    glVertex2d(px - 8, y + 10);
    glVertex2d(px + 8, y + 10);
    glEnd();
}

void Slider::press(const Vec2& p) {
    pressed = true;
    // Grabbing the knob must not move it; a press further away jumps the knob there.
    if (std::fabs(double(valueToPixel(value)) - p.x) > 10)
        setValue(pixelToValue(truncatedPixel(p.x)));
    lastPointer = p;
}

void Slider::drag(const Vec2& p) {
    // Relative: the knob moves by the pointer's whole-pixel movement from its own pixel, not to
    // the pointer, and setValue holds it at the ends.
    const int dx = truncatedPixel(p.x - lastPointer.x);
    lastPointer = p;
    setValue(pixelToValue(valueToPixel(value) + dx));
}

void Slider::release(const Vec2&) {
    pressed = false;
}

void Slider::reset() {
    value = startValue;
    lastPointer = {};
    pressed = false;
    hovered = false;
}
