// Writing an RGB picture to a PNG file safely: the file appears whole or not at all.
#pragma once

#include <string>
#include <vector>

// rgb holds height rows of width pixels, top row first, 3 bytes a pixel. The picture is
// written to a temporary file beside `path` and renamed over it when complete. Returns an
// empty string on success, otherwise what went wrong.
std::string writePngFile(const std::string& path, int width, int height,
                         const std::vector<unsigned char>& rgb);
