// The background-colour selector: gradient bars, markers, values and dragging.
#include "widgets/colour_selector.h"

#include <GL/freeglut_std.h>
#include <GL/gl.h>
#include <algorithm>
#include <cmath>

#include "widgets/stroke_text.h"
#include "widgets/whole_pixels.h"

namespace {
// The full colour each bar fades to from black: red, green, then blue.
const double rowColours[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
} // namespace

// v is scaled to t in 0..1 and interpolated between the bar's ends; with left 0 and right 99, 255
// lands on 99 and 0 on 0.
int ColourSelector::componentToPixel(int v) const {
    const double t = v * 0.00392156862745098;
    return truncatedPixel(t * right() + (1 - t) * left());
}

// The inverse of componentToPixel: with left 0 and right 99, pixel 99 gives 255. Results outside
// 0..255 are left for callers to clamp.
int ColourSelector::pixelToComponent(int px) const {
    return truncatedPixel((px - left()) * 255 / (right() - left()));
}

Rect ColourSelector::reach() const {
    // The widest figure, three digits, as draw sets it: 0.5 of drawTextAt's size, 6 pixels
    // right of the bar; and a pixel for its strokes.
    const double figures = strokeTextWidth(GLUT_STROKE_ROMAN, "888") * 0.5 * 0.2;
    Rect r = area();
    r.right = std::max(r.right, right() + 6 + figures + 1);
    return r;
}

bool ColourSelector::contains(const Vec2& p) const {
    return left() - 10 <= p.x && p.x <= right() + 10 && position.y - 10 <= p.y &&
           p.y <= position.y + 40;
}

// Bars are 15 pixels apart, so a point 20 above position.y gives 1.33, which truncates to row 1,
// green.
void ColourSelector::hover(const Vec2& p) {
    hovered = true;
    activeRow = truncatedPixel((p.y - position.y) * 0.06666666666666667);
}

// grabOffset is the pointer's distance from the marker at the press, so a drag moves the marker by
// the pointer's motion instead of jumping to the pointer.
void ColourSelector::press(const Vec2& p) {
    pressed = true;
    activeRow = truncatedPixel((p.y - position.y) * 0.06666666666666667);
    if (0 <= activeRow && activeRow <= 2)
        grabOffset = truncatedPixel(p.x - componentToPixel(colour[activeRow]));
}

// A press off the three bars leaves activeRow outside 0..2, and dragging then changes nothing.
void ColourSelector::drag(const Vec2& p) {
    if (activeRow < 0 || activeRow > 2)
        return;
    int v = pixelToComponent(truncatedPixel(p.x - grabOffset));
    if (v < 0)
        v = 0;
    if (v > 255)
        v = 255;
    colour[activeRow] = v;
}

void ColourSelector::setComponent(int row, int value) {
    if (row < 0 || row > 2)
        return;
    colour[row] = value < 0 ? 0 : value > 255 ? 255 : value;
}

void ColourSelector::release(const Vec2&) {
    pressed = false;
}

// Restores the colour captured at construction and clears all pointer state.
void ColourSelector::reset() {
    for (int i = 0; i < 3; ++i)
        colour[i] = startColour[i];
    pressed = false;
    hovered = false;
    activeRow = -1;
    grabOffset = 0;
}

// Each bar is 4 pixels high, shaded from black on the left to its full colour, with a swatch of
// each end colour just outside it, its value on the right and a triangular marker at the value.
void ColourSelector::draw() {
    const double l = left(), r = right();
    for (int i = 0; i < 3; ++i) {
        const double* c = rowColours[i];
        const double y0 = position.y - 2 + 15 * i, y1 = y0 + 4, y2 = y1 + 8;
        glBegin(GL_QUAD_STRIP);
        glColor3d(0, 0, 0);
        glVertex2d(l, y0);
        glVertex2d(l, y1);
        glColor3d(c[0], c[1], c[2]);
        glVertex2d(r, y0);
        glVertex2d(r, y1);
        glEnd();
        glColor3d(0, 0, 0);
        glRectd(l - 4, y0, l - 2, y1);
        glColor3d(c[0], c[1], c[2]);
        glRectd(r + 2, y0, r + 4, y1);

        // Light backgrounds get black figures, dark ones white.
        const int mean = (colour[0] + colour[1] + colour[2]) / 3;
        // With colour (200, 100, 90) the mean is 130, so the figures are black.
        mean > 127 ? glColor3d(0, 0, 0) : glColor3d(1, 1, 1);
        drawTextAt(r + 6, y0, 0.5, formatInteger(colour[i]));

        // A press outranks a hover, and both apply only to the bar being handled.
        if (activeRow == i && pressed)
            glColor3d(0.2, 0.1, 0.8);
        else if (activeRow == i && hovered)
            glColor3d(0.8, 0.85, 0.85);
        else
            glColor3d(0.1, 0.8, 0.8);
        const double px = componentToPixel(colour[i]);
        glBegin(GL_POLYGON);
        glVertex2d(px, y1);
        glVertex2d(px - 8, y2);
        glVertex2d(px + 8, y2);
        glEnd();
    }
}
