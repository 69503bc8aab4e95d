// Writing files safely, the file appearing whole or not at all; and RGB pictures as PNG.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// Writes a file through `write`, which fills the open stream and returns an empty string or
// what went wrong. The content goes to a temporary file beside `path`, renamed over it only
// when complete. Returns an empty string on success, otherwise what went wrong.
std::string writeFileWhole(const std::string& path,
                           const std::function<std::string(FILE*)>& write);

// rgb holds height rows of width pixels, top row first, 3 bytes a pixel. Written as by
// writeFileWhole.
std::string writePngFile(const std::string& path, int width, int height,
                         const std::vector<unsigned char>& rgb);
