// A picture in memory: rows from the top, 3 bytes a pixel (RGB) or 4 (RGB and alpha).
#pragma once

#include <cstddef>
#include <vector>

struct Picture {
    int width = 0;
    int height = 0;
    int channels = 3;
    std::vector<unsigned char> pixels;

    Picture() = default;
    Picture(int w, int h, int c)
        : width(w), height(h), channels(c),
          pixels(std::size_t(w) * std::size_t(h) * std::size_t(c)) {}
    unsigned char* at(int x, int yFromTop) {
        return &pixels[(std::size_t(yFromTop) * std::size_t(width) + std::size_t(x)) *
                       std::size_t(channels)];
    }
    const unsigned char* at(int x, int yFromTop) const {
        return &pixels[(std::size_t(yFromTop) * std::size_t(width) + std::size_t(x)) *
                       std::size_t(channels)];
    }
};
