// A binary STL read independently of the writer, and the box around it.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "support/file_contents.h"
#include "support/file_fields.h"

using Point = std::array<float, 3>;

// A binary STL read independently of the writer.
struct Stl {
    std::vector<std::array<Point, 3>> triangles;
    std::vector<Point> normals;
    bool valid = false;
};
// The binary layout is an 80-byte header, a little-endian triangle count at byte 80, then 50 bytes
// a triangle: the normal, three corners (12 bytes each) and 2 unread bytes. The file must be
// exactly 84 + 50 * count bytes long, so 2 triangles need 184 bytes. Any other length, or a short
// file, gives an Stl with no triangles and `valid` false.
inline Stl readStl(const std::string& path) {
    const std::string bytes = fileContents(path);
    Stl stl;
    if (bytes.size() < 84)
        return stl;
    const uint32_t count = u32At(bytes, 80);
    // The count is widened before multiplying, so a large count in a damaged header cannot wrap
    // the expected size.
    if (bytes.size() != 84 + size_t(count) * 50)
        return stl;
    for (size_t t = 0; t < count; ++t) {
        const size_t at = 84 + t * 50;
        stl.normals.push_back({floatAt(bytes, at), floatAt(bytes, at + 4), floatAt(bytes, at + 8)});
        std::array<Point, 3> triangle;
        for (size_t k = 0; k < 3; ++k)
            for (size_t c = 0; c < 3; ++c)
                triangle[k][c] = floatAt(bytes, at + 12 + 12 * k + 4 * c);
        stl.triangles.push_back(triangle);
    }
    stl.valid = true;
    return stl;
}

struct Box {
    // The box starts inside out, so the first point added sets both corners; a box with no points
    // keeps low above high.
    Point low{1e30f, 1e30f, 1e30f}, high{-1e30f, -1e30f, -1e30f};
    void add(const Point& p) {
        for (size_t c = 0; c < 3; ++c) {
            low[c] = std::fmin(low[c], p[c]);
            high[c] = std::fmax(high[c], p[c]);
        }
    }
};
inline Box boxOf(const Stl& stl) {
    Box box;
    for (const auto& t : stl.triangles)
        for (const Point& p : t)
            box.add(p);
    return box;
}
