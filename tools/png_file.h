// Writing files safely (a temporary file renamed into place), and PNG pictures through it.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// Writes a file whole or not at all: `writeContent` fills a temporary file beside `path`, which
// is flushed to disk and renamed over `path` when complete, and removed otherwise.
// writeContent returns an empty string, or what went wrong. Returns an empty string on
// success, otherwise "cannot write PATH: reason".
std::string writeFileReplacing(const std::string& path,
                               const std::function<std::string(FILE*)>& writeContent);

// `pixels` holds height rows of width pixels, top row first, `channels` bytes a pixel: 3 for
// RGB, 4 for RGB with alpha. Written through writeFileReplacing. Returns an empty string on
// success, otherwise what went wrong.
std::string writePngFile(const std::string& path, int width, int height,
                         const std::vector<unsigned char>& pixels, int channels = 3);
