// The one clock every animation reads: milliseconds since the program first asked for the time.
#pragma once

// Milliseconds elapsed on the program's clock. The origin is the first call, whether that
// happens during static construction or after the toolkit has started, so readings taken
// before and after the window opens are on the same scale.
int elapsedTimeMs();

// Makes elapsedTimeMs() return `ms` until released; for tests and reproducible snapshots.
void driveElapsedTime(int ms);

// Returns elapsedTimeMs() to the real clock.
void releaseElapsedTime();
