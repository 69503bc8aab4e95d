// Building and walking the half-edge mesh, and the tables of the three regular solids.
#include "scenes/polyhedra/half_edge_mesh.h"

#include <cmath>
#include <map>
#include <utility>

namespace {
const int walkLimit = 1000;

// Negative indices are rejected before the unsigned comparison, so a -1 link is never in range.
bool inRange(int i, size_t size) {
    return i >= 0 && size_t(i) < size;
}
} // namespace

// Clears all three arrays first, so calling it again replaces the mesh rather than adding to it;
// each vertex starts with no half-edge.
void HalfEdgeMesh::build(const std::vector<Vec3>& points, const std::vector<int>& countedFaces) {
    meshVertices.clear();
    halfEdges.clear();
    faces.clear();
    for (const Vec3& p : points)
        meshVertices.push_back(MeshVertex{p, -1});

    // Directed pair (from, to) -> the half-edge running from `from` to `to`.
    std::map<std::pair<int, int>, int> byEnds;
    // Cursor into the counted list: it always points at the count of the next face.
    size_t at = 0;
    while (at < countedFaces.size()) {
        const int n = countedFaces[at];
        // The right side cannot wrap because at < size here. For example, {3, 0, 1, 2} gives n = 3
        // with 3 entries left, so the face is accepted. Faces already built stay when building
        // stops.
        if (n < 1 || size_t(n) > countedFaces.size() - at - 1)
            break;
        const int* w = &countedFaces[at + 1];
        bool valid = true;
        // Every index is checked before any half-edge is made, so a rejected face leaves no trace
        // in the mesh.
        for (int j = 0; j < n; ++j)
            valid = valid && inRange(w[j], meshVertices.size());
        if (!valid)
            break;
        at += size_t(n) + 1;

        const int f = int(faces.size());
        // Starting prev at the last vertex makes the first half-edge run from w[n-1] into w[0].
        // That is why the face's stored half-edge enters its first vertex.
        int prev = w[n - 1];
        int first = -1;
        int previousHalfEdge = -1;
        for (int j = 0; j < n; ++j) {
            const int c = w[j];
            int idx;
            const auto found = byEnds.find({prev, c});
            // A new edge pushes both half-edges together, so they get ids idx (even) and idx + 1.
            // The forward one belongs to this face. The reverse one ends at prev and has no face
            // until a neighbouring face crosses the edge the other way.
            if (found == byEnds.end()) {
                idx = int(halfEdges.size());
                halfEdges.push_back(HalfEdge{idx + 1, -1, c, f});
                halfEdges.push_back(HalfEdge{idx, -1, prev, -1});
                byEnds[{prev, c}] = idx;
                byEnds[{c, prev}] = idx + 1;
            } else {
                // A neighbour already made this half-edge as the twin of its own, so this face
                // only claims it.
                idx = found->second;
                halfEdges[size_t(idx)].face = f;
            }
            // Each half-edge is linked from the one before it. The first is kept so that the cycle
            // can be closed after the loop.
            if (j > 0)
                halfEdges[size_t(previousHalfEdge)].next = idx;
            else
                first = idx;
            // A vertex keeps the first half-edge found entering it, which is where
            // incomingHalfEdges starts its walk.
            if (meshVertices[size_t(c)].halfEdge == -1)
                meshVertices[size_t(c)].halfEdge = idx;
            previousHalfEdge = idx;
            prev = c;
        }
        halfEdges[size_t(previousHalfEdge)].next = first;
        faces.push_back(MeshFace{first});
    }
}

HalfEdgeMesh buildHalfEdgeMesh(const std::vector<Vec3>& points,
                               const std::vector<int>& countedFaces) {
    HalfEdgeMesh mesh;
    mesh.build(points, countedFaces);
    return mesh;
}

// Twins are always made in pairs by build, so e.twin is valid for any half-edge build produced.
IndexPair HalfEdgeMesh::edgeEnds(int h) const {
    const HalfEdge& e = halfEdges[size_t(h)];
    return {e.vertex, halfEdges[size_t(e.twin)].vertex};
}

IndexPair HalfEdgeMesh::edgeFaces(int h) const {
    const HalfEdge& e = halfEdges[size_t(h)];
    return {e.face, halfEdges[size_t(e.twin)].face};
}

// Rotates around v: h enters v, next(h) leaves v, and the twin of that enters v again. A boundary
// half-edge has next -1, so the walk stops right after appending it.
int HalfEdgeMesh::incomingHalfEdges(int v, std::vector<int>& out) const {
    const int start = meshVertices[size_t(v)].halfEdge;
    int h = start;
    int count = 0;
    while (inRange(h, halfEdges.size()) && count < walkLimit) {
        out.push_back(h);
        ++count;
        // next(h) leaves v inside the same face; its twin enters v from the neighbouring face.
        const int leaving = halfEdges[size_t(h)].next;
        if (!inRange(leaving, halfEdges.size()))
            break;
        h = halfEdges[size_t(leaving)].twin;
        if (h == start)
            break;
    }
    return count;
}

int HalfEdgeMesh::faceHalfEdges(int f, std::vector<int>& out) const {
    const int start = faces[size_t(f)].halfEdge;
    int h = start;
    int count = 0;
    while (inRange(h, halfEdges.size()) && count < walkLimit) {
        out.push_back(h);
        ++count;
        h = halfEdges[size_t(h)].next;
        if (h == start)
            break;
    }
    return count;
}

// A half-edge with face -1 is still walked over, but its face is not reported.
int HalfEdgeMesh::facesAroundVertex(int v, std::vector<int>& out) const {
    std::vector<int> incoming;
    incomingHalfEdges(v, incoming);
    int count = 0;
    for (int h : incoming) {
        const int f = halfEdges[size_t(h)].face;
        if (f < 0)
            continue;
        out.push_back(f);
        ++count;
    }
    return count;
}

// Each half-edge reports the vertex it ends at. Since the face's walk starts with the half-edge
// entering its first vertex, the order matches the list the face was built from.
int HalfEdgeMesh::faceVertices(int f, std::vector<int>& out) const {
    std::vector<int> around;
    faceHalfEdges(f, around);
    for (int h : around)
        out.push_back(halfEdges[size_t(h)].vertex);
    return int(around.size());
}

Vec3 HalfEdgeMesh::faceCentroid(int f) const {
    std::vector<int> corners;
    const int n = faceVertices(f, corners);
    Vec3 sum;
    for (int v : corners)
        sum = sum + vertexPosition(v);
    // The n > 0 test avoids dividing by zero for a face the walk found empty.
    return n > 0 ? (1.0 / n) * sum : sum;
}

std::unique_ptr<HalfEdgeMesh> makeTetrahedron() {
    // The static tables are built once, on the first call; each call still returns a freshly built
    // mesh.
    static const std::vector<Vec3> points = {{-1, -1, -1}, {1, 1, -1}, {1, -1, 1}, {-1, 1, 1}};
    static const std::vector<int> faces = {3, 0, 1, 2, 3, 1, 0, 3, 3, 2, 1, 3, 3, 0, 2, 3};
    return std::make_unique<HalfEdgeMesh>(buildHalfEdgeMesh(points, faces));
}

std::unique_ptr<HalfEdgeMesh> makeCube() {
    static const std::vector<Vec3> points = [] {
        std::vector<Vec3> p;
        for (int i = 0; i < 8; ++i)
            p.push_back({i & 1 ? 1.0 : -1.0, i & 2 ? 1.0 : -1.0, i & 4 ? 1.0 : -1.0});
        return p;
    }();
    static const std::vector<int> faces = {4, 0, 2, 3, 1, 4, 4, 5, 7, 6, 4, 2, 0, 4, 6,
                                           4, 3, 2, 6, 7, 4, 1, 3, 7, 5, 4, 0, 1, 5, 4};
    return std::make_unique<HalfEdgeMesh>(buildHalfEdgeMesh(points, faces));
}

std::unique_ptr<HalfEdgeMesh> makeIcosahedron() {
    static const std::vector<Vec3> points = [] {
        const double g = (std::sqrt(5.0) - 1) / 2;
        // The twelve points are the cyclic permutations of (±g, 0, ±1). The list that follows
        // holds 20 counted triangles.
        return std::vector<Vec3>{{g, 0, 1}, {-g, 0, 1}, {g, 0, -1}, {-g, 0, -1},
                                 {0, 1, g}, {0, 1, -g}, {0, -1, g}, {0, -1, -g},
                                 {1, g, 0}, {1, -g, 0}, {-1, g, 0}, {-1, -g, 0}};
    }();
    static const std::vector<int> faces = {
        3, 0, 1, 4, 3,  1, 0, 6, 3, 3,  2, 5, 3, 2, 3,  7,  3, 4, 5,  8,  3, 5,  4, 10, 3,  7, 6,
        9, 3, 6, 7, 11, 3, 8, 9, 0, 3,  9, 8, 2, 3, 11, 10, 1, 3, 10, 11, 3, 3,  0, 4,  8,  3, 0,
        9, 6, 3, 1, 10, 4, 3, 1, 6, 11, 3, 2, 8, 5, 3,  2,  7, 9, 3,  3,  5, 10, 3, 3,  11, 7};
    return std::make_unique<HalfEdgeMesh>(buildHalfEdgeMesh(points, faces));
}
