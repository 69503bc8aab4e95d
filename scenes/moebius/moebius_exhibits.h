// The Moebius family's exhibits, as the roster builds them.
#pragma once

#include <vector>

class Scene;

// Builds the family's exhibits on the first call, in their fixed order, and gives them in that
// order; later calls give the same ones. The roster calls it before main.
std::vector<Scene*> moebiusExhibits();
