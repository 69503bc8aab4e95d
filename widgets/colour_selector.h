// Three bars that edit the red, green and blue of the shared background colour.
#pragma once

#include "widgets/widget.h"

class ColourSelector : public Control {
public:
    int* colour;        // red, green, blue in 0..255; not owned
    int startColour[3]; // the colour at construction, which reset puts back
    double length = 100.0;
    bool pressed = false;
    bool hovered = false;
    int activeRow = -1; // 0 red, 1 green, 2 blue; anything else is none
    int grabOffset = 0;

    explicit ColourSelector(int* colour)
        : colour(colour), startColour{colour[0], colour[1], colour[2]} {}

    int componentToPixel(int v) const;
    int pixelToComponent(int px) const;
    double left() const { return position.x - length / 2; }
    double right() const { return left() + length - 1; }

    bool contains(const Vec2& p) const override;
    Rect area() const override {
        return {left() - 10, position.y - 10, right() + 10, position.y + 40};
    }
    // The area and the figures right of the bars.
    Rect reach() const override;
    // The part of area() that answers for one bar (0 red, 1 green, 2 blue).
    Rect barArea(int row) const {
        return {left() - 6, position.y + 15 * row - 4, right() + 6, position.y + 15 * row + 11};
    }
    // Sets one component, kept within 0..255, as dragging its bar does.
    void setComponent(int row, int value);
    void draw() override;
    void leave() override { hovered = false; }
    void hover(const Vec2& p) override;
    void press(const Vec2& p) override;
    void drag(const Vec2& p) override;
    void release(const Vec2& p) override;
    void reset() override;
};
