// The process-wide objects the library refers to, for test programs that build their own scenes.
#include "app/process_objects.h"

Trackball kleinTrackball;
std::vector<PointerSample> dragHistory;
Trackball moebiusTrackball(0, 20);
Trackball polyhedraTrackball(10, 20);
