// The captured mesh: merging corners, leaving out collapsed and repeated triangles, edges,
// winding, normals and measures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "core/model_mesh.h"
#include "support/vec_expect.h"

namespace {

const ModelColour red = {255, 0, 0, 255};
const ModelColour green = {0, 255, 0, 255};
const double tolerance = 1e-5;

DrawnTriangle tri(const Vec3& a, const Vec3& b, const Vec3& c, ModelColour colour = red) {
    DrawnTriangle t;
    t.corners[0] = a;
    t.corners[1] = b;
    t.corners[2] = c;
    t.colour = colour;
    return t;
}

// The corner tetrahedron (volume 1/6), with two faces wound inwards and two outwards.
std::vector<DrawnTriangle> mixedTetrahedron() {
    const Vec3 o{0, 0, 0}, x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    return {tri(o, x, y), tri(o, z, x), tri(o, z, y), tri(x, z, y)};
}

// The unit cube from 12 triangles, each face split along a diagonal, windings as they come.
std::vector<DrawnTriangle> cube() {
    std::vector<DrawnTriangle> out;
    for (int axis = 0; axis < 3; ++axis)
        for (double side : {0.0, 1.0}) {
            auto corner = [&](double s, double t) {
                double c[3];
                c[axis] = side;
                c[(axis + 1) % 3] = s;
                c[(axis + 2) % 3] = t;
                return Vec3{c[0], c[1], c[2]};
            };
            out.push_back(tri(corner(0, 0), corner(1, 0), corner(1, 1)));
            out.push_back(tri(corner(0, 0), corner(1, 1), corner(0, 1)));
        }
    return out;
}

// Whether every edge of two triangles is run in opposite directions by them.
bool windingAgrees(const ModelMesh& mesh) {
    std::set<std::pair<int, int>> directed;
    for (const auto& t : mesh.triangles)
        for (size_t k = 0; k < 3; ++k)
            if (!directed.insert({t[k], t[(k + 1) % 3]}).second)
                return false;
    return true;
}

TEST(ModelMeshTest, CornersWithinTheToleranceBecomeOneVertex) {
    struct Case {
        const char* what;
        double offset; // of the second triangle's copy of the shared edge
        double base;   // where the shared edge lies along x
        int vertices;
    } cases[] = {
        {"exactly shared", 0.0, 0.0, 4},
        {"within the tolerance", 0.9 * tolerance, 0.0, 4},
        {"beyond the tolerance", 1.5 * tolerance, 0.0, 6},
        // Rounding lands the two copies on either side of a wall of the lookup grid.
        {"across a grid wall", 2e-12, 5 * tolerance - 1e-12, 4},
    };
    for (const Case& c : cases) {
        const Vec3 p{c.base, 0, 0}, q{c.base, 1, 0};
        const Vec3 d{c.offset, 0, 0};
        const ModelMesh mesh = buildModelMesh(
            {tri(p, q, {c.base - 1, 0, 0}), tri(q + d, p + d, {c.base + 1, 0, 0})}, tolerance);
        EXPECT_EQ(mesh.vertices.size(), size_t(c.vertices)) << c.what;
        EXPECT_EQ(countEdges(mesh).shared, c.vertices == 4 ? 1 : 0) << c.what;
    }
}

TEST(ModelMeshTest, CollapsedAndRepeatedTrianglesAreLeftOutAndTheFirstColourKept) {
    const Vec3 a{0, 0, 0}, b{1, 0, 0}, c{0, 1, 0};
    const ModelMesh mesh =
        buildModelMesh({tri(a, b, c, red), tri(c, b, a, green), // the same surface drawn again
                        tri(a, {0.5 * tolerance, 0, 0}, {0, 0, 7}, green), // two corners merge
                        tri(a, b, {NAN, 0, 0}, green)},
                       tolerance);
    ASSERT_EQ(mesh.triangles.size(), 1u);
    EXPECT_EQ(mesh.vertices.size(), 3u) << "no vertex is left over from the triangles left out";
    ASSERT_EQ(mesh.colours.size(), 1u);
    EXPECT_TRUE(mesh.colours[0] == red);
}

TEST(ModelMeshTest, EdgesAreCountedByHowManyTrianglesShareThem) {
    const Vec3 o{0, 0, 0}, x{1, 0, 0};
    struct Case {
        const char* what;
        std::vector<DrawnTriangle> drawn;
        int open, shared, overShared;
    } cases[] = {
        {"one triangle", {tri(o, x, {0, 1, 0})}, 3, 0, 0},
        {"a tetrahedron", mixedTetrahedron(), 0, 6, 0},
        {"a cube", cube(), 0, 18, 0},
        {"three fins on one edge",
         {tri(o, x, {0, 1, 0}), tri(o, x, {0, 0, 1}), tri(o, x, {0, -1, -1})},
         6,
         0,
         1},
    };
    for (const Case& c : cases) {
        const EdgeCounts edges = countEdges(buildModelMesh(c.drawn, tolerance));
        EXPECT_EQ(edges.open, c.open) << c.what;
        EXPECT_EQ(edges.shared, c.shared) << c.what;
        EXPECT_EQ(edges.overShared, c.overShared) << c.what;
        EXPECT_EQ(edges.closed(), c.open == 0 && c.overShared == 0) << c.what;
    }
}

// The same triangles with every winding reversed, as a scene drawing its inside would give.
std::vector<DrawnTriangle> turnedRound(std::vector<DrawnTriangle> drawn) {
    for (auto& t : drawn)
        std::swap(t.corners[1], t.corners[2]);
    return drawn;
}

TEST(ModelMeshTest, ClosedSolidsAreWoundOutwards) {
    struct Case {
        const char* what;
        std::vector<DrawnTriangle> drawn;
        double volume;
        Vec3 inside;
    } cases[] = {{"tetrahedron", mixedTetrahedron(), 1.0 / 6.0, {0.25, 0.25, 0.25}},
                 {"cube", cube(), 1.0, {0.5, 0.5, 0.5}}};
    for (const Case& c : cases)
        for (bool inward : {false, true}) {
            const std::string what = std::string(c.what) + (inward ? " drawn inward" : "");
            ModelMesh mesh = buildModelMesh(inward ? turnedRound(c.drawn) : c.drawn, tolerance);
            orientConsistently(mesh);
            EXPECT_TRUE(windingAgrees(mesh)) << what;
            // Sums of products of exact small coordinates.
            EXPECT_NEAR(signedVolume(mesh), c.volume, 1e-12) << what;
            const auto normals = triangleNormals(mesh);
            for (size_t t = 0; t < normals.size(); ++t) {
                const Vec3 outward = mesh.vertices[size_t(mesh.triangles[t][0])] - c.inside;
                EXPECT_GT(dot(normals[t], outward), 0.0) << what << ", triangle " << t;
            }
        }
}

// A tube around z, radius 1, from z = 0 to `height`, open at both ends: `sides` quads, each
// split in two, wound outwards.
std::vector<DrawnTriangle> openTube(int sides, double height) {
    std::vector<DrawnTriangle> out;
    auto at = [&](int i, double z) {
        const double a = 2 * M_PI * i / sides;
        return Vec3{std::cos(a), std::sin(a), z};
    };
    for (int i = 0; i < sides; ++i) {
        out.push_back(tri(at(i, 0), at(i + 1, 0), at(i + 1, height)));
        out.push_back(tri(at(i, 0), at(i + 1, height), at(i, height)));
    }
    return out;
}

// The unit cube without its top face, windings as they come.
std::vector<DrawnTriangle> openBox() {
    std::vector<DrawnTriangle> out = cube();
    out.erase(std::remove_if(out.begin(), out.end(),
                             [](const DrawnTriangle& t) {
                                 return t.corners[0].z == 1 && t.corners[1].z == 1 &&
                                        t.corners[2].z == 1;
                             }),
              out.end());
    return out;
}

// A square sheet in the plane z = 0 from two triangles, facing +z.
std::vector<DrawnTriangle> flatSheet() {
    return {tri({0, 0, 0}, {1, 0, 0}, {1, 1, 0}), tri({0, 0, 0}, {1, 1, 0}, {0, 1, 0})};
}

// Whether every triangle of the mesh faces away from the axis through `centre` along
// `axis` (the whole of each triangle lying to one side of it).
bool facesAwayFrom(const ModelMesh& mesh, const Vec3& centre, const Vec3& axis) {
    const auto normals = triangleNormals(mesh);
    for (size_t t = 0; t < normals.size(); ++t) {
        const auto& v = mesh.triangles[t];
        Vec3 away = (1.0 / 3.0) * (mesh.vertices[size_t(v[0])] + mesh.vertices[size_t(v[1])] +
                                   mesh.vertices[size_t(v[2])]) -
                    centre;
        away = away - dot(away, axis) * axis;
        if (dot(normals[t], away) <= 0)
            return false;
    }
    return true;
}

TEST(ModelMeshTest, OpenPiecesFaceOutwardsRoundWhatTheyAlmostEnclose) {
    struct Case {
        const char* what;
        std::vector<DrawnTriangle> drawn;
        Vec3 centre, axis; // every triangle must face away from this axis
    } cases[] = {
        {"a tube open at its ends", openTube(24, 3), {0, 0, 0}, {0, 0, 1}},
        {"a ring half as high as it is wide", openTube(24, 0.5), {0, 0, 0}, {0, 0, 1}},
        {"a box without its lid", openBox(), {0.5, 0.5, 0.5}, {0, 0, 0}},
    };
    for (const Case& c : cases)
        for (bool inward : {false, true}) {
            const std::string what = std::string(c.what) + (inward ? " drawn inward" : "");
            ModelMesh mesh = buildModelMesh(inward ? turnedRound(c.drawn) : c.drawn, tolerance);
            ASSERT_GT(countEdges(mesh).open, 0) << what;
            orientConsistently(mesh);
            EXPECT_TRUE(windingAgrees(mesh)) << what;
            EXPECT_TRUE(facesAwayFrom(mesh, c.centre, c.axis)) << what;
        }
}

TEST(ModelMeshTest, ASheetThatEnclosesNothingKeepsTheWindingItWasDrawnWith) {
    for (bool down : {false, true}) {
        ModelMesh mesh = buildModelMesh(down ? turnedRound(flatSheet()) : flatSheet(), tolerance);
        orientConsistently(mesh);
        for (const Vec3& n : triangleNormals(mesh))
            EXPECT_NEAR(n.z, down ? -1.0 : 1.0, 1e-12) << (down ? "drawn facing -z" : "facing +z");
    }
}

TEST(ModelMeshTest, OneSidedSurfacesKeepTheirTrianglesAndNormals) {
    // A Moebius band of 12 quads: the winding cannot agree everywhere.
    std::vector<DrawnTriangle> drawn;
    const int n = 12;
    auto point = [&](int i, double s) {
        const double a = 2 * M_PI * i / n, twist = a / 2;
        const double r = 2 + s * std::cos(twist);
        return Vec3{r * std::cos(a), r * std::sin(a), s * std::sin(twist)};
    };
    for (int i = 0; i < n; ++i) {
        drawn.push_back(tri(point(i, -0.5), point(i, 0.5), point(i + 1, 0.5)));
        drawn.push_back(tri(point(i, -0.5), point(i + 1, 0.5), point(i + 1, -0.5)));
    }
    ModelMesh mesh = buildModelMesh(drawn, tolerance);
    ASSERT_EQ(mesh.vertices.size(), size_t(2 * n)) << "the ends meet swapped";
    std::set<std::set<int>> before;
    for (const auto& t : mesh.triangles)
        before.insert({t[0], t[1], t[2]});
    orientConsistently(mesh);
    std::set<std::set<int>> after;
    for (const auto& t : mesh.triangles)
        after.insert({t[0], t[1], t[2]});
    EXPECT_EQ(before, after);
    EXPECT_EQ(countEdges(mesh).open, 2 * n) << "one boundary, twice around";

    // Where the winding flips, side by side in one plane, the normals must not cancel out.
    const ModelMesh flipped = buildModelMesh(
        {tri({0, 0, 0}, {1, 0, 0}, {0, 1, 0}), tri({1, 0, 0}, {0, 1, 0}, {1, 1, 0})}, tolerance);
    const auto normals = vertexNormals(flipped);
    for (size_t v = 0; v < normals.size(); ++v)
        EXPECT_NEAR(std::fabs(normals[v].z), 1.0, 1e-12) << "vertex " << v;
}

TEST(ModelMeshTest, CornerNormalsAreSharpAtCreasesAndSmoothOnBends) {
    struct Case {
        const char* what;
        double foldDegrees; // between the two halves of a folded square
        bool smooth;
    } cases[] = {{"a gentle bend", 10.0, true}, {"a box edge", 90.0, false}};
    for (const Case& c : cases) {
        const double a = c.foldDegrees * M_PI / 180;
        const Vec3 p{0, 0, 0}, q{0, 1, 0}, flat{-1, 0, 0};
        const Vec3 folded{std::cos(a), 0, std::sin(a)};
        ModelMesh mesh = buildModelMesh({tri(p, q, flat), tri(q, p, folded)}, tolerance);
        const auto corners = cornerNormals(mesh, 40.0);
        const auto faces = triangleNormals(mesh);
        // Corner 0 of the first triangle is the shared vertex p.
        const Vec3 atP = corners[0][0];
        if (c.smooth) {
            const Vec3 mean = normalised(faces[0] + faces[1]);
            expectVecNear(atP, mean, 1e-12, c.what);
        } else {
            expectVecNear(atP, faces[0], 1e-12, c.what);
        }
        expectVecNear(corners[0][2], faces[0], 1e-12, "the unshared corner");
    }
}

TEST(ModelMeshTest, ScalingMultipliesBoundsAndVolume) {
    ModelMesh mesh = buildModelMesh(cube(), tolerance);
    orientConsistently(mesh);
    scaleModel(mesh, 20);
    const Bounds b = boundsOf(mesh);
    expectVecNear(b.low, {0, 0, 0}, 0, "low corner");
    expectVecNear(b.high, {20, 20, 20}, 0, "high corner");
    EXPECT_NEAR(signedVolume(mesh), 8000.0, 1e-9); // sums of exact products of 20
    const Bounds empty = boundsOf(ModelMesh{});
    expectVecNear(empty.high, {0, 0, 0}, 0, "empty mesh");
}

TEST(ModelMeshTest, AModelIsScaledToItsLongestSide) {
    struct Case {
        const char* what;
        Vec3 size;      // the unit cube stretched to this
        double longest; // asked for
        Vec3 expected;
    } cases[] = {
        {"longest along x", {4, 1, 2}, 100, {100, 25, 50}},
        {"longest along z, shrunk", {0.5, 1, 8}, 2, {0.125, 0.25, 2}},
        {"sides alike", {3, 3, 3}, 100, {100, 100, 100}},
    };
    for (const Case& c : cases) {
        ModelMesh mesh = buildModelMesh(cube(), tolerance);
        for (Vec3& v : mesh.vertices)
            v = Vec3{v.x * c.size.x, v.y * c.size.y, v.z * c.size.z};
        scaleToLongestSide(mesh, c.longest);
        const Bounds b = boundsOf(mesh);
        expectVecNear(b.high - b.low, c.expected, 1e-12, c.what);
    }
    // A single point, or nothing at all, has no side to measure: left as it is.
    ModelMesh point;
    point.vertices = {{2, 3, 4}};
    scaleToLongestSide(point, 100);
    expectVecNear(point.vertices[0], {2, 3, 4}, 0, "a single point");
    ModelMesh empty;
    scaleToLongestSide(empty, 100);
    EXPECT_TRUE(empty.vertices.empty());
}

TEST(ModelMeshTest, TheSizesThatMayBeAskedFor) {
    struct Case {
        double size;
        bool allowed;
    } cases[] = {{defaultModelSize, true},
                 {smallestModelSize, true},
                 {largestModelSize, true},
                 {0.999, false},
                 {1000.001, false},
                 {0, false},
                 {-100, false},
                 {NAN, false},
                 {INFINITY, false}};
    for (const Case& c : cases)
        EXPECT_EQ(modelSizeAllowed(c.size), c.allowed) << c.size;
}

TEST(ModelMeshTest, LyingOnTheBuildPlatePutsTheShortestSideUpAndTheLowestPointAtZero) {
    struct Case {
        const char* what;
        Vec3 size, offset; // the unit cube stretched to `size`, moved by `offset`
        Vec3 expected;     // the box after: across, deep, high
    };
    const Case cases[] = {
        {"thin along y, the scene's up", {4, 1, 3}, {5, -2, 7}, {4, 3, 1}},
        {"thin along z, a card facing the viewer", {4, 3, 0.5}, {0, 0, 0}, {4, 3, 0.5}},
        {"thin along x", {0.5, 3, 4}, {-1, 1, 1}, {3, 4, 0.5}},
        {"sides alike: the scene's up goes up", {2, 2, 2}, {1, 1, 1}, {2, 2, 2}},
        {"y tied with x for thinnest: y stays up", {1, 1, 3}, {0, 0, 0}, {1, 3, 1}},
    };
    for (const Case& c : cases) {
        ModelMesh mesh = buildModelMesh(cube(), tolerance);
        orientConsistently(mesh);
        for (Vec3& v : mesh.vertices)
            v = Vec3{v.x * c.size.x, v.y * c.size.y, v.z * c.size.z} + c.offset;
        const double volume = signedVolume(mesh);
        layOnBuildPlate(mesh);
        const Bounds b = boundsOf(mesh);
        expectVecNear(b.high - b.low, c.expected, 1e-12, c.what);
        EXPECT_NEAR(b.low.z, 0.0, 1e-12) << c.what;
        EXPECT_NEAR(b.low.x + b.high.x, 0.0, 1e-12) << c.what << ": centred across";
        EXPECT_NEAR(b.low.y + b.high.y, 0.0, 1e-12) << c.what << ": centred in depth";
        EXPECT_NEAR(signedVolume(mesh), volume, 1e-9) << c.what << ": turned, never mirrored";
    }
}

} // namespace
