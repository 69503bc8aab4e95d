// The half-edge mesh: building, adjacency walks and the three built-in solids.
#include "scenes/polyhedra/half_edge_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

namespace {

// Each row describes one built-in solid. make returns a fresh mesh. halfEdges is twice the edge
// count because each edge is stored as two twins. radius is the distance every vertex must keep
// from the origin.
struct SolidCase {
    const char* name;
    std::function<std::unique_ptr<HalfEdgeMesh>()> make;
    int vertices;
    int halfEdges;
    int faces;
    int facesPerVertex;
    double radius;
};

// This is about 0.618, so the icosahedron's radius is sqrt(1 + 0.382) ≈ 1.176.
const double goldenRatioPart = (std::sqrt(5.0) - 1) / 2;

// The counts satisfy V - E + F = 2 for each solid: 4 - 6 + 4, 8 - 12 + 6 and 12 - 30 + 20. A wrong
// face list would break this before any walk is tested.
const SolidCase solids[] = {
    {"tetrahedron", makeTetrahedron, 4, 12, 4, 3, std::sqrt(3.0)},
    {"cube", makeCube, 8, 24, 6, 3, std::sqrt(3.0)},
    {"icosahedron", makeIcosahedron, 12, 60, 20, 5,
     std::sqrt(1 + goldenRatioPart * goldenRatioPart)},
};

class SolidTest : public ::testing::TestWithParam<SolidCase> {};

TEST_P(SolidTest, CountsMatchTheSolid) {
    const SolidCase& c = GetParam();
    const auto mesh = c.make();
    EXPECT_EQ(mesh->vertexCount(), c.vertices);
    EXPECT_EQ(int(mesh->halfEdges.size()), c.halfEdges);
    // edgeCount is held to exactly half the half-edges, so no edge may be left with a single half.
    EXPECT_EQ(mesh->edgeCount(), c.halfEdges / 2);
    EXPECT_EQ(mesh->faceCount(), c.faces);
}

TEST_P(SolidTest, EveryHalfEdgeIsPairedAndHasAFace) {
    const auto mesh = GetParam().make();
    const int n = int(mesh->halfEdges.size());
    for (int h = 0; h < n; ++h) {
        const HalfEdge& e = mesh->halfEdges[size_t(h)];
        // Twins sit in adjacent slots 2k and 2k + 1, so flipping the low bit finds the partner;
        // for example 5 pairs with 4 and 4 with 5.
        EXPECT_EQ(e.twin, h ^ 1) << "half-edge " << h;
        EXPECT_EQ(mesh->halfEdges[size_t(e.twin)].twin, h) << "half-edge " << h;
        EXPECT_GE(e.face, 0) << "half-edge " << h;
        EXPECT_LT(e.face, mesh->faceCount()) << "half-edge " << h;
        // The edge's ends are distinct, and the twins run between the same two vertices.
        const IndexPair ends = mesh->edgeEnds(h);
        // edgeEnds gives (end, start), so a twin's pair is the same two vertices swapped.
        const IndexPair back = mesh->edgeEnds(e.twin);
        EXPECT_NE(ends.first, ends.second) << "half-edge " << h;
        EXPECT_EQ(ends.first, back.second) << "half-edge " << h;
        EXPECT_EQ(ends.second, back.first) << "half-edge " << h;
        // The first side is the half-edge's own face. On a closed solid the other side must be a
        // different face.
        const IndexPair sides = mesh->edgeFaces(h);
        EXPECT_EQ(sides.first, e.face);
        EXPECT_NE(sides.first, sides.second) << "half-edge " << h;
    }
}

// On these solids every vertex has as many incoming half-edges as surrounding faces, so a single
// facesPerVertex checks both walks.
TEST_P(SolidTest, EachVertexIsSurroundedByItsFacesOnce) {
    const SolidCase& c = GetParam();
    const auto mesh = c.make();
    for (int v = 0; v < mesh->vertexCount(); ++v) {
        std::vector<int> incoming;
        ASSERT_EQ(mesh->incomingHalfEdges(v, incoming), c.facesPerVertex) << "vertex " << v;
        for (int h : incoming)
            EXPECT_EQ(mesh->halfEdges[size_t(h)].vertex, v) << "vertex " << v << " half " << h;

        std::vector<int> around;
        ASSERT_EQ(mesh->facesAroundVertex(v, around), c.facesPerVertex) << "vertex " << v;
        // Putting the faces into a set removes repeats, so equal sizes mean the walk met no face
        // twice.
        EXPECT_EQ(std::set<int>(around.begin(), around.end()).size(), around.size())
            << "vertex " << v;
        // Each face found really has v among its corners.
        for (int f : around) {
            std::vector<int> corners;
            mesh->faceVertices(f, corners);
            EXPECT_NE(std::find(corners.begin(), corners.end(), v), corners.end())
                << "vertex " << v << " face " << f;
        }
    }
}

TEST_P(SolidTest, VerticesLieOnOneSphere) {
    const SolidCase& c = GetParam();
    const auto mesh = c.make();
    for (int v = 0; v < mesh->vertexCount(); ++v)
        // The tables are built from the same double expressions; only rounding separates them.
        EXPECT_NEAR(length(mesh->vertexPosition(v)), c.radius, 1e-12) << "vertex " << v;
}

// The centroid must be the plain mean of the corner positions and must stay away from the origin.
TEST_P(SolidTest, FaceCentroidsPointOutwardsAlongTheFace) {
    const auto mesh = GetParam().make();
    for (int f = 0; f < mesh->faceCount(); ++f) {
        std::vector<int> corners;
        const int n = mesh->faceVertices(f, corners);
        Vec3 sum;
        for (int v : corners)
            sum = sum + mesh->vertexPosition(v);
        const Vec3 c = mesh->faceCentroid(f);
        // Multiplying by 1/n rather than dividing by n keeps to the Vec3 operators used above.
        const Vec3 expected = (1.0 / n) * sum;
        EXPECT_NEAR(c.x, expected.x, 1e-12) << "face " << f; // mean of the same doubles
        EXPECT_NEAR(c.y, expected.y, 1e-12) << "face " << f;
        EXPECT_NEAR(c.z, expected.z, 1e-12) << "face " << f;
        EXPECT_GT(length(c), 0.5) << "face " << f;
    }
}

// The name generator gives names such as BuiltIn/SolidTest.CountsMatchTheSolid/cube.
INSTANTIATE_TEST_SUITE_P(BuiltIn, SolidTest, ::testing::ValuesIn(solids),
                         [](const ::testing::TestParamInfo<SolidCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(HalfEdgeMesh, FaceVerticesKeepTheListedOrder) {
    const auto cube = makeCube();
    // Corners come back in the listed order. Face 0, {0, 2, 3, 1}, takes exactly the corners with
    // bit 4 clear, which is the z = -1 side. Face 1 takes those with bit 4 set.
    const int expected[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {2, 0, 4, 6},
                                {3, 2, 6, 7}, {1, 3, 7, 5}, {0, 1, 5, 4}};
    for (int f = 0; f < 6; ++f) {
        std::vector<int> corners;
        ASSERT_EQ(cube->faceVertices(f, corners), 4) << "face " << f;
        EXPECT_EQ(corners, std::vector<int>(expected[f], expected[f] + 4)) << "face " << f;
    }
}

TEST(HalfEdgeMesh, FirstEdgeRunsFromTheLastCornerOfTheFirstFace) {
    const auto tetrahedron = makeTetrahedron();
    // Since edgeEnds returns (end, start), half-edge 0 runs from 2 to 0, from face 0's last corner
    // to its first. That half-edge also becomes the face's entry half-edge.
    const IndexPair ends = tetrahedron->edgeEnds(0);
    EXPECT_EQ(ends.first, 0);
    EXPECT_EQ(ends.second, 2);
    EXPECT_EQ(tetrahedron->faces[0].halfEdge, 0);
}

TEST(HalfEdgeMesh, CubeVerticesFollowTheirIndexBits) {
    const auto cube = makeCube();
    for (int i = 0; i < 8; ++i) {
        const Vec3 p = cube->vertexPosition(i);
        // Bit 0 sets x, bit 1 sets y and bit 2 sets z. For example vertex 5 (binary 101) is at (1,
        // -1, 1).
        EXPECT_EQ(p.x, i & 1 ? 1.0 : -1.0) << "vertex " << i;
        EXPECT_EQ(p.y, i & 2 ? 1.0 : -1.0) << "vertex " << i;
        EXPECT_EQ(p.z, i & 4 ? 1.0 : -1.0) << "vertex " << i;
    }
}

// A square pyramid without its base: four boundary edges around the bottom.
HalfEdgeMesh openPyramid() {
    // A face list is a count followed by that many vertex indices. Here there are four triangles,
    // each from one base edge to apex 4, giving 4 base edges plus 4 edges to the apex, 8 in all.
    return buildHalfEdgeMesh({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}, {0, 0, 1}},
                             {3, 0, 1, 4, 3, 1, 2, 4, 3, 2, 3, 4, 3, 3, 0, 4});
}

TEST(HalfEdgeMesh, BoundaryEdgesKeepNoFaceAndWalksEnd) {
    const HalfEdgeMesh mesh = openPyramid();
    ASSERT_EQ(mesh.faceCount(), 4);
    ASSERT_EQ(mesh.edgeCount(), 8);
    int faceless = 0;
    for (const HalfEdge& e : mesh.halfEdges)
        faceless += e.face < 0 ? 1 : 0;
    // The twins of the four base half-edges lie outside every face.
    EXPECT_EQ(faceless, 4);

    // The apex is surrounded; a base corner is not, and its walk stops at the boundary.
    std::vector<int> apex;
    EXPECT_EQ(mesh.facesAroundVertex(4, apex), 4);
    for (int v = 0; v < 4; ++v) {
        std::vector<int> incoming;
        const int n = mesh.incomingHalfEdges(v, incoming);
        // A base corner has three incoming half-edges; where the walk starts decides how
        // many it meets before the faceless one that ends it.
        EXPECT_GE(n, 2) << "vertex " << v;
        EXPECT_LE(n, 3) << "vertex " << v;
        ASSERT_FALSE(incoming.empty());
        // The walk stops at the faceless half-edge, so that one always comes last.
        EXPECT_EQ(mesh.halfEdges[size_t(incoming.back())].face, -1) << "vertex " << v;
        std::vector<int> around;
        const int faces = mesh.facesAroundVertex(v, around);
        // Each incoming half-edge except the faceless last one contributes one face.
        EXPECT_EQ(faces, n - 1) << "vertex " << v;
        for (int f : around)
            EXPECT_GE(f, 0) << "vertex " << v;
    }
    for (int f = 0; f < 4; ++f) {
        std::vector<int> corners;
        EXPECT_EQ(mesh.faceVertices(f, corners), 3) << "face " << f;
    }
}

TEST(HalfEdgeMesh, AnEdgeListedTwiceTheSameWayLeavesItsTwinFaceless) {
    // Both triangles run 0 -> 1: they disagree in orientation across that edge.
    const HalfEdgeMesh mesh =
        buildHalfEdgeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}}, {3, 0, 1, 2, 3, 0, 1, 3});
    EXPECT_EQ(mesh.edgeCount(), 5);
    // Half-edge 2 is 0 -> 1; the second triangle claims it last and its twin keeps no face.
    const IndexPair ends = mesh.edgeEnds(2);
    EXPECT_EQ(ends.first, 1);
    EXPECT_EQ(ends.second, 0);
    const IndexPair sides = mesh.edgeFaces(2);
    // The second triangle overwrote the face of half-edge 2, and its twin was never claimed.
    EXPECT_EQ(sides.first, 1);
    EXPECT_EQ(sides.second, -1);
    // The first triangle's cycle was rerouted through the second; its walk still ends.
    std::vector<int> corners;
    // Face 0 may no longer return to its start, so only the step cap bounds the result.
    EXPECT_LE(mesh.faceVertices(0, corners), 1000);
    // Resetting corners means the count and contents come from face 1 alone.
    EXPECT_EQ(mesh.faceVertices(1, corners = {}), 3);
}

TEST(HalfEdgeMesh, BrokenCyclesStopAfterAThousandSteps) {
    HalfEdgeMesh mesh = *makeTetrahedron();
    // Send face 0's walk into a loop of two half-edges that never returns to its start.
    std::vector<int> around;
    mesh.faceHalfEdges(0, around);
    ASSERT_EQ(around.size(), 3u);
    // The walk becomes h0, h1, h2, h1, h2, … and never reaches h0 again.
    mesh.halfEdges[size_t(around[2])].next = around[1];
    std::vector<int> walked;
    // The walk stops at the cap, and every step it took is still appended.
    EXPECT_EQ(mesh.faceHalfEdges(0, walked), 1000);
    EXPECT_EQ(walked.size(), 1000u);

    // Around a vertex: a half-edge whose next is its own incoming partner loops in place.
    HalfEdgeMesh loop = *makeTetrahedron();
    const int h0 = loop.meshVertices[0].halfEdge;
    const int other = loop.halfEdges[size_t(loop.halfEdges[size_t(h0)].next)].twin;
    // After this rewiring the walk round vertex 0 keeps cycling without reaching its starting
    // half-edge, so only the cap ends it.
    loop.halfEdges[size_t(other)].next = loop.halfEdges[size_t(h0)].next;
    std::vector<int> incoming;
    EXPECT_EQ(loop.incomingHalfEdges(0, incoming), 1000);
}

TEST(HalfEdgeMesh, MalformedFaceListsStopTheBuild) {
    const std::vector<Vec3> points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    struct Case {
        const char* what;
        std::vector<int> faces;
        int builtFaces;
    } cases[] = {
        {"list ends inside a face", {3, 0, 1, 2, 3, 0, 1}, 1},
        {"vertex out of range", {3, 0, 1, 2, 3, 2, 1, 7}, 1},
        {"negative vertex", {3, 0, 1, -1}, 0},
        {"empty face", {0, 3, 0, 1, 2}, 0},
        {"negative count", {-2, 0, 1}, 0},
    };
    for (const Case& c : cases) {
        const HalfEdgeMesh mesh = buildHalfEdgeMesh(points, c.faces);
        EXPECT_EQ(mesh.faceCount(), c.builtFaces) << c.what;
        // The points are kept whatever the face list holds.
        EXPECT_EQ(mesh.vertexCount(), 3) << c.what;
    }
}

TEST(HalfEdgeMesh, IsolatedVertexHasNothingAround) {
    const HalfEdgeMesh mesh =
        buildHalfEdgeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}}, {3, 0, 1, 2});
    std::vector<int> around;
    // Vertex 3 is in no face, so both walks find nothing, and around ends empty after both calls.
    EXPECT_EQ(mesh.incomingHalfEdges(3, around), 0);
    EXPECT_EQ(mesh.facesAroundVertex(3, around), 0);
    EXPECT_TRUE(around.empty());
}

TEST(HalfEdgeMesh, RebuildingReplacesTheContents) {
    HalfEdgeMesh mesh = *makeCube();
    // build discards the cube's eight vertices, twelve edges and six faces.
    mesh.build({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {3, 0, 1, 2});
    EXPECT_EQ(mesh.vertexCount(), 3);
    EXPECT_EQ(mesh.edgeCount(), 3);
    EXPECT_EQ(mesh.faceCount(), 1);
    const Vec3 c = mesh.faceCentroid(0);
    // (0 + 1 + 0) / 3 = 1/3.
    EXPECT_DOUBLE_EQ(c.x, 1.0 / 3);
    EXPECT_DOUBLE_EQ(c.y, 1.0 / 3);
    EXPECT_DOUBLE_EQ(c.z, 0.0);
}

} // namespace
