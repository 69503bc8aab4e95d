// Helpers for tests that draw in a real GL context: state reset, read-back and vertex capture.
#pragma once

#include <GL/gl.h>
#include <array>
#include <functional>
#include <vector>

#include "core/vec.h"

namespace gltest {

constexpr int windowWidth = 800;
constexpr int windowHeight = 600;

// Viewport 800 x 600, identity matrices, model-view mode selected, default colour state,
// colour and depth buffers cleared to black.
void resetState();

// The colour of a pixel of the back buffer, window pixels with y up.
std::array<int, 3> readPixel(int x, int y);

// The 16 entries of a matrix (GL_MODELVIEW_MATRIX, GL_PROJECTION_MATRIX), column-major.
std::array<double, 16> readMatrix(GLenum which);

int readInteger(GLenum which);
bool isEnabled(GLenum capability);

// One primitive as the rasteriser received it (polygons come out as triangles or polygons,
// quad strips as their quads or triangles), with the vertices given back in model
// coordinates of the modelview in force when `draw` ran.
struct CapturedPrimitive {
    GLenum kind; // GL_POLYGON_TOKEN, GL_LINE_TOKEN, GL_LINE_RESET_TOKEN or GL_POINT_TOKEN
    std::vector<Vec3> vertices;
    std::vector<Vec3> colours; // the colour each vertex was given, lit if lighting is on
};

// Runs `draw` in feedback mode under an orthographic projection that maps the cube
// [-extent, extent]^3 onto the viewport, with the model-view matrix set to identity, and
// returns what it drew. Geometry outside the cube is clipped away. Positions come back
// within about 2.5e-4 * extent of where they were drawn: the rasteriser snaps them to a
// fraction of a pixel of an 8192-pixel viewport. Bitmaps, pixel rectangles and pass-through
// markers are left out; a buffer that overflows or does not read whole fails the test.
std::vector<CapturedPrimitive> captureGeometry(const std::function<void()>& draw,
                                               double extent = 10.0);

// All vertices of the captured primitives in one list.
std::vector<Vec3> allVertices(const std::vector<CapturedPrimitive>& primitives);

} // namespace gltest
