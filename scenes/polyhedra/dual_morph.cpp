// Subdividing a solid for the dual morph, and the triangles and colours along the way.
#include "scenes/polyhedra/dual_morph.h"

#include <cmath>

// Six colours, indexed by the face colour tables below; every entry in those tables lies between 0
// and 5.
const Vec3 polyhedronPalette[6] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1},
                                   {1, 1, 0}, {0, 1, 1}, {1, 0, 1}};

const int tetrahedronFaceColours[4] = {0, 1, 2, 3};
// Opposite faces of the cube share a colour.
const int cubeFaceColours[6] = {0, 0, 1, 2, 1, 2};
// The octahedron's faces, one per cube vertex, alternate like a chessboard.
const int octahedronFaceColours[8] = {0, 1, 1, 0, 1, 0, 0, 1};
// The icosahedron cycles five colours over its 20 faces, the dodecahedron six over its 12.
const int icosahedronFaceColours[20] = {0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4};
const int dodecahedronFaceColours[12] = {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5};

namespace {} // namespace

// Packs a triangle's solid face, solid vertex and half (0 or 1) into decimal fields; decoding the
// vertex needs it below 100. Example: face 3, vertex 7, half 1 gives 30701; 30701 / 10000 = 3 and
// (30701 / 100) % 100 = 7.
int triangleCode(int face, int vertex, int half) {
    return face * 10000 + vertex * 100 + half;
}
int triangleCodeFace(int code) {
    return code / 10000;
}
int triangleCodeVertex(int code) {
    return (code / 100) % 100;
}

// Both shapes share one index space: vertices 0..V-1, edge midpoints V..V+E-1, face centres from
// V+E. Edge e is read through half-edge 2e, and half-edge h belongs to edge h / 2. solidPoints
// place these points on the solid and dualPoints on the dual, so one triangle list serves both
// ends of the morph.
DualSubdivision buildDualSubdivision(const HalfEdgeMesh& solid) {
    const int V = solid.vertexCount();
    const int E = solid.edgeCount();
    const int F = solid.faceCount();
    DualSubdivision s;

    std::vector<Vec3>& P = s.solidPoints;
    P.resize(size_t(V + E + F));
    for (int v = 0; v < V; ++v)
        P[size_t(v)] = solid.vertexPosition(v);
    for (int e = 0; e < E; ++e) {
        const IndexPair ends = solid.edgeEnds(2 * e);
        P[size_t(V + e)] = 0.5 * (P[size_t(ends.first)] + P[size_t(ends.second)]);
    }
    for (int f = 0; f < F; ++f)
        P[size_t(V + E + f)] = solid.faceCentroid(f);

    std::vector<int> counted;
    for (int f = 0; f < F; ++f) {
        std::vector<int> around;
        solid.faceHalfEdges(f, around);
        const int c = V + E + f;
        for (int h : around) {
            const IndexPair ends = solid.edgeEnds(h); // its end, then its start
            const int m = V + h / 2;
            // Each half-edge of face f yields two triangles, centre-end-midpoint and
            // centre-midpoint-start, each led by its corner count 3; a cube's 24 half-edges give
            // 48 triangles.
            counted.insert(counted.end(), {3, c, ends.first, m, 3, c, m, ends.second});
            // One code per triangle, pushed in the same order as the triangles in counted, each
            // naming the solid vertex that triangle touches.
            s.triangleCodes.push_back(triangleCode(f, ends.first, 0));
            s.triangleCodes.push_back(triangleCode(f, ends.second, 1));
        }
    }
    s.triangles.build(P, counted);
    for (int k = 0; k < s.triangles.faceCount(); ++k) {
        std::vector<int> corners;
        s.triangles.faceVertices(k, corners);
        // Padded with -1 when a face has fewer than three corners; morphTriangle stops at the
        // first -1.
        std::array<int, 3> three = {-1, -1, -1};
        for (size_t i = 0; i < 3 && i < corners.size(); ++i)
            three[i] = corners[i];
        s.triangleCorners.push_back(three);
        s.triangleCentres.push_back(s.triangles.faceCentroid(k));
    }

    std::vector<Vec3>& Q = s.dualPoints;
    Q.resize(P.size());
    for (int f = 0; f < F; ++f)
        Q[size_t(V + E + f)] = 2.0 * normalised(P[size_t(V + E + f)]);
    for (int v = 0; v < V; ++v) {
        std::vector<int> around;
        const int n = solid.facesAroundVertex(v, around);
        Vec3 sum;
        for (int g : around)
            sum = sum + Q[size_t(V + E + g)];
        // A solid vertex moves to the average of the dual vertices of the faces around it, a third
        // of the sum for three faces; with no faces around, the sum is kept unscaled.
        Q[size_t(v)] = n > 0 ? (1.0 / n) * sum : sum;
    }
    for (int e = 0; e < E; ++e) {
        const IndexPair sides = solid.edgeFaces(2 * e);
        // An open mesh leaves a side without a face; the midpoint then falls on the one face.
        const int fa = sides.first >= 0 ? sides.first : sides.second;
        const int fb = sides.second >= 0 ? sides.second : fa;
        if (fa >= 0)
            Q[size_t(V + e)] = 0.5 * (Q[size_t(V + E + fa)] + Q[size_t(V + E + fb)]);
    }
    return s;
}

Vec3 morphColour(int code, const int* faceColours, const int* dualFaceColours, double t) {
    // t = 1 gives the solid face's colour, t = 0 the colour of the dual face that stands for the
    // triangle's solid vertex; t = 0.25 mixes a quarter solid with three quarters dual.
    const Vec3& onSolid = polyhedronPalette[faceColours[triangleCodeFace(code)]];
    const Vec3& onDual = polyhedronPalette[dualFaceColours[triangleCodeVertex(code)]];
    return t * onSolid + (1 - t) * onDual;
}

MorphTriangle morphTriangle(const DualSubdivision& subdivision, int k, double t) {
    const Vec3& centre = subdivision.triangleCentres[size_t(k)];
    const std::array<int, 3>& corners = subdivision.triangleCorners[size_t(k)];
    MorphTriangle out;
    for (size_t i = 0; i < 3 && corners[i] >= 0; ++i) {
        const size_t p = size_t(corners[i]);
        // Each corner slides from its dual place (t = 0) to its solid place (t = 1), then is drawn
        // slightly towards the triangle's centroid on the solid, so neighbouring triangles show
        // thin gaps.
        const Vec3 x = (1 - t) * subdivision.dualPoints[p] + t * subdivision.solidPoints[p];
        // The second weight is the double just below 0.1, so the pull is not quite a tenth.
        out.corners[i] = 0.9 * x + 0.09999999999999998 * centre;
    }
    // The normal follows corners 0, 1, 2 in order, so it points to the side from which they run
    // counter-clockwise.
    out.normal =
        normalised(cross(out.corners[1] - out.corners[0], out.corners[2] - out.corners[0]));
    return out;
}
