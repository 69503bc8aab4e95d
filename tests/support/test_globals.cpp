// The trackballs the exhibits share, for test programs that build their own scenes instead of
// the program's roster.
#include "draw/trackball.h"

Trackball kleinTrackball;
Trackball moebiusTrackball(0, 20);
Trackball polyhedraTrackball(10, 20);
