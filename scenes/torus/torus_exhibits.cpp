// The torus, built as a function-local object: it lives until the program ends.
#include "scenes/torus/torus_exhibits.h"

#include "scenes/torus/torus_scene.h"

std::vector<Scene*> torusExhibits() {
    static TorusScene torus;
    return {&torus};
}
