// Run-length encoding of an RGB picture into the label stream that the program decodes.
#pragma once

#include <vector>

// The stream for a width x height picture whose pixels (3 bytes each, rows from the bottom)
// are in `rgb`: big-endian width and height, then repeat packets for runs of 2 ... 128 equal
// pixels and literal packets of 1 ... 128 pixels, then a zero byte.
std::vector<unsigned char> encodeLabelStream(int width, int height,
                                             const std::vector<unsigned char>& rgb);
