// Small drawings made of the calls the layer implements, drawn once through the system's GL
// and once through the layer; each starts from the same state, whatever the one before left.
#pragma once

#include <vector>

namespace probe {

// Every drawing fills a square of this many pixels at the origin of the framebuffer.
constexpr int size = 160;

// How close the layer's picture of a scene must come to the driver's (docs/portable-gl.md gives
// the figures and why).
enum class Bound {
    close,     // a few levels, where lit colours are rounded apart
    wideLines, // lines wider than a pixel, made of triangles: whole pixels at segment ends
    textured,  // a texture's colour product rounded apart: one level, on more pixels
};

struct Scene {
    const char* name;
    void (*draw)();
    Bound bound = Bound::close;
};

const std::vector<Scene>& scenes();

// The state every drawing starts from: what GL gives a new context, for all that they touch;
// the viewport is the size square, the buffers cleared.
void reset();

// reset(), then the projection most drawings look through: 40 degrees, near 1, far 20.
void resetInPerspective();

// A band with a half twist as a lit quad strip, for the drawings that need both its sides.
void twistedBand(int segments);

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
