// Touch targets: the rectangles that answer a press on each control, larger than the drawing
// where a finger needs it, and kept apart from one another.
#pragma once

#include <vector>

#include "widgets/widget.h"

// The area answering for one part of a widget (a row's picture, or the whole widget).
struct TouchTarget {
    Widget* widget = nullptr;
    int part = -1; // the picture's index in a choice row; -1 for the whole widget
    Rect drawn;    // the part's own area as drawn, window pixels
    Rect target;   // what answers a press, window pixels
};

bool rectEmpty(const Rect& r);
// Whether two rectangles share more than an edge.
bool rectsOverlap(const Rect& a, const Rect& b);
bool rectInside(const Rect& inner, const Rect& outer);
Rect rectUnion(const Rect& a, const Rect& b);
bool rectContains(const Rect& r, const Vec2& p);

// `drawn` grown about its centre to at least `side` across each way.
Rect grownTo(const Rect& drawn, double side);

// Moves the targets apart until none overlaps another or any of `fixed` (the credits badge's
// reach, a reserved corner), each kept in the width x height window; sizes stay as they are.
// Each overlap is undone along the axis where it is shallower, half by each target, so that
// a row of targets larger than their drawings shares the space between them. Returns whether
// it ended with every target apart and in the window.
bool spreadTargets(std::vector<Rect>& targets, const std::vector<Rect>& fixed, double width,
                   double height);
