// What a 3D printer's mesh checker looks at in a model, worked out from an STL read back:
// corners at the same position are one vertex (the writer sends one vertex's position the same
// way every time), and from them the edges, how many triangles share each and which way each
// runs along it, the signed volume and the bounding box.
#pragma once

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "support/stl_file.h"

struct MeshCheck {
    size_t triangles = 0;
    int openEdges = 0;       // edges of one triangle
    int overSharedEdges = 0; // edges of three triangles or more
    // Edges of two triangles or more not run as often one way as the other: two neighbours
    // that both run along an edge the same way disagree on which side is outside.
    int reversedEdges = 0;
    double volume = 0; // by the divergence theorem: positive when wound outwards
    Box box;

    bool closed() const { return openEdges == 0 && overSharedEdges == 0; }
    double longestSide() const {
        return std::max(
            {box.high[0] - box.low[0], box.high[1] - box.low[1], box.high[2] - box.low[2]});
    }
};

inline MeshCheck checkMesh(const Stl& stl) {
    MeshCheck check;
    check.triangles = stl.triangles.size();
    std::map<Point, int> vertices;
    // Per edge, lower vertex first: how often it is run from the lower vertex, and back.
    std::map<std::pair<int, int>, std::array<int, 2>> runs;
    double six = 0;
    for (const auto& t : stl.triangles) {
        int v[3];
        for (size_t k = 0; k < 3; ++k) {
            v[k] = vertices.emplace(t[k], int(vertices.size())).first->second;
            check.box.add(t[k]);
        }
        for (size_t k = 0; k < 3; ++k) {
            const int a = v[k], b = v[(k + 1) % 3];
            ++runs[{std::min(a, b), std::max(a, b)}][a < b ? 0 : 1];
        }
        const double p[3] = {t[0][0], t[0][1], t[0][2]}, q[3] = {t[1][0], t[1][1], t[1][2]},
                     r[3] = {t[2][0], t[2][1], t[2][2]};
        six += p[0] * (q[1] * r[2] - q[2] * r[1]) - p[1] * (q[0] * r[2] - q[2] * r[0]) +
               p[2] * (q[0] * r[1] - q[1] * r[0]);
    }
    check.volume = six / 6;
    for (const auto& edge : runs) {
        const int uses = edge.second[0] + edge.second[1];
        if (uses == 1)
            ++check.openEdges;
        if (uses > 2)
            ++check.overSharedEdges;
        if (uses > 1 && edge.second[0] != edge.second[1])
            ++check.reversedEdges;
    }
    return check;
}
