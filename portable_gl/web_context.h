// The layer on a web page: a WebGL 1 context (OpenGL ES 2's semantics) on a canvas.
#pragma once

#include <string>

namespace portable_gl {

// Makes a WebGL 1 context with a depth buffer on the canvas that `selector` names ("#canvas"),
// makes it current, loads its entry points and builds the layer's shader. The context keeps
// what was drawn until the next frame, so the page can read it back at any time. On failure
// returns false and `error` is one line naming what is missing.
bool openCanvas(const char* selector, int width, int height, std::string& error);

} // namespace portable_gl
