// What the EGL helper tells the GL 1.1 front end about a new context.
#pragma once

namespace portable_gl {

// The viewport a new drawable starts with, as GL gives a new window its size.
void frontInitialViewport(int width, int height);

} // namespace portable_gl
