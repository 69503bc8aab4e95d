// The web edition has no freeglut. The sources include <GL/freeglut.h> for the toolkit's names
// of keys, buttons and the stroke font only; emscripten carries freeglut's standard header with
// the same values, and the stroke font's two calls are the drawing layer's.
#pragma once
#include <GL/freeglut_std.h>
