// Merging, winding, normals and measures of a captured triangle mesh.
#include "core/model_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <unordered_map>

namespace {

// An open piece's winding is judged from this many of its triangles at most, and counts
// only when its mean is this far from a sheet's 0 towards a solid's 1/2.
const size_t windingSamples = 256;
const double clearWinding = 0.1;

struct Cell {
    int64_t x, y, z;
    bool operator==(const Cell& o) const { return x == o.x && y == o.y && z == o.z; }
};
struct CellHash {
    size_t operator()(const Cell& c) const {
        return size_t(c.x * 73856093) ^ size_t(c.y * 19349663) ^ size_t(c.z * 83492791);
    }
};

bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Finds or adds the vertex within the tolerance of p, looking through the 27 cells around
// p's own so that points on either side of a cell wall still meet.
class VertexMerger {
public:
    VertexMerger(double tolerance, std::vector<Vec3>& vertices)
        : tolerance_(tolerance), vertices_(vertices) {}

    int indexOf(const Vec3& p) {
        const Cell home = cellOf(p);
        int found = -1;
        for (int64_t dx = -1; dx <= 1; ++dx)
            for (int64_t dy = -1; dy <= 1; ++dy)
                for (int64_t dz = -1; dz <= 1; ++dz) {
                    auto at = cells_.find({home.x + dx, home.y + dy, home.z + dz});
                    if (at == cells_.end())
                        continue;
                    for (int i : at->second) {
                        const Vec3& q = vertices_[size_t(i)];
                        if (std::fabs(q.x - p.x) <= tolerance_ &&
                            std::fabs(q.y - p.y) <= tolerance_ &&
                            std::fabs(q.z - p.z) <= tolerance_ && (found < 0 || i < found))
                            found = i;
                    }
                }
        if (found >= 0)
            return found;
        vertices_.push_back(p);
        const int index = int(vertices_.size() - 1);
        cells_[home].push_back(index);
        return index;
    }

private:
    Cell cellOf(const Vec3& p) const {
        return {int64_t(std::floor(p.x / tolerance_)), int64_t(std::floor(p.y / tolerance_)),
                int64_t(std::floor(p.z / tolerance_))};
    }

    double tolerance_;
    std::vector<Vec3>& vertices_;
    std::unordered_map<Cell, std::vector<int>, CellHash> cells_;
};

uint64_t edgeKey(int a, int b) {
    const auto lo = uint64_t(std::min(a, b)), hi = uint64_t(std::max(a, b));
    return (hi << 32) | lo;
}

// For each undirected edge, the triangles that have it.
std::unordered_map<uint64_t, std::vector<int>> trianglesByEdge(const ModelMesh& mesh) {
    std::unordered_map<uint64_t, std::vector<int>> edges;
    for (size_t t = 0; t < mesh.triangles.size(); ++t) {
        const auto& v = mesh.triangles[t];
        for (int k = 0; k < 3; ++k)
            edges[edgeKey(v[size_t(k)], v[size_t((k + 1) % 3)])].push_back(int(t));
    }
    return edges;
}

// Whether triangle t goes from a to b along one of its edges.
bool runsFrom(const std::array<int, 3>& t, int a, int b) {
    for (int k = 0; k < 3; ++k)
        if (t[size_t(k)] == a && t[size_t((k + 1) % 3)] == b)
            return true;
    return false;
}

Vec3 areaVector(const ModelMesh& mesh, size_t t) {
    const auto& v = mesh.triangles[t];
    const Vec3& a = mesh.vertices[size_t(v[0])];
    return cross(mesh.vertices[size_t(v[1])] - a, mesh.vertices[size_t(v[2])] - a);
}

double volumeOf(const ModelMesh& mesh, const std::vector<int>& triangles) {
    double six = 0;
    for (int t : triangles) {
        const auto& v = mesh.triangles[size_t(t)];
        six += dot(mesh.vertices[size_t(v[0])],
                   cross(mesh.vertices[size_t(v[1])], mesh.vertices[size_t(v[2])]));
    }
    return six / 6.0;
}

// The solid angle the triangle (a, b, c) subtends at the origin, signed by its winding (positive
// seen from the side its corners turn clockwise, the inside of a solid wound outwards), as a
// share of the whole sphere.
double windingShare(const Vec3& a, const Vec3& b, const Vec3& c) {
    const double la = length(a), lb = length(b), lc = length(c);
    const double along = dot(a, cross(b, c));
    const double across = la * lb * lc + dot(a, b) * lc + dot(a, c) * lb + dot(b, c) * la;
    return std::atan2(along, across) / (2 * 3.14159265358979323846);
}

// How far round the piece winds about points on itself, averaged over its area: the
// generalised winding number, 1 inside a solid wound outwards and 0 outside, is 1/2 on its
// surface. A tube open at its ends or a shell with a seam that does not meet comes close to
// that; a flat sheet, which encloses nothing, gives 0. At most `samples` triangles, spread
// over the piece, are the points asked about.
double meanWinding(const ModelMesh& mesh, const std::vector<int>& piece, size_t samples) {
    const size_t stride = std::max<size_t>(1, (piece.size() + samples - 1) / samples);
    double weighted = 0, area = 0;
    for (size_t s = 0; s < piece.size(); s += stride) {
        const auto& v = mesh.triangles[size_t(piece[s])];
        const Vec3 centre =
            (1.0 / 3.0) * (mesh.vertices[size_t(v[0])] + mesh.vertices[size_t(v[1])] +
                           mesh.vertices[size_t(v[2])]);
        double winding = 0;
        for (int t : piece) {
            if (t == piece[s])
                continue;
            const auto& u = mesh.triangles[size_t(t)];
            winding += windingShare(mesh.vertices[size_t(u[0])] - centre,
                                    mesh.vertices[size_t(u[1])] - centre,
                                    mesh.vertices[size_t(u[2])] - centre);
        }
        const double a = length(areaVector(mesh, size_t(piece[s])));
        weighted += a * winding;
        area += a;
    }
    return area > 0 ? weighted / area : 0;
}

std::vector<std::vector<int>> trianglesByVertex(const ModelMesh& mesh) {
    std::vector<std::vector<int>> around(mesh.vertices.size());
    for (size_t t = 0; t < mesh.triangles.size(); ++t)
        for (int v : mesh.triangles[t])
            around[size_t(v)].push_back(int(t));
    return around;
}

} // namespace

ModelMesh buildModelMesh(const std::vector<DrawnTriangle>& drawn, double tolerance) {
    ModelMesh mesh;
    VertexMerger merger(tolerance, mesh.vertices);
    std::set<std::array<int, 3>> seen;
    for (const DrawnTriangle& triangle : drawn) {
        if (!finite(triangle.corners[0]) || !finite(triangle.corners[1]) ||
            !finite(triangle.corners[2]))
            continue;
        std::array<int, 3> v;
        for (size_t k = 0; k < 3; ++k)
            v[k] = merger.indexOf(triangle.corners[k]);
        std::array<int, 3> sorted = v;
        std::sort(sorted.begin(), sorted.end());
        if (sorted[0] == sorted[1] || sorted[1] == sorted[2] || !seen.insert(sorted).second)
            continue;
        auto colour = std::find(mesh.colours.begin(), mesh.colours.end(), triangle.colour);
        if (colour == mesh.colours.end())
            colour = mesh.colours.insert(mesh.colours.end(), triangle.colour);
        mesh.triangles.push_back(v);
        mesh.triangleColours.push_back(int(colour - mesh.colours.begin()));
    }
    // Corners of the triangles left out may have added vertices no triangle uses.
    std::vector<int> renumbered(mesh.vertices.size(), -1);
    std::vector<Vec3> used;
    for (auto& triangle : mesh.triangles)
        for (int& v : triangle) {
            if (renumbered[size_t(v)] < 0) {
                renumbered[size_t(v)] = int(used.size());
                used.push_back(mesh.vertices[size_t(v)]);
            }
            v = renumbered[size_t(v)];
        }
    mesh.vertices = std::move(used);
    return mesh;
}

EdgeCounts countEdges(const ModelMesh& mesh) {
    EdgeCounts counts;
    for (const auto& edge : trianglesByEdge(mesh)) {
        const size_t n = edge.second.size();
        (n == 1 ? counts.open : n == 2 ? counts.shared : counts.overShared) += 1;
    }
    return counts;
}

void orientConsistently(ModelMesh& mesh) {
    const auto edges = trianglesByEdge(mesh);
    std::vector<bool> reached(mesh.triangles.size(), false);
    for (size_t start = 0; start < mesh.triangles.size(); ++start) {
        if (reached[start])
            continue;
        // Walk the piece across edges of exactly two triangles, turning each newly reached
        // neighbour to run along the shared edge the other way.
        std::vector<int> piece{int(start)};
        reached[start] = true;
        bool closed = true;
        for (size_t i = 0; i < piece.size(); ++i) {
            const auto t = mesh.triangles[size_t(piece[i])];
            for (int k = 0; k < 3; ++k) {
                const int a = t[size_t(k)], b = t[size_t((k + 1) % 3)];
                const auto& sharing = edges.at(edgeKey(a, b));
                if (sharing.size() != 2) {
                    closed = false;
                    continue;
                }
                const int u = sharing[0] == piece[i] ? sharing[1] : sharing[0];
                if (reached[size_t(u)])
                    continue;
                auto& other = mesh.triangles[size_t(u)];
                if (runsFrom(other, a, b))
                    std::swap(other[1], other[2]);
                reached[size_t(u)] = true;
                piece.push_back(u);
            }
        }
        // A closed piece faces outwards when the volume it encloses is positive. An open one
        // is turned where it clearly winds the wrong way round what it almost encloses; a
        // sheet that encloses nothing keeps the winding it was drawn with.
        const bool inward = closed ? volumeOf(mesh, piece) < 0
                                   : meanWinding(mesh, piece, windingSamples) < -clearWinding;
        if (inward)
            for (int t : piece)
                std::swap(mesh.triangles[size_t(t)][1], mesh.triangles[size_t(t)][2]);
    }
}

double signedVolume(const ModelMesh& mesh) {
    std::vector<int> all(mesh.triangles.size());
    for (size_t t = 0; t < all.size(); ++t)
        all[t] = int(t);
    return volumeOf(mesh, all);
}

Bounds boundsOf(const ModelMesh& mesh) {
    Bounds b;
    if (mesh.vertices.empty())
        return b;
    b.low = b.high = mesh.vertices[0];
    for (const Vec3& v : mesh.vertices) {
        b.low = {std::min(b.low.x, v.x), std::min(b.low.y, v.y), std::min(b.low.z, v.z)};
        b.high = {std::max(b.high.x, v.x), std::max(b.high.y, v.y), std::max(b.high.z, v.z)};
    }
    return b;
}

std::vector<Vec3> triangleNormals(const ModelMesh& mesh) {
    std::vector<Vec3> normals(mesh.triangles.size());
    for (size_t t = 0; t < normals.size(); ++t)
        normals[t] = normalised(areaVector(mesh, t));
    return normals;
}

std::vector<Vec3> vertexNormals(const ModelMesh& mesh) {
    std::vector<Vec3> sums(mesh.vertices.size()), agreeing(mesh.vertices.size());
    std::vector<double> areas(mesh.vertices.size(), 0.0);
    for (size_t t = 0; t < mesh.triangles.size(); ++t) {
        const Vec3 area = areaVector(mesh, t);
        for (int v : mesh.triangles[t]) {
            const size_t i = size_t(v);
            sums[i] = sums[i] + area;
            agreeing[i] = dot(agreeing[i], area) >= 0 ? agreeing[i] + area : agreeing[i] - area;
            areas[i] += length(area);
        }
    }
    // Where a one-sided surface's winding flips, the plain sum cancels out; there the
    // triangles turned to agree with each other give the direction.
    for (size_t i = 0; i < sums.size(); ++i)
        sums[i] = normalised(length(sums[i]) >= 0.1 * areas[i] ? sums[i] : agreeing[i]);
    return sums;
}

std::vector<std::array<Vec3, 3>> cornerNormals(const ModelMesh& mesh, double creaseDegrees) {
    const double cosine = std::cos(creaseDegrees * 3.14159265358979323846 / 180.0);
    const auto around = trianglesByVertex(mesh);
    const auto unit = triangleNormals(mesh);
    std::vector<std::array<Vec3, 3>> corners(mesh.triangles.size());
    for (size_t t = 0; t < mesh.triangles.size(); ++t)
        for (size_t k = 0; k < 3; ++k) {
            Vec3 sum;
            for (int u : around[size_t(mesh.triangles[t][k])]) {
                // A one-sided surface may meet this triangle wound the other way round.
                const double agreement = dot(unit[size_t(u)], unit[t]);
                if (std::fabs(agreement) >= cosine) {
                    const Vec3 area = areaVector(mesh, size_t(u));
                    sum = agreement >= 0 ? sum + area : sum - area;
                }
            }
            const Vec3 n = normalised(sum);
            corners[t][k] = dot(n, n) > 0 ? n : unit[t];
        }
    return corners;
}

void scaleModel(ModelMesh& mesh, double s) {
    for (Vec3& v : mesh.vertices)
        v = s * v;
}

bool modelSizeAllowed(double size) {
    return size >= smallestModelSize && size <= largestModelSize;
}

void scaleToLongestSide(ModelMesh& mesh, double size) {
    const Bounds box = boundsOf(mesh);
    const Vec3 sides = box.high - box.low;
    const double longest = std::max({sides.x, sides.y, sides.z});
    if (longest > 0)
        scaleModel(mesh, size / longest);
}

void layOnBuildPlate(ModelMesh& mesh) {
    const Bounds box = boundsOf(mesh);
    const Vec3 size = box.high - box.low;
    // Each turn is a cyclic swap of the axes or a quarter turn about x, so none mirrors.
    enum { XUp, YUp, ZUp } up = YUp;
    if (size.z < size.y && size.z <= size.x)
        up = ZUp;
    else if (size.x < size.y && size.x < size.z)
        up = XUp;
    for (Vec3& v : mesh.vertices) {
        if (up == YUp)
            v = {v.x, -v.z, v.y};
        else if (up == XUp)
            v = {v.y, v.z, v.x};
    }
    const Bounds turned = boundsOf(mesh);
    const Vec3 shift = {-(turned.low.x + turned.high.x) / 2, -(turned.low.y + turned.high.y) / 2,
                        -turned.low.z};
    for (Vec3& v : mesh.vertices)
        v = v + shift;
}
