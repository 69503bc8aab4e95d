// A scene's ordered list of overlay widgets: drawing, layout and hit testing.
#pragma once

#include <memory>
#include <vector>

#include "app/widget.h"

class ControlPanel {
public:
    // Insertion order is drawing order and hit-test order: earlier widgets win.
    std::vector<std::unique_ptr<Widget>> widgets;
    // The background-colour selector; it also stands in `widgets`.
    Widget* selector = nullptr;
    // How many times larger than designed the widgets are drawn and respond, about the
    // corners they are anchored to; 1 in the viewer, larger for big and touch screens.
    double uiScale = 1.0;

    // Starts with the five standard widgets every scene shows.
    ControlPanel();

    // Takes ownership of the widget and appends it; returns it for the caller to keep.
    template <class W> W* add(W* widget) {
        widgets.emplace_back(widget);
        return widget;
    }
    // The same, placing the widget at `offset` from the `anchor` corner first.
    template <class W> W* add(W* widget, int anchor, Vec2 offset) {
        widget->anchor = anchor;
        widget->offset = offset;
        return add(widget);
    }

    // The first widget, in insertion order, that claims the point; hidden ones included.
    Interactor* interactorAt(const Vec2& p);
    // Draws the visible widgets with lighting and depth test off, then turns both on again.
    void draw();
    // Lays every widget out for a window of this size.
    void resize(int width, int height);
};
