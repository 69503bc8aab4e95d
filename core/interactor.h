// The pointer interface: what the object under the pointer is told as the mouse moves and clicks.
#pragma once

#include "core/vec.h"

// Every operation does nothing by default. Points and velocities are window pixels with the
// origin at the bottom-left and y upward; velocities are pixels per second.
class Interactor {
public:
    virtual ~Interactor() = default;
    // The pointer has come over this object.
    virtual void enter() {}
    // The pointer has moved on to another object.
    virtual void leave() {}
    // A button went down while this object was under the pointer.
    virtual void press(const Vec2& /*p*/) {}
    // The pointer moved with the button down, after this object took the press.
    virtual void drag(const Vec2& /*p*/) {}
    // The button went up, after this object took the press.
    virtual void release(const Vec2& /*p*/) {}
    // The pointer moved over this object with no button down.
    virtual void hover(const Vec2& /*p*/) {}
    // Right after release, with the pointer velocity measured over the last 100 ms.
    virtual void fling(const Vec2& /*p*/, const Vec2& /*velocity*/) {}
};
