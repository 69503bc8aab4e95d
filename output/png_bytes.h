// A PNG file's bytes from an RGB or RGBA picture, made without any library.
#pragma once

#include <string>
#include <vector>

// `pixels` as for writePngFile: height rows of width pixels, top row first, `channels` (3 or 4)
// bytes a pixel. The image data is deflated with its fixed code (stored, where that would not
// be smaller), which every PNG reader accepts: for the web edition, which has no libpng. Empty
// when there is no picture.
std::string pngBytes(int width, int height, const std::vector<unsigned char>& pixels,
                     int channels = 3);
