// The dual polyhedra scenes as drawn: corner positions, colours and the pictures they make.
#include "scenes/polyhedra/dual_polyhedra_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/elapsed_time.h"
#include "draw/feedback_walker.h"
#include "draw/trackball.h"
#include "support/gl_context.h"
#include "widgets/slider.h"

namespace {

// Feedback hands positions back in window coordinates, where the rasteriser keeps them to a
// small fraction of a pixel; with one pixel spanning 10 units of the capture cube, that is a
// few ten-thousandths of a unit (up to 2e-4 seen), a little more after undoing the pull.
const double feedbackTolerance = 1e-3;
// The scene moves its model 6 units away before drawing.
const Vec3 viewOffset = {0, 0, -6};

DualPolyhedraScene& tetratetra() {
    static DualPolyhedraScene scene("tetratetra", makeTetrahedron(), tetrahedronFaceColours,
                                    tetrahedronFaceColours, "Tetraedro / tetraedro", "");
    return scene;
}
DualPolyhedraScene& cubeocta() {
    static DualPolyhedraScene scene("cubeocta", makeCube(), cubeFaceColours, octahedronFaceColours,
                                    "Cubo / ottaedro", "");
    return scene;
}
DualPolyhedraScene& icododeca() {
    static DualPolyhedraScene scene("icododeca", makeIcosahedron(), icosahedronFaceColours,
                                    dodecahedronFaceColours, "Icosaedro / dodecaedro", "");
    return scene;
}

bool near(const Vec3& a, const Vec3& b, double tolerance) {
    return length(a - b) <= tolerance;
}

std::string str(const Vec3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           ")";
}

// The triangles of a capture are the primitives without a tiny edge; the outline rods,
// 0.02 across, are cut into slivers that all have one.
bool isTriangleFace(const std::vector<Vec3>& corners) {
    if (corners.size() != 3)
        return false;
    for (size_t i = 0; i < 3; ++i)
        if (length(corners[i] - corners[(i + 1) % 3]) < 0.05)
            return false;
    return true;
}

void setTrackballRotation(const Trackball& source) {
    std::copy(source.rotation, source.rotation + 16, polyhedraTrackball.rotation);
    polyhedraTrackball.spinVelocity = {0, 0};
}

class DualPolyhedraSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        gltest::resetState();
        driveElapsedTime(1000);
        setTrackballRotation(Trackball(0, 0));
    }
    void TearDown() override {
        releaseElapsedTime();
        for (DualPolyhedraScene* s : {&tetratetra(), &cubeocta(), &icododeca()})
            s->morphSlider->value = 0;
    }

    // The drawn triangles of a scene at morph parameter t, corners in model coordinates.
    static std::vector<std::vector<Vec3>> drawnTriangles(DualPolyhedraScene& scene, double t) {
        scene.morphSlider->value = t;
        std::vector<std::vector<Vec3>> triangles;
        for (const auto& primitive : gltest::captureGeometry([&] { scene.draw(); })) {
            std::vector<Vec3> corners;
            for (const Vec3& v : primitive.vertices)
                corners.push_back(v - viewOffset);
            if (primitive.kind == GL_POLYGON_TOKEN && isTriangleFace(corners))
                triangles.push_back(corners);
        }
        return triangles;
    }

    // The corners before the pull towards each triangle's centre on the solid. That centre
    // is where the triangle's own centre lies at t = 1, since the pull keeps the centre.
    static std::vector<std::vector<Vec3>> unshrunk(DualPolyhedraScene& scene, double t) {
        const auto onSolid = drawnTriangles(scene, 1);
        auto triangles = drawnTriangles(scene, t);
        EXPECT_EQ(onSolid.size(), triangles.size());
        for (size_t k = 0; k < triangles.size() && k < onSolid.size(); ++k) {
            const Vec3 centre = (1.0 / 3) * (onSolid[k][0] + onSolid[k][1] + onSolid[k][2]);
            for (Vec3& x : triangles[k])
                x = (1 / 0.9) * (x - 0.09999999999999998 * centre);
        }
        return triangles;
    }
};

TEST_F(DualPolyhedraSceneTest, ScenesAreSetUpWithTitleSliderAndTrackball) {
    const struct {
        DualPolyhedraScene* scene;
        const char* key;
        const char* title;
    } cases[] = {{&tetratetra(), "tetratetra", "Tetraedro / tetraedro"},
                 {&cubeocta(), "cubeocta", "Cubo / ottaedro"},
                 {&icododeca(), "icododeca", "Icosaedro / dodecaedro"}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.scene->key(), c.key);
        EXPECT_EQ(c.scene->title(), c.title);
        EXPECT_EQ(c.scene->defaultInteractor(), &polyhedraTrackball) << c.key;
        const Slider* slider = c.scene->morphSlider;
        ASSERT_NE(slider, nullptr) << c.key;
        EXPECT_EQ(slider->anchor, AnchorBottomLeft) << c.key;
        EXPECT_EQ(slider->offset.x, 250) << c.key;
        EXPECT_EQ(slider->offset.y, 20) << c.key;
        EXPECT_EQ(slider->minimum, 0) << c.key;
        EXPECT_EQ(slider->maximum, 1) << c.key;
        EXPECT_EQ(slider->value, 0) << c.key;
        const auto& widgets = c.scene->panel()->widgets;
        EXPECT_TRUE(std::any_of(widgets.begin(), widgets.end(), [&](const auto& w) {
            return w.get() == slider;
        })) << c.key;
        for (int v = 0; v < c.scene->mesh->vertexCount(); ++v)
            // Scaling by 2 / |vertex 0| leaves only rounding on the other vertices.
            EXPECT_NEAR(length(c.scene->mesh->vertexPosition(v)), 2.0, 1e-12)
                << c.key << " vertex " << v;
    }
}

TEST_F(DualPolyhedraSceneTest, CubeAtOneHasItsCornersOnTheCube) {
    const double a = 2 / std::sqrt(3.0);
    const auto triangles = unshrunk(cubeocta(), 1);
    ASSERT_EQ(triangles.size(), 48u);
    std::vector<Vec3> cubeVertices;
    for (const auto& corners : triangles) {
        int atVertex = 0;
        for (const Vec3& x : corners) {
            const double m = std::max({std::fabs(x.x), std::fabs(x.y), std::fabs(x.z)});
            EXPECT_NEAR(m, a, feedbackTolerance) << str(x) << " is off the cube";
            const bool isVertex = std::fabs(std::fabs(x.x) - a) < feedbackTolerance &&
                                  std::fabs(std::fabs(x.y) - a) < feedbackTolerance &&
                                  std::fabs(std::fabs(x.z) - a) < feedbackTolerance;
            if (isVertex) {
                ++atVertex;
                if (std::none_of(cubeVertices.begin(), cubeVertices.end(),
                                 [&](const Vec3& v) { return near(v, x, feedbackTolerance); }))
                    cubeVertices.push_back(x);
            }
        }
        EXPECT_EQ(atVertex, 1) << str(corners[0]) << " " << str(corners[1]) << " "
                               << str(corners[2]);
    }
    EXPECT_EQ(cubeVertices.size(), 8u);
}

TEST_F(DualPolyhedraSceneTest, CubeAtZeroBecomesTheOctahedron) {
    const Vec3 octahedron[6] = {{2, 0, 0},  {-2, 0, 0}, {0, 2, 0},
                                {0, -2, 0}, {0, 0, 2},  {0, 0, -2}};
    const auto triangles = unshrunk(cubeocta(), 0);
    ASSERT_EQ(triangles.size(), 48u);
    std::vector<int> hits(6, 0);
    for (const auto& corners : triangles) {
        for (const Vec3& x : corners)
            EXPECT_NEAR(std::fabs(x.x) + std::fabs(x.y) + std::fabs(x.z), 2.0, feedbackTolerance)
                << str(x) << " is off the octahedron";
        // One corner, the solid's face centre, has become a vertex of the dual. (Feedback may
        // hand the corners back in another rotation, so none is picked by its place.)
        int atVertex = 0;
        for (const Vec3& x : corners)
            for (int i = 0; i < 6; ++i)
                if (near(x, octahedron[i], feedbackTolerance)) {
                    ++atVertex;
                    ++hits[size_t(i)];
                }
        EXPECT_EQ(atVertex, 1) << str(corners[0]) << " " << str(corners[1]) << " "
                               << str(corners[2]);
    }
    // Each octahedron vertex, once a cube face, is shared by that face's eight triangles.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(hits[size_t(i)], 8) << "vertex " << str(octahedron[i]);
}

TEST_F(DualPolyhedraSceneTest, TetrahedronAtZeroIsTurnedInsideOut) {
    const Vec3 solid[4] = {{-1, -1, -1}, {1, 1, -1}, {1, -1, 1}, {-1, 1, 1}};
    const auto triangles = unshrunk(tetratetra(), 0);
    ASSERT_EQ(triangles.size(), 24u);
    std::vector<int> hits(4, 0);
    for (const auto& corners : triangles) {
        int atVertex = 0;
        for (const Vec3& x : corners)
            for (int i = 0; i < 4; ++i)
                if (near(x, (-2 / length(solid[i])) * solid[i], feedbackTolerance)) {
                    ++atVertex;
                    ++hits[size_t(i)];
                }
        EXPECT_EQ(atVertex, 1) << str(corners[0]) << " " << str(corners[1]) << " "
                               << str(corners[2]);
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(hits[size_t(i)], 6) << "opposite of " << str(solid[i]);
}

// What a feedback capture with colours gives: each primitive's corners and its colour.
struct ColouredPrimitive {
    std::vector<Vec3> corners;
    Vec3 colour;
};

// Captures with the lighting reduced to the material's ambient colour: no lights on, and a
// white ambient light for the whole scene.
std::vector<ColouredPrimitive> captureColours(DualPolyhedraScene& scene) {
    const GLfloat white[4] = {1, 1, 1, 1};
    glPushAttrib(GL_LIGHTING_BIT | GL_ENABLE_BIT);
    glEnable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, white);
    std::vector<GLfloat> buffer(1 << 22);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-10, 10, -10, 10, 10, -10);
    glMatrixMode(GL_MODELVIEW);
    glViewport(0, 0, 2, 2);
    glFeedbackBuffer(GLsizei(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    scene.draw();
    const GLint used = glRenderMode(GL_RENDER);
    glViewport(0, 0, gltest::windowWidth, gltest::windowHeight);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();

    std::vector<ColouredPrimitive> out;
    EXPECT_GE(used, 0) << "the feedback buffer overflowed";
    const bool whole = walkFeedback(
        buffer.data(), size_t(std::max(used, 0)), GL_3D_COLOR, [&](const FeedbackPrimitive& f) {
            if (f.token != GL_POLYGON_TOKEN) {
                ADD_FAILURE() << "unexpected feedback token " << f.token;
                return;
            }
            ColouredPrimitive p;
            for (size_t k = 0; k < f.vertexCount; ++k) {
                const GLfloat* v = f.vertex(k);
                p.corners.push_back(
                    {(v[0] - 1.0) * 10, (v[1] - 1.0) * 10, (v[2] * 2.0 - 1.0) * 10});
                p.colour = {v[3], v[4], v[5]};
            }
            out.push_back(p);
        });
    EXPECT_TRUE(whole) << "the feedback buffer did not read as GL writes it";
    return out;
}

TEST_F(DualPolyhedraSceneTest, HalfwayEveryColourIsTheEvenMixOfBothFaces) {
    const struct {
        DualPolyhedraScene* scene;
        const int* faceColours;
        const int* dualFaceColours;
    } cases[] = {{&tetratetra(), tetrahedronFaceColours, tetrahedronFaceColours},
                 {&cubeocta(), cubeFaceColours, octahedronFaceColours},
                 {&icododeca(), icosahedronFaceColours, dodecahedronFaceColours}};
    for (const auto& c : cases) {
        // The face and solid vertex of each triangle, in drawing order: two per half-edge,
        // the half-edge's end first, face after face.
        const HalfEdgeMesh& mesh = *c.scene->mesh;
        std::vector<Vec3> expected;
        for (int f = 0; f < mesh.faceCount(); ++f) {
            std::vector<int> around;
            mesh.faceHalfEdges(f, around);
            for (int h : around) {
                const IndexPair ends = mesh.edgeEnds(h);
                for (int v : {ends.first, ends.second})
                    expected.push_back(0.5 * (polyhedronPalette[c.faceColours[f]] +
                                              polyhedronPalette[c.dualFaceColours[v]]));
            }
        }
        c.scene->morphSlider->value = 0.5;
        std::vector<Vec3> faces;
        for (const ColouredPrimitive& p : captureColours(*c.scene)) {
            if (isTriangleFace(p.corners)) {
                faces.push_back(p.colour);
            } else {
                // Outlines are black.
                EXPECT_LE(length(p.colour), 1e-6) << c.scene->key() << " " << str(p.colour);
            }
        }
        ASSERT_EQ(faces.size(), expected.size()) << c.scene->key();
        // In each scene face 0 is red and touches a vertex whose dual face is green.
        const Vec3 redGreen = {0.5, 0.5, 0};
        EXPECT_TRUE(std::any_of(faces.begin(), faces.end(), [&](const Vec3& v) {
            return near(v, redGreen, 1e-6);
        })) << c.scene->key();
        for (size_t k = 0; k < faces.size(); ++k)
            // Colours pass through single-precision floats on their way through GL.
            EXPECT_NEAR(length(faces[k] - expected[k]), 0.0, 1e-6)
                << c.scene->key() << " triangle " << k << " drew " << str(faces[k]) << ", expected "
                << str(expected[k]);
    }
}

// Pixels of one pure hue: one channel lit, the other two dark.
struct HueCounts {
    int red = 0;
    int green = 0;
    int blue = 0;
    int other = 0;
};

HueCounts countHues() {
    std::vector<unsigned char> rgb(size_t(gltest::windowWidth * gltest::windowHeight * 3));
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, gltest::windowWidth, gltest::windowHeight, GL_RGB, GL_UNSIGNED_BYTE,
                 rgb.data());
    HueCounts counts;
    for (size_t i = 0; i < rgb.size(); i += 3) {
        const int r = rgb[i], g = rgb[i + 1], b = rgb[i + 2];
        const bool lit[3] = {r > 40, g > 40, b > 40};
        const bool dark[3] = {r < 8, g < 8, b < 8};
        if (lit[0] && dark[1] && dark[2])
            ++counts.red;
        else if (lit[1] && dark[0] && dark[2])
            ++counts.green;
        else if (lit[2] && dark[0] && dark[1])
            ++counts.blue;
        else if (lit[0] || lit[1] || lit[2])
            ++counts.other;
    }
    return counts;
}

TEST_F(DualPolyhedraSceneTest, CubeShowsThreeColoursAndTheOctahedronTwo) {
    // The start-up view, turned enough to show three faces of the cube.
    setTrackballRotation(Trackball(10, 20));
    const int savedClear[3] = {ClearColour[0], ClearColour[1], ClearColour[2]};
    std::fill(ClearColour, ClearColour + 3, 0);
    DualPolyhedraScene& scene = cubeocta();
    scene.reshape(gltest::windowWidth, gltest::windowHeight);
    scene.setupGL();

    const struct {
        double t;
        bool blue;
    } cases[] = {{1, true}, {0, false}};
    for (const auto& c : cases) {
        scene.morphSlider->value = c.t;
        scene.clear();
        scene.draw();
        const HueCounts n = countHues();
        // Even the side seen most at a slant covers well over a thousand pixels.
        EXPECT_GT(n.red, 1000) << "t " << c.t;
        EXPECT_GT(n.green, 1000) << "t " << c.t;
        if (c.blue)
            EXPECT_GT(n.blue, 1000) << "t " << c.t;
        else
            EXPECT_EQ(n.blue, 0) << "t " << c.t;
        // Nothing but pure hues, black outlines and background: lighting only scales them.
        EXPECT_EQ(n.other, 0) << "t " << c.t;
    }
    std::copy(savedClear, savedClear + 3, ClearColour);
}

TEST_F(DualPolyhedraSceneTest, DrawingLeavesMatrixAndMaterialAsFound) {
    const GLfloat ambient[4] = {0.25f, 0.5f, 0.75f, 1};
    const GLfloat diffuse[4] = {0.125f, 0.375f, 0.625f, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glTranslated(1, 2, 3);
    const auto before = gltest::readMatrix(GL_MODELVIEW_MATRIX);
    icododeca().morphSlider->value = 0.3;
    icododeca().draw();
    EXPECT_EQ(gltest::readMatrix(GL_MODELVIEW_MATRIX), before);
    EXPECT_EQ(gltest::readInteger(GL_MATRIX_MODE), GL_MODELVIEW);
    for (GLenum face : {GL_FRONT, GL_BACK}) {
        GLfloat a[4], d[4];
        glGetMaterialfv(face, GL_AMBIENT, a);
        glGetMaterialfv(face, GL_DIFFUSE, d);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(a[i], ambient[i]) << "ambient " << i;
            EXPECT_EQ(d[i], diffuse[i]) << "diffuse " << i;
        }
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

} // namespace
