// What the GL 1.1 front end (the entry points that share front_state.h) tells the rest of the
// layer: the EGL and web helpers about a new context, and the entry points defined elsewhere
// (selection and feedback) about glBegin/glEnd and errors. Calls are offered to display lists
// through display_lists.h.
#pragma once

namespace portable_gl {

// The viewport a new drawable starts with, as GL gives a new window its size.
void frontInitialViewport(int width, int height);

bool insideBeginEnd();

// Sets GL's error flag unless it holds an earlier error.
void frontError(unsigned error);

} // namespace portable_gl
