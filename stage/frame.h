// One frame of a scene, as the window and the companion programs draw it.
#pragma once

#include "draw/frame_context.h"

class Scene;

// Advances the scene to the clock's now, then clears, draws the scene and, unless told not
// to, its panel over it, both in `context`, in a width x height window; leaves the buffers
// unswapped. `tile`, when given, is a column-major matrix put in front of both projections,
// so that the viewport shows one part of a larger picture.
void drawFrame(Scene& scene, int width, int height, bool withPanel, const double* tile = nullptr,
               const FrameContext& context = FrameContext());
// The same frame drawn again as it stands, advancing nothing: for counting what a frame sends.
void redrawFrame(Scene& scene, int width, int height, bool withPanel,
                 const FrameContext& context = FrameContext());
