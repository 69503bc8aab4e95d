// The benchmark: timing, counting and memory figures per exhibit, and their table and JSON.
#pragma once

// The whole command line: returns the exit status (0 done, 1 no display, 2 bad input).
int runBench(int argc, char** argv);
