// The portable drawing layer: the OpenGL 1.1 calls the project makes, with their GL names and C
// linkage, drawn on OpenGL ES 2 found at run time. A program links this library instead of
// the system's libGL (never both: each defines glBegin and the rest) and includes <GL/gl.h> as
// before. This header is the layer's own part: opening a context and reading what was refused.
#pragma once

#include <map>
#include <string>

namespace portable_gl {

// Opens an off-screen ES 2 context of width x height (an EGL pbuffer on the display EGL finds,
// the X display under Mesa), loads ES 2 and builds the layer's shader. On failure returns
// false and `error` is one line naming what is missing.
bool openPbuffer(int width, int height, std::string& error);
void closePbuffer();

// The calls the layer refused because it does not implement them yet, with how often each
// was made. A refused call changes nothing; in debug builds the first one also stops the
// program, so a new call in the drawing code is noticed at once.
std::map<std::string, int> refusedCalls();

} // namespace portable_gl
