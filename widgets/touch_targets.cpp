// Touch targets: rectangles grown to a finger's size and moved apart.
#include "widgets/touch_targets.h"

#include <algorithm>
#include <cmath>

namespace {
// Less than this is a shared edge or rounding, not an overlap.
const double tolerance = 1e-6;

// How far `r` must move along x (and y) to leave `other`, signed away from it.
double pushX(const Rect& r, const Rect& other) {
    const double centre = (r.left + r.right) / 2, otherCentre = (other.left + other.right) / 2;
    return centre < otherCentre ? other.left - r.right : other.right - r.left;
}
double pushY(const Rect& r, const Rect& other) {
    const double centre = (r.bottom + r.top) / 2, otherCentre = (other.bottom + other.top) / 2;
    return centre < otherCentre ? other.bottom - r.top : other.top - r.bottom;
}

void moveBy(Rect& r, double dx, double dy) {
    r.left += dx;
    r.right += dx;
    r.bottom += dy;
    r.top += dy;
}

// Moves `r` the least into the window, a target larger than the window staying at its corner.
void keepInWindow(Rect& r, double width, double height) {
    if (r.right > width)
        moveBy(r, width - r.right, 0);
    if (r.left < 0)
        moveBy(r, -r.left, 0);
    if (r.top > height)
        moveBy(r, 0, height - r.top);
    if (r.bottom < 0)
        moveBy(r, 0, -r.bottom);
}
} // namespace

bool rectEmpty(const Rect& r) {
    return !(r.right > r.left && r.top > r.bottom);
}

bool rectsOverlap(const Rect& a, const Rect& b) {
    return !rectEmpty(a) && !rectEmpty(b) && a.left < b.right - tolerance &&
           b.left < a.right - tolerance && a.bottom < b.top - tolerance &&
           b.bottom < a.top - tolerance;
}

bool rectInside(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left - tolerance && inner.right <= outer.right + tolerance &&
           inner.bottom >= outer.bottom - tolerance && inner.top <= outer.top + tolerance;
}

Rect rectUnion(const Rect& a, const Rect& b) {
    if (rectEmpty(a))
        return b;
    if (rectEmpty(b))
        return a;
    return {std::min(a.left, b.left), std::min(a.bottom, b.bottom), std::max(a.right, b.right),
            std::max(a.top, b.top)};
}

bool rectContains(const Rect& r, const Vec2& p) {
    return r.left <= p.x && p.x < r.right && r.bottom <= p.y && p.y < r.top;
}

Rect grownTo(const Rect& drawn, double side) {
    Rect r = drawn;
    const double growX = std::max(0.0, side - (r.right - r.left)) / 2;
    const double growY = std::max(0.0, side - (r.top - r.bottom)) / 2;
    return {r.left - growX, r.bottom - growY, r.right + growX, r.top + growY};
}

bool spreadTargets(std::vector<Rect>& targets, const std::vector<Rect>& fixed, double width,
                   double height) {
    // Enough rounds for a row of a dozen targets to settle; a layout that needs more has
    // too little room and is refused by the caller.
    for (int round = 0; round < 400; ++round) {
        bool moved = false;
        for (size_t i = 0; i < targets.size(); ++i) {
            for (size_t j = i + 1; j < targets.size(); ++j) {
                Rect& a = targets[i];
                Rect& b = targets[j];
                if (!rectsOverlap(a, b))
                    continue;
                const double dx = pushX(a, b), dy = pushY(a, b);
                if (std::fabs(dx) <= std::fabs(dy)) {
                    moveBy(a, dx / 2, 0);
                    moveBy(b, -dx / 2, 0);
                } else {
                    moveBy(a, 0, dy / 2);
                    moveBy(b, 0, -dy / 2);
                }
                moved = true;
            }
            for (const Rect& obstacle : fixed) {
                Rect& a = targets[i];
                if (!rectsOverlap(a, obstacle))
                    continue;
                const double dx = pushX(a, obstacle), dy = pushY(a, obstacle);
                if (std::fabs(dx) <= std::fabs(dy))
                    moveBy(a, dx, 0);
                else
                    moveBy(a, 0, dy);
                moved = true;
            }
            keepInWindow(targets[i], width, height);
        }
        if (!moved)
            break;
    }
    for (size_t i = 0; i < targets.size(); ++i) {
        if (!rectInside(targets[i], {0, 0, width, height}))
            return false;
        for (size_t j = i + 1; j < targets.size(); ++j)
            if (rectsOverlap(targets[i], targets[j]))
                return false;
        for (const Rect& obstacle : fixed)
            if (rectsOverlap(targets[i], obstacle))
                return false;
    }
    return true;
}
