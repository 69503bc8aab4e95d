// Reading fields out of the model files the writers make: little-endian numbers of the binary
// forms, and lines of the text ones.
#pragma once

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

inline uint32_t u32At(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | uint8_t(bytes[at + size_t(i)]);
    return v;
}

inline float floatAt(const std::string& bytes, size_t at) {
    const uint32_t bits = u32At(bytes, at);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

inline int linesStartingWith(const std::string& text, const std::string& start) {
    std::istringstream in(text);
    int count = 0;
    for (std::string line; std::getline(in, line);)
        count += line.compare(0, start.size(), start) == 0;
    return count;
}
