// Assembly: the primitive kinds ES 2 lacks become triangles and lines, split as the driver's
// rasteriser splits them, and how assembled lines and outlined polygons are drawn.
#pragma once

#include <GL/gl.h>

#include "portable_gl/device.h"

#include <vector>

namespace portable_gl::front {

// Splits the primitive of `n` vertices in gl.vertices into triangles or lines (gl.indices, with
// their provoking vertices and edge flags); `esKind` is GL_TRIANGLES or GL_LINES.
void split(GLenum kind, int n, unsigned& esKind);
// Makes gl.assembled from the split, a vertex per corner.
void expand(unsigned esKind);
// Both.
void assemble(GLenum kind, int n, unsigned& esKind);

// Lines as GL draws them: 1 pixel wide by ES itself, wider as triangles.
void drawLines(const std::vector<DeviceVertex>& lines);
// gl.assembled with the faces in GL_LINE mode drawn as their polygons' edges.
void drawPolygonLines();

bool knownPrimitive(GLenum kind);

} // namespace portable_gl::front
