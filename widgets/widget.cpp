// Anchored layout of widgets.
#include "widgets/widget.h"

// Adds the anchor's window corner to offset plus moved; for example, AnchorTopRight in an 800 x
// 600 window adds (800, 600).
void Widget::layout(int width, int height) {
    Vec2 shift;
    switch (anchor) {
    case AnchorTopLeft:
        shift = {0.0, double(height)};
        break;
    case AnchorTopRight:
        shift = {double(width), double(height)};
        break;
    case AnchorBottomRight:
        shift = {double(width), 0.0};
        break;
    // Bottom-left, and any anchor value not listed, leave shift as it was constructed, because
    // that corner is the window origin.
    default:
        break;
    }
    position = offset + moved + shift;
}
