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

// The state every drawing starts from: what GL gives a new context, for all that they touch;
// the viewport is the size square, the buffers cleared.
void reset();

// Sequences of matrix calls, compared by what GL reports afterwards rather than by pixels.
struct MatrixCase {
    const char* name;
    void (*set)();
};

const std::vector<MatrixCase>& matrixCases();

// The model-view and projection matrices (glGetDoublev), then the viewport (glGetIntegerv).
std::vector<double> readMatrices();

} // namespace probe
