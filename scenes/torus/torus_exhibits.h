// The example family's exhibit, as the roster builds it when the family is in the list.
#pragma once

#include <vector>

class Scene;

// Builds the torus on the first call and gives it; later calls give the same one.
std::vector<Scene*> torusExhibits();
