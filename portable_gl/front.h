// What the GL 1.1 front end (gl11.cpp) tells the rest of the layer: the EGL helper about a
// new context, and the entry points defined beside it about lists and errors.
#pragma once

#include <functional>

namespace portable_gl {

// The viewport a new drawable starts with, as GL gives a new window its size.
void frontInitialViewport(int width, int height);

// Records `call` into the display list being built, if any; true when the list is compiled
// only, so that the call must not also run now.
bool compiledOnly(const std::function<void()>& call);

bool insideBeginEnd();

// Sets GL's error flag unless it holds an earlier error.
void frontError(unsigned error);

} // namespace portable_gl
