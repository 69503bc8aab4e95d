// The dial's drawing, swept-angle dragging and fling spin.
#include "widgets/dial.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <cmath>

#include "core/elapsed_time.h"
#include "widgets/ui_palette.h"

namespace {
// Every scene reads the angle with a period dividing two turns (or, for a twist, with no
// visible meaning beyond some thousands of turns), so an angle past this bound can drop
// whole pairs of turns without changing any picture that an angle below it could show.
const double twoTurns = 12.566370614359172;
const double largestAngle = twoTurns * 1024.0;
} // namespace

void Dial::setAngle(double radians) {
    if (!std::isfinite(radians))
        return;
    turnPending_ = false;
    angle = radians;
    reduceAngle();
}

void Dial::reduceAngle() {
    if (!std::isfinite(angle))
        angle = 0.0;
    else if (std::fabs(angle) > largestAngle)
        angle = std::fmod(angle, twoTurns);
}

void Dial::adjust(double radians) {
    if (!std::isfinite(radians))
        return;
    stopSpin();
    setAngle(radians);
}

double Dial::lowest() const {
    return -HUGE_VAL;
}

double Dial::highest() const {
    return HUGE_VAL;
}

bool Dial::contains(const Vec2& p) const {
    const Vec2 d = p - position;
    return d.x * d.x + d.y * d.y < 400.0;
}

void Dial::drawWith(const FrameContext& context) {
    glPushMatrix();
    glTranslated(position.x, position.y, 0);
    GLUquadric* quadric = context.referencePath ? gluNewQuadric() : nullptr;
    const UiPalette& palette = uiPalette(context.highContrast);
    setColour(palette.dialRing);
    if (quadric)
        gluDisk(quadric, 10, 20, 40, 20);
    else
        ring_.draw();
    glPushMatrix();
    glRotated(angle * 57.29577951308232, 0, 0, 1);
    glTranslated(15, 0, 0);
    setColour(pressed   ? palette.dialKnobPressed
              : hovered ? palette.dialKnobHovered
                        : palette.dialKnob);
    if (quadric)
        gluDisk(quadric, 0, 5, 40, 20);
    else
        knob_.draw();
    glPopMatrix();
    if (quadric)
        gluDeleteQuadric(quadric);
    glPopMatrix();
}

void Dial::settle() {
    if (!turnPending_)
        return;
    turnPending_ = false;
    angle += pendingTurn_;
    reduceAngle();
}

void Dial::advance() {
    settle();
    if (!std::isfinite(spinRate))
        spinRate = 0.0;
    if (spinRate != 0.0) {
        const TimeMs now = elapsedTimeMs();
        pendingTurn_ = double(now - lastFrameTime) * spinRate * 0.001;
        turnPending_ = true;
        lastFrameTime = now;
    }
}

void Dial::resume() {
    lastFrameTime = elapsedTimeMs();
}

void Dial::press(const Vec2& p) {
    lastPointer = p;
    stopSpin();
    pressed = true;
}

void Dial::drag(const Vec2& p) {
    settle();
    const Vec2 l = lastPointer - position;
    const Vec2 n = p - position;
    lastPointer = p;
    const double g = std::sqrt((l.x * l.x + l.y * l.y) * (n.x * n.x + n.y * n.y));
    if (g > 0 && std::isfinite(g)) {
        angle += (l.x * n.y - l.y * n.x) / g;
        reduceAngle();
    }
}

void Dial::release(const Vec2&) {
    pressed = false;
}

void Dial::reset() {
    angle = startAngle;
    lastPointer = {};
    pressed = false;
    hovered = false;
    spinRate = 0.0;
    lastFrameTime = 0;
    turnPending_ = false;
}

void Dial::fling(const Vec2& p, const Vec2& v) {
    // A non-finite speed has no direction or size to spin by.
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(p.x) || !std::isfinite(p.y) ||
        v.x * v.x + v.y * v.y < 0.01)
        return;
    const Vec2 a = p - position;
    const double length = std::sqrt(a.x * a.x + a.y * a.y);
    // Released exactly at the centre, the motion has no direction around it: stay still.
    if (!(length > 0.0))
        return;
    const Vec2 r = a + v * 0.001;
    const Vec2 u = (1.0 / length) * a;
    spinRate = 1000.0 * std::atan2(u.x * r.y - u.y * r.x, u.x * r.x + u.y * r.y);
    if (std::fabs(spinRate) < 0.01)
        spinRate = 0.0;
    lastFrameTime = elapsedTimeMs();
}
