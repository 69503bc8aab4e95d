// One frame of a scene, as the window and the companion programs draw it.
#pragma once

class Scene;

// Clears, draws the scene and, unless told not to, its panel over it in a width x height
// window; leaves the buffers unswapped. `tile`, when given, is a column-major matrix put in
// front of both projections, so that the viewport shows one part of a larger picture.
void drawFrame(Scene& scene, int width, int height, bool withPanel,
               const double* tile = nullptr);
