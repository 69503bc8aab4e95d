// The program clock, with a switch that lets tests and snapshots drive it.
#include "core/elapsed_time.h"

#include <chrono>

namespace {
bool driven = false;
TimeMs drivenMs = 0;

// The toolkit's own elapsed-time query counts from its initialisation but answers raw
// monotonic time before it, so a reading taken while static objects are built would be off
// by the machine's uptime. A steady clock with its origin at the first reading has one
// origin throughout.
TimeMs realElapsedMs() {
    using Clock = std::chrono::steady_clock;
    static const Clock::time_point origin = Clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - origin);
    return static_cast<TimeMs>(ms.count());
}
} // namespace

TimeMs elapsedTimeMs() {
    return driven ? drivenMs : realElapsedMs();
}

void driveElapsedTime(TimeMs ms) {
    driven = true;
    drivenMs = ms;
}

void releaseElapsedTime() {
    driven = false;
}
