// The woven band family's exhibit, as the roster builds it.
#pragma once

#include <vector>

class Scene;

// Builds the family's exhibit on the first call and gives it; later calls give the same one.
// The roster calls it before main.
std::vector<Scene*> ringExhibits();
