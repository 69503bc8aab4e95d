// Writing an RGB or RGBA picture to a PNG file, whole or not at all.
#pragma once

#include <string>
#include <vector>

// `pixels` holds height rows of width pixels, top row first, `channels` bytes a pixel: 3 for
// RGB, 4 for RGB with alpha. Written through writeFileAtomically: whole or not at all, and
// never in place of anything but a regular file. Returns an empty string on success,
// otherwise what went wrong.
std::string writePngFile(const std::string& path, int width, int height,
                         const std::vector<unsigned char>& pixels, int channels = 3);
