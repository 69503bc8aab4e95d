// The rotation control of the 3D view: drag to turn, release while moving to leave it spinning.
#pragma once

#include <vector>

#include "core/elapsed_time.h"
#include "core/interactor.h"
#include "core/vec.h"

class Trackball : public Interactor {
public:
    // Column-major 4x4 as OpenGL takes it; only the upper-left 3x3 ever changes.
    float rotation[16];
    Vec2 spinVelocity;           // pixels per ms at the last release, used as degrees per ms
    Vec2 lastPos;                // pointer at the previous press or drag
    TimeMs lastFrameTime;        // clock reading of the previous advance, -1 before the first
    std::vector<TimeMs> samples; // (x, y, time ms) triples since the last press
    float startRotation[16];     // the rotation reset returns to

    Trackball();
    // Starts turned by `yDegrees` about the y axis, then by `xDegrees` about the x axis.
    Trackball(double yDegrees, double xDegrees);

    // Turns the model in eye space: dx degrees about the vertical axis, then -dy about the
    // horizontal one, both applied on the left of the accumulated rotation.
    void rotateBy(double dx, double dy);
    // Turns the model right-handedly about an eye-space axis (need not be unit, not zero).
    void rotateAbout(const Vec3& axis, double degrees);
    // Multiplies the rotation into the current matrix; moves nothing, so it may be called
    // any number of times between two frames.
    void apply() const;
    // Call once per frame before drawing it: measures the spin's turn over the time since the
    // previous call. The turn shows from the next frame on (this frame shows the one the
    // previous call measured), and turning the model any other way first adds it in, so the
    // turns come in the order they were measured.
    void advance();
    // Stops a spin where the next frame would have shown it.
    void stop();
    // Whether it spins by itself.
    bool spinning() const { return spinVelocity.x != 0.0 || spinVelocity.y != 0.0 || turnPending; }
    // Frames start again after a rest: the next spin step counts from now.
    void resume();
    // Makes the present rotation the one reset returns to; the constructors call it, and so
    // does whoever turns a shared trackball into its starting view.
    void keepAsStart();
    // Back to the start rotation, still, with no drag in progress.
    void reset();

    void press(const Vec2& p) override;
    void drag(const Vec2& p) override;
    void release(const Vec2& p) override;

private:
    // The spin's turn measured by the last advance and not yet made (degrees about the
    // vertical and the horizontal axis).
    Vec2 pendingTurn;
    bool turnPending = false;

    // Makes the pending turn, if any.
    void settle();
    // rotateBy's arithmetic, without settling first.
    void turn(double dx, double dy);
    void record(const Vec2& p);
    // Removes the rounding a float matrix gathers over many small turns, so that an endless
    // spin stays a rotation.
    void orthonormalise();
};

// The process-wide trackballs shared by several scenes.
extern Trackball kleinTrackball;
extern Trackball moebiusTrackball;
extern Trackball polyhedraTrackball;
