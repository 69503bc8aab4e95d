// Trackball rotation, spin and its own release-speed measurement.
#include "draw/trackball.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>

#include "core/elapsed_time.h"

namespace {
// A release measures its speed only over the drag samples taken within this many milliseconds
// before it, so a pointer that stopped before letting go leaves no spin.
const TimeMs spinWindowMs = 200;
const double degreesToRadians = 0.017453292519943295;

// Reads entries 4c to 4c+2 of the column-major matrix, the upper three of column c; for example,
// column 1 is m[4], m[5] and m[6].
Vec3 column(const float* m, int c) {
    return {m[4 * c], m[4 * c + 1], m[4 * c + 2]};
}

// Writes back only the upper three entries of the column, narrowed to float, so the fourth row and
// column keep the identity values the constructor set.
void setColumn(float* m, int c, const Vec3& v) {
    m[4 * c] = float(v.x);
    m[4 * c + 1] = float(v.y);
    m[4 * c + 2] = float(v.z);
}

} // namespace

// The identity, kept as the start so that reset returns to it; lastFrameTime of -1 makes the first
// advance only start the clock.
Trackball::Trackball() : rotation{}, lastFrameTime(-1), startRotation{} {
    rotation[0] = rotation[5] = rotation[10] = rotation[15] = 1.0f;
    keepAsStart();
}

// Each rotateAbout multiplies on the left, so the x turn is made about the eye's x axis after the
// y turn.
Trackball::Trackball(double yDegrees, double xDegrees) : Trackball() {
    rotateAbout({0, 1, 0}, yDegrees);
    rotateAbout({1, 0, 0}, xDegrees);
    keepAsStart();
}

void Trackball::keepAsStart() {
    // Settles first, so that a spin turn already measured becomes part of the start rather than
    // being made after it.
    settle();
    std::copy(rotation, rotation + 16, startRotation);
}

void Trackball::reset() {
    std::copy(startRotation, startRotation + 16, rotation);
    spinVelocity = {};
    lastPos = {};
    lastFrameTime = -1;
    // Swapping with an empty vector gives the storage back, which clear would keep.
    std::vector<TimeMs>().swap(samples);
    // The pending turn is dropped, not made, so the reset rotation is exactly the start.
    pendingTurn = {};
    turnPending = false;
}

void Trackball::rotateBy(double dx, double dy) {
    // Makes the turn the last advance measured before this one, so the turns stay in the order
    // they were measured.
    settle();
    turn(dx, dy);
}

void Trackball::turn(double dx, double dy) {
    // A non-finite turn would make the matrix NaN for good: it turns nothing.
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return;
    // Whole turns are dropped first (exactly, by fmod) so that a turn too large for a float
    // still turns by what it means.
    dx = std::fmod(dx, 360.0);
    dy = std::fmod(dy, 360.0);
    // Ry(dx) * Rx(-dy) * rotation, computed here rather than on the GL matrix stack so that
    // the trackball works with any matrix mode and without a context.
    const double a = float(dx) * degreesToRadians;
    const double b = -float(dy) * degreesToRadians;
    // Each of the first three columns is turned about x by b and then about y by a, which is the
    // product Ry(a) * Rx(b) multiplied on the left.
    const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
    for (int c = 0; c < 3; ++c) {
        const Vec3 v = column(rotation, c);
        // Rotation about x: y and z mix, x stays.
        const Vec3 afterX = {v.x, cb * v.y - sb * v.z, sb * v.y + cb * v.z};
        // Rotation about y: x and z mix, y stays.
        const Vec3 afterY = {ca * afterX.x + sa * afterX.z, afterX.y,
                             -sa * afterX.x + ca * afterX.z};
        setColumn(rotation, c, afterY);
    }
    orthonormalise();
}

void Trackball::rotateAbout(const Vec3& axis, double degrees) {
    const double axisLength = length(axis);
    // Settles even when the turn is then refused, so a rejected call still shows the measured spin
    // step.
    settle();
    if (!std::isfinite(degrees) || !std::isfinite(axisLength) || !(axisLength > 0.0))
        return;
    degrees = std::fmod(degrees, 360.0);
    const Vec3 n = normalised(axis);
    Vec3 e;
    // Picks the unit axis nearest to perpendicular to n, so removing its n part leaves a vector
    // long enough to normalise; for n = (0, 0, 1) both tests fail and e = (0, 1, 0).
    if (std::fabs(n.x) < std::fabs(n.y))
        e = std::fabs(n.x) < std::fabs(n.z) ? Vec3{1, 0, 0} : Vec3{0, 0, 1};
    else
        e = std::fabs(n.z) <= std::fabs(n.y) ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    // u and w span the plane perpendicular to n, and u × w = n, so turning from u towards w is
    // right-handed about n.
    const Vec3 u = normalised(e - dot(e, n) * n);
    const Vec3 w = cross(n, u);
    const double theta = degrees * degreesToRadians;
    const double c = std::cos(theta), s = std::sin(theta);
    for (int k = 0; k < 3; ++k)
        setColumn(rotation, k, rotateInPlane(column(rotation, k), u, w, c, s));
    orthonormalise();
}

void Trackball::orthonormalise() {
    // Gram-Schmidt: x is normalised, y loses its x part, and z is rebuilt as x × y, so the drift
    // of column 2 is discarded and the frame stays right-handed.
    const Vec3 x = normalised(column(rotation, 0));
    const Vec3 y = normalised(column(rotation, 1) - dot(x, column(rotation, 1)) * x);
    setColumn(rotation, 0, x);
    setColumn(rotation, 1, y);
    setColumn(rotation, 2, cross(x, y));
}

void Trackball::apply() const {
    glMultMatrixf(rotation);
}

void Trackball::settle() {
    if (!turnPending)
        return;
    // The flag is cleared before turning, so the measured turn is made exactly once.
    turnPending = false;
    turn(pendingTurn.x, pendingTurn.y);
}

void Trackball::advance() {
    settle();
    const TimeMs now = elapsedTimeMs();
    if (lastFrameTime < 0) {
        lastFrameTime = now;
        return;
    }
    // The velocity is in pixels per ms, used as degrees per ms: 0.1 over 16 ms gives a pending
    // turn of 1.6 degrees, made at the next settle.
    const double dt = double(now - lastFrameTime);
    lastFrameTime = now;
    if (!std::isfinite(spinVelocity.x) || !std::isfinite(spinVelocity.y))
        spinVelocity = {0, 0};
    if (spinVelocity.x != 0.0 || spinVelocity.y != 0.0) {
        pendingTurn = {spinVelocity.x * dt, spinVelocity.y * dt};
        turnPending = true;
    }
}

void Trackball::stop() {
    settle();
    spinVelocity = {0.0, 0.0};
}

void Trackball::resume() {
    if (lastFrameTime >= 0)
        lastFrameTime = elapsedTimeMs();
}

void Trackball::record(const Vec2& p) {
    // Positions are truncated to int and stored flat beside the time, as x, y, time.
    samples.push_back(int(p.x));
    samples.push_back(int(p.y));
    samples.push_back(elapsedTimeMs());
}

void Trackball::press(const Vec2& p) {
    spinVelocity = {0, 0};
    // Clears the spin but not a pending turn; the next drag settles that turn before its own.
    lastPos = p;
    std::vector<TimeMs>().swap(samples);
    record(p);
}

void Trackball::drag(const Vec2& p) {
    const Vec2 d = p - lastPos;
    lastPos = p;
    // The pointer's motion in pixels is turned as the same number of degrees.
    rotateBy(d.x, d.y);
    record(p);
}

void Trackball::release(const Vec2& p) {
    const int x = int(p.x), y = int(p.y);
    const TimeMs now = elapsedTimeMs();
    TimeMs refX = x, refY = y, refTime = now;
    // Walks back from the newest sample, keeping the oldest one still inside the window; for
    // samples x = 10 at 1000 and x = 30 at 1100, a release at 1250 with x = 50 stops at 1000, and
    // the velocity is (50 - 30) / 150 = 0.133 px/ms.
    for (size_t i = samples.size(); i >= 3; i -= 3) {
        const TimeMs time = samples[i - 1];
        if (now - time >= spinWindowMs)
            break;
        refX = samples[i - 3];
        refY = samples[i - 2];
        refTime = time;
    }
    const TimeMs dt = now - refTime;
    // No sample in the window, or one from the same millisecond: the velocity stays as press left
    // it, zero.
    if (dt <= 0)
        return;
    spinVelocity = {double(x - refX) / double(dt), double(y - refY) / double(dt)};
}
