// Selection (GL_SELECT) and feedback (GL_FEEDBACK): instead of drawing, the front end hands
// each assembled primitive here, already transformed and lit, and it becomes hit records or
// feedback tokens as OpenGL 1.1 defines them, from the clipped vertices in window coordinates.
#pragma once

#include "portable_gl/clipping.h"
#include "portable_gl/device.h"

namespace portable_gl {

// Whether primitives are drawn (GL_RENDER) rather than selected or fed back.
bool rendering();

// Selects or feeds back `count` assembled vertices: lines (two each) when `lines`, else
// triangles (three each).
void selectOrFeedBack(bool lines, const DeviceVertex* vertices, int count, const ClipState& state);

} // namespace portable_gl
