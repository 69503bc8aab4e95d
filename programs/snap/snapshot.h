// The snapshot tool: stills, films and 3D models of any exhibit, drawn off screen.
#pragma once

class SnapshotSurface;

// The whole command line, drawn on `surface`: returns the exit status (0 done, 1 no display,
// no GL to draw with or a file that cannot be written, 2 bad input). Messages go to standard
// error, the list to standard output.
int runSnapshot(int argc, char** argv, SnapshotSurface& surface);
