// The page's benchmark (?bench=1): every exhibit of the playlist drawn for a span of seconds,
// its cost per frame against an empty frame measured just before, as the desktop benchmark
// does, and the frames the browser showed each second.
#pragma once

// Starts the benchmark at the playlist's first exhibit; `spanSeconds` is each exhibit's
// measured span (the empty frames get half of it).
void startBench(double spanSeconds);
bool benchRunning();
// One browser frame of the benchmark, instead of the page's own.
void benchFrame();
