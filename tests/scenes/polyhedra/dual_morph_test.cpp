// The subdivision shared by a solid and its dual: triangle codes, points, colours and morph.
#include "scenes/polyhedra/dual_morph.h"
#include "support/vec_expect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

namespace {

// Sums of a few doubles: only rounding separates them from the exact values.
const double roundingTolerance = 1e-12;

TEST(TriangleCode, RecordsFaceVertexAndHalf) {
    const struct {
        int face, vertex, half, code;
    } cases[] = {{3, 7, 1, 30701}, {0, 0, 0, 0}, {19, 11, 0, 191100}, {5, 99, 1, 59901}};
    for (const auto& c : cases) {
        const int code = triangleCode(c.face, c.vertex, c.half);
        EXPECT_EQ(code, c.code);
        // Only face and vertex are decoded back here; the half is read later as code % 100.
        EXPECT_EQ(triangleCodeFace(code), c.face) << code;
        EXPECT_EQ(triangleCodeVertex(code), c.vertex) << code;
    }
}

// Expected triangles are two per half-edge, so four per edge: the tetrahedron's 6 edges give 24,
// the cube's 12 give 48, the icosahedron's 30 give 120.
struct SolidCase {
    const char* name;
    std::function<std::unique_ptr<HalfEdgeMesh>()> make;
    int triangles;
};

// make is called afresh in each test, so no test sees a mesh another test built.
const SolidCase solids[] = {
    {"tetrahedron", makeTetrahedron, 24},
    {"cube", makeCube, 48},
    {"icosahedron", makeIcosahedron, 120},
};

class SubdivisionTest : public ::testing::TestWithParam<SolidCase> {};

// The subdivision has one point per solid vertex, edge and face, 4 + 6 + 4 = 14 on the
// tetrahedron, held in three parallel tables of equal length.
TEST_P(SubdivisionTest, TwoTrianglesPerHalfEdgeTilingAClosedSurface) {
    const auto solid = GetParam().make();
    const DualSubdivision s = buildDualSubdivision(*solid);
    const int V = solid->vertexCount(), E = solid->edgeCount(), F = solid->faceCount();
    EXPECT_EQ(s.triangleCount(), GetParam().triangles);
    EXPECT_EQ(int(s.triangleCodes.size()), GetParam().triangles);
    EXPECT_EQ(s.triangles.vertexCount(), V + E + F);
    EXPECT_EQ(int(s.solidPoints.size()), V + E + F);
    EXPECT_EQ(int(s.dualPoints.size()), V + E + F);
    // All triangles wind the same way, so every edge of the subdivision has two faces.
    for (const HalfEdge& h : s.triangles.halfEdges)
        EXPECT_GE(h.face, 0);
}

// Each triangle's code must be unique, and its last two digits must equal k % 2, so halves
// alternate in triangle order starting with half 0.
TEST_P(SubdivisionTest, EachTriangleJoinsCentreVertexAndMidpoint) {
    const auto solid = GetParam().make();
    const DualSubdivision s = buildDualSubdivision(*solid);
    const int V = solid->vertexCount(), E = solid->edgeCount();
    std::set<int> seen;
    for (int k = 0; k < s.triangleCount(); ++k) {
        const int code = s.triangleCodes[size_t(k)];
        const int f = triangleCodeFace(code), v = triangleCodeVertex(code);
        EXPECT_TRUE(seen.insert(code).second) << "code " << code << " repeated";
        EXPECT_EQ(code % 100, k % 2) << "triangle " << k;
        std::vector<int> corners;
        ASSERT_EQ(s.triangles.faceVertices(k, corners), 3) << "triangle " << k;
        // Face centres are stored after all vertices and edge midpoints, at index V + E + f.
        EXPECT_EQ(corners[0], V + E + f) << "triangle " << k;
        // The first half has the vertex second, the other half last; the midpoint between.
        const int vertexCorner = k % 2 == 0 ? corners[1] : corners[2];
        const int midpoint = k % 2 == 0 ? corners[2] : corners[1];
        EXPECT_EQ(vertexCorner, v) << "triangle " << k;
        // Indices in [V, V + E) are edge midpoints, so the remaining corner must fall there.
        EXPECT_GE(midpoint, V) << "triangle " << k;
        EXPECT_LT(midpoint, V + E) << "triangle " << k;
        std::vector<int> faceCorners;
        solid->faceVertices(f, faceCorners);
        // The vertex named in the code must also be a corner of that face on the solid itself.
        EXPECT_NE(std::find(faceCorners.begin(), faceCorners.end(), v), faceCorners.end())
            << "triangle " << k;
    }
}

// Dual face centres are the solid's face centroids pushed out to radius 2. Dual vertex slots hold
// the mean of the dual centres of the faces around that vertex. Dual edge slots hold the midpoint
// of the two neighbouring face centres.
TEST_P(SubdivisionTest, DualPointsAreCentresOfTheDual) {
    const auto solid = GetParam().make();
    const DualSubdivision s = buildDualSubdivision(*solid);
    const int V = solid->vertexCount(), E = solid->edgeCount(), F = solid->faceCount();
    for (int f = 0; f < F; ++f) {
        const Vec3 centre = solid->faceCentroid(f);
        const Vec3 q = s.dualPoints[size_t(V + E + f)];
        EXPECT_NEAR(length(q), 2.0, roundingTolerance) << "face " << f;
        expectVecNear(s.solidPoints[size_t(V + E + f)], centre, roundingTolerance,
                      "solid centre of face");
        expectVecNear(q, (2.0 / length(centre)) * centre, roundingTolerance, "dual vertex of face");
    }
    for (int v = 0; v < V; ++v) {
        std::vector<int> around;
        const int n = solid->facesAroundVertex(v, around);
        Vec3 sum;
        for (int g : around)
            sum = sum + s.dualPoints[size_t(V + E + g)];
        expectVecNear(s.dualPoints[size_t(v)], (1.0 / n) * sum, roundingTolerance,
                      "dual face centre");
    }
    for (int e = 0; e < E; ++e) {
        // Half-edge 2 * e is taken as the representative of edge e, as the colour-table test also
        // assumes.
        const IndexPair ends = solid->edgeEnds(2 * e);
        const IndexPair sides = solid->edgeFaces(2 * e);
        expectVecNear(s.solidPoints[size_t(V + e)],
                      0.5 *
                          (solid->vertexPosition(ends.first) + solid->vertexPosition(ends.second)),
                      roundingTolerance, "solid edge midpoint");
        expectVecNear(s.dualPoints[size_t(V + e)],
                      0.5 * (s.dualPoints[size_t(V + E + sides.first)] +
                             s.dualPoints[size_t(V + E + sides.second)]),
                      roundingTolerance, "dual edge midpoint");
    }
}

TEST_P(SubdivisionTest, MorphEndsOnTheSolidAndOnTheDualPulledTowardsTheSolidCentre) {
    const auto solid = GetParam().make();
    const DualSubdivision s = buildDualSubdivision(*solid);
    for (int k = 0; k < s.triangleCount(); ++k) {
        std::vector<int> corners;
        s.triangles.faceVertices(k, corners);
        const Vec3 centre = s.triangles.faceCentroid(k);
        for (double t : {0.0, 0.25, 1.0}) {
            const MorphTriangle m = morphTriangle(s, k, t);
            for (int i = 0; i < 3; ++i) {
                const size_t p = size_t(corners[size_t(i)]);
                const Vec3 x = (1 - t) * s.dualPoints[p] + t * s.solidPoints[p];
                expectVecNear(m.corners[i], 0.9 * x + 0.1 * centre, roundingTolerance,
                              "triangle " + std::to_string(k) + " t " + std::to_string(t));
            }
            EXPECT_NEAR(length(m.normal), 1.0, roundingTolerance) << "triangle " << k;
            const Vec3 edge = m.corners[1] - m.corners[0];
            // The normal is checked against one edge only, via a dot product that must vanish.
            EXPECT_NEAR(edge.x * m.normal.x + edge.y * m.normal.y + edge.z * m.normal.z, 0.0,
                        roundingTolerance)
                << "triangle " << k;
        }
    }
}

// Each instance is named after its solid, so a failure reports which of the three meshes broke.
INSTANTIATE_TEST_SUITE_P(BuiltIn, SubdivisionTest, ::testing::ValuesIn(solids),
                         [](const ::testing::TestParamInfo<SolidCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(DualSubdivision, TetrahedronTurnsInsideOut) {
    const auto solid = makeTetrahedron();
    const DualSubdivision s = buildDualSubdivision(*solid);
    // The tetrahedron has 4 vertices and 6 edges, so face slots start at index 10.
    const int V = 4, E = 6;
    // Each face's dual vertex points away from the one solid vertex the face lacks.
    for (int f = 0; f < 4; ++f) {
        std::vector<int> corners;
        solid->faceVertices(f, corners);
        // The missing vertex is the lowest index absent from the face. The loop stops because a
        // tetrahedron face holds three of the four vertices.
        int missing = 0;
        while (std::find(corners.begin(), corners.end(), missing) != corners.end())
            ++missing;
        const Vec3 p = solid->vertexPosition(missing);
        expectVecNear(s.dualPoints[size_t(V + E + f)], (-2.0 / length(p)) * p, roundingTolerance,
                      "face " + std::to_string(f));
    }
}

TEST(MorphColour, BlendsFaceColourOfTheSolidWithThatOfTheDual) {
    // On the cube, face 0 is red; vertex 1 (a face of the octahedron) is green.
    const int code = triangleCode(0, 1, 0);
    const struct {
        double t;
        Vec3 colour;
    } cases[] = {{1.0, {1, 0, 0}}, {0.0, {0, 1, 0}}, {0.5, {0.5, 0.5, 0}}, {0.25, {0.25, 0.75, 0}}};
    for (const auto& c : cases) {
        const Vec3 got = morphColour(code, cubeFaceColours, octahedronFaceColours, c.t);
        expectVecNear(got, c.colour, roundingTolerance, "t " + std::to_string(c.t));
    }
}

TEST(ColourTables, OppositeCubeFacesMatchAndOctahedronAlternates) {
    const auto cube = makeCube();
    // Opposite faces have opposite centres.
    for (int f = 0; f < 6; ++f)
        for (int g = 0; g < 6; ++g) {
            // Summing centroids excludes f == g, since twice a nonzero centre is not near zero.
            // Only opposite faces cancel.
            const Vec3 sum = cube->faceCentroid(f) + cube->faceCentroid(g);
            if (length(sum) < roundingTolerance) {
                EXPECT_EQ(cubeFaceColours[f], cubeFaceColours[g]) << f << " " << g;
            }
        }
    // Neighbouring cube vertices (neighbouring octahedron faces) differ in colour.
    for (int e = 0; e < cube->edgeCount(); ++e) {
        // Cube vertex indices double as octahedron face indices, so the two ends of a cube edge
        // name neighbouring octahedron faces.
        const IndexPair ends = cube->edgeEnds(2 * e);
        EXPECT_NE(octahedronFaceColours[ends.first], octahedronFaceColours[ends.second])
            << ends.first << " " << ends.second;
    }
    // Every palette index in the tables is inside the palette.
    const struct {
        const int* table;
        int size;
    } tables[] = {{tetrahedronFaceColours, 4},
                  {cubeFaceColours, 6},
                  {octahedronFaceColours, 8},
                  {icosahedronFaceColours, 20},
                  {dodecahedronFaceColours, 12}};
    for (const auto& t : tables)
        for (int i = 0; i < t.size; ++i) {
            EXPECT_GE(t.table[i], 0);
            // Each table entry must index a six-entry palette, whatever the solid.
            EXPECT_LT(t.table[i], 6);
        }
}

} // namespace
