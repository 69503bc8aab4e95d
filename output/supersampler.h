// Turning pixels read back from GL into the final picture: averaging supersampled blocks,
// deriving transparency from a black and a white background, and placing tiles.
#pragma once

#include "output/picture.h"

// Averages each n x n block of an RGB picture read back from GL (rows from the bottom, 3
// bytes a pixel, width and height multiples of n) into one pixel, rounding to the nearest
// level; the result has rows from the top. A flat region stays exactly as it was.
Picture averageBlocks(const unsigned char* bottomUpRgb, int width, int height, int n);

// The same drawing on black and on white gives, at each pixel, its coverage (alpha) and its
// own colour: a pixel letting a fraction t of the background through reads c(1-t) on black
// and c(1-t) + 255t on white. Both are RGB of one size; the result is RGB with alpha,
// alpha 255 where the two agree and 0 where they read black and white.
Picture matteFromBackgrounds(const Picture& onBlack, const Picture& onWhite);

// Copies `part` into `whole` with its top-left corner at (x, yFromTop); both have the same
// number of channels and the part lies inside the whole.
void placePicture(const Picture& part, Picture& whole, int x, int yFromTop);
