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
    // Draws lines wider than a pixel, which the layer makes of triangles: a few whole pixels
    // at the ends of segments may differ (docs/portable-gl.md gives the bound and why).
    bool wideLines = false;
};

const std::vector<Scene>& scenes();

// Sequences of matrix calls, compared by what GL reports afterwards rather than by pixels.
struct MatrixCase {
    const char* name;
    void (*set)();
};

const std::vector<MatrixCase>& matrixCases();

// The model-view and projection matrices (glGetDoublev), then the viewport (glGetIntegerv).
std::vector<double> readMatrices();

// For every byte: what glutStrokeWidth returns for it in the Roman font, and how far
// glutStrokeCharacter moves the model-view along x, drawn at once and from a display list.
std::vector<double> strokeMeasures();

} // namespace probe
