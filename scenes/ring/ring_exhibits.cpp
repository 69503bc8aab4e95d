// The woven band exhibit, built as a function-local object: it lives until the program ends.
#include "scenes/ring/ring_exhibits.h"

#include "scenes/ring/woven_band_scene.h"

std::vector<Scene*> ringExhibits() {
    static WovenBandScene ring;
    return {&ring};
}
