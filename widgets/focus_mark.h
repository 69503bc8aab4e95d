// The mark around whatever the keyboard is on.
#pragma once

#include "widgets/widget.h"

// Draws a black ring just outside `r` and a white ring outside that, each `width` pixels,
// in the current projection (window pixels, origin bottom left). Against any colour one of
// the two stands out by at least 4.5:1, so the mark shows on every background and picture.
// Leaves the colour, the enabled state and the matrices as it found them.
void drawFocusMark(const Rect& r, double width);
