// The credits badge: broken ring, flipping compass legs, angle marker and the credits text.
#include "widgets/credits_badge.h"

#include <GL/freeglut_std.h>
#include <algorithm>
#include <cmath>

#include "core/elapsed_time.h"
#include "widgets/stroke_text.h"

namespace {
const double fixedLeg = 0.415;
const double ringEnd = 6.498185307179586;
const double legLength = 61.5;
// How far the legs reach to either side as they turn: the outer tips at the fixed leg's angle.
const double legReach = 57.0;

void ringColour() {
    glColor3f(0.92941177f, 0.25490198f, 0.36078432f);
}

const char* const creditLines[2] = {"Diroraziv", "superfici matematiche in movimento"};
const double creditScale = 0.08;

// The two credit lines, right-aligned a little left of the ring and below the moving leg, so
// they stay in the window and clear of the logo; or, `above`, right-aligned with the ring's
// edge and over the legs' reach.
void drawCredits(bool above) {
    const char* const* lines = creditLines;
    const double scale = creditScale;
    glColor3d(1, 1, 1);
    for (int i = 0; i < 2; ++i) {
        const double width = strokeTextWidth(GLUT_STROKE_ROMAN, lines[i]) * scale;
        glPushMatrix();
        if (above)
            glTranslated(21 - width, 48 - 14 * i, 0);
        else
            glTranslated(-30 - width, -6 - 14 * i, 0);
        glScaled(scale, scale, scale);
        drawStrokeText(GLUT_STROKE_ROMAN, lines[i]);
        glPopMatrix();
    }
}
} // namespace

bool CreditsBadge::contains(const Vec2& p) const {
    const Vec2 d = p - position;
    return d.x * d.x + d.y * d.y < 900.0;
}

Rect CreditsBadge::reach() const {
    // The legs reach legLength from the centre above it and to either side as they flip; the
    // ring reaches 21 all round.
    Rect r = {position.x - legReach, position.y - 21, position.x + legReach,
              position.y + legLength};
    double widest = 0;
    for (const char* line : creditLines)
        widest = std::max(widest, strokeTextWidth(GLUT_STROKE_ROMAN, line) * creditScale);
    // The letters' height over their baseline and below it, with the lowest line's.
    const double rise = 119.05 * creditScale, descent = 33.33 * creditScale;
    if (captionAbove) {
        r.left = std::min(r.left, position.x + 21 - widest);
        r.top = std::max(r.top, position.y + 48 + rise);
    } else {
        r.left = std::min(r.left, position.x - 30 - widest);
        r.bottom = std::min(r.bottom, position.y - 6 - 14 - descent);
    }
    return r;
}

void CreditsBadge::leave() {
    hovered = false;
    pinned = false;
}

void CreditsBadge::press(const Vec2&) {
    if (!opensOnPress)
        return;
    // A second press on an open badge closes it.
    if (pinned) {
        pinned = false;
        hovered = false;
        return;
    }
    pinned = true;
    hovered = true;
    pinnedSinceMs = elapsedTimeMs();
}

void CreditsBadge::reset() {
    pinned = false;
    pinnedSinceMs = 0;
    hovered = false;
    lastFrameTime = 0;
    openness = 0.0;
}

void CreditsBadge::advance() {
    const TimeMs now = elapsedTimeMs();
    const double dt = double(now - lastFrameTime);
    lastFrameTime = now;
    if (pinned && now - pinnedSinceMs >= closeAfterMs) {
        pinned = false;
        hovered = false;
    }
    if (hovered) {
        openness += dt * 0.002;
        if (openness > 1)
            openness = 1;
    } else {
        openness -= dt * 0.005;
        if (openness < 0)
            openness = 0;
    }
}

void CreditsBadge::draw() {
    glPushMatrix();
    glTranslated(position.x, position.y, 0);
    if (openness == 1.0)
        drawCredits(captionAbove);

    const double a = (1 - openness) * 1.151 + openness * 2.726592653589793;
    ringColour();
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i < 100; ++i) {
        const double theta = a + 0.1 + i * (ringEnd - a) * 0.010101010101010102;
        glVertex2d(18 * std::cos(theta), 18 * std::sin(theta));
        glVertex2d(21 * std::cos(theta), 21 * std::sin(theta));
    }
    glEnd();

    const double h = (a - fixedLeg) / 2;
    const double m = fixedLeg + h;
    const double w = 3 / std::sin(h);
    const Vec2 q = {w * std::cos(m), w * std::sin(m)};
    const Vec2 p1 = {legLength * std::cos(fixedLeg), legLength * std::sin(fixedLeg)};
    const Vec2 p1b = p1 + Vec2{-3 * std::sin(fixedLeg), 3 * std::cos(fixedLeg)};
    const Vec2 p2 = {legLength * std::cos(a), legLength * std::sin(a)};
    const Vec2 p2b = p2 + Vec2{3 * std::sin(a), -3 * std::cos(a)};

    glPushMatrix();
    glRotated(openness * 180, std::cos(m), std::sin(m), 0);
    glColor3f(0.0f, 0.5568628f, 0.6627451f);
    for (const Vec2* leg : {&p1, &p2}) {
        const Vec2& outer = *leg;
        const Vec2& inner = leg == &p1 ? p1b : p2b;
        glBegin(GL_POLYGON);
        glVertex2d(0, 0);
        glVertex2d(outer.x, outer.y);
        glVertex2d(inner.x, inner.y);
        glVertex2d(q.x, q.y);
        glEnd();
    }
    glTranslated(q.x, q.y, 0);
    ringColour();
    glBegin(GL_TRIANGLE_FAN);
    glVertex2d(0, 0);
    for (int j = 0; j <= 9; ++j) {
        const double phi = (j * a + (9 - j) * fixedLeg) * 0.1111111111111111;
        glVertex2d(33 * std::cos(phi), 33 * std::sin(phi));
    }
    glEnd();
    glPopMatrix();
    glPopMatrix();
}
