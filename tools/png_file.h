// Writing an RGB picture to a PNG file safely: the file appears whole or not at all.
#pragma once

#include <string>
#include <vector>

// rgb holds height rows of width pixels, top row first, 3 bytes a pixel. Written through
// writeFileAtomically: whole or not at all, and never in place of anything but a regular
// file. Returns an empty string on success, otherwise what went wrong.
std::string writePngFile(const std::string& path, int width, int height,
                         const std::vector<unsigned char>& rgb);
