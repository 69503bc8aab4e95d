// RGB images for tests: read and write PNG files, and look at pixels.
#pragma once

#include <array>
#include <string>
#include <vector>

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb; // rows from the top, 3 bytes a pixel

    // The pixel at (x, y) in window pixels with y up, as the program lays things out.
    std::array<int, 3> at(int x, int yUp) const;
    bool empty() const { return width == 0 || height == 0; }
};

// Reads an 8-bit RGB or RGBA PNG; an empty image when the file is not one.
RgbImage readPng(const std::string& path);
// Writes an RGB PNG; false when the file cannot be written.
bool writePng(const std::string& path, const RgbImage& image);

// Whether two colours differ by at most `tolerance` in every channel.
bool near(const std::array<int, 3>& a, const std::array<int, 3>& b, int tolerance);
