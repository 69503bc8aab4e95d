// Small drawings made of the calls the layer implements, drawn once through the system's GL
// and once through the layer; each starts from the same state, whatever the one before left.
#pragma once

#include <vector>

namespace probe {

// Every drawing fills a square of this many pixels at the origin of the framebuffer.
constexpr int size = 160;

struct Scene {
    const char* name;
    void (*draw)();
};

const std::vector<Scene>& scenes();

} // namespace probe
