// The one clock every animation reads: milliseconds since the program first asked for the time.
#pragma once

#include <cstdint>

// A clock reading or a difference of two. Sixty-four bits, so an exhibit left running for
// months never wraps: a 32-bit count would overflow after 24.8 days.
using TimeMs = std::int64_t;

// Milliseconds elapsed on the program's clock. The origin is the first call, whether that
// happens during static construction or after the toolkit has started, so readings taken
// before and after the window opens are on the same scale.
TimeMs elapsedTimeMs();

// Makes elapsedTimeMs() return `ms` until released; for tests and reproducible snapshots.
void driveElapsedTime(TimeMs ms);

// Returns elapsedTimeMs() to the real clock.
void releaseElapsedTime();
