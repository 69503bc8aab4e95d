// The catalogue viewer's program: its options, its window and the exhibit mode around the
// viewer's own event handlers.
#pragma once

// Runs the catalogue viewer with the command line; returns the exit status (2 for bad input)
// when it does not run until quit.
int runCatalogue(int argc, char** argv);
