// The woven band drawn in a real GL context: red tips, shortened parts and GL state.
#include <GL/gl.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <utility>
#include <vector>

#include "core/model_mesh.h"
#include "scenes/ring/woven_band.h"
#include "scenes/ring/woven_band_scene.h"
#include "support/gl_context.h"
#include "widgets/dial.h"
#include "widgets/slider.h"

namespace {

// Pairs one feedback vertex's position with its lit colour, so a test can find where the vertex
// lies on the band and check its colour in the same pass.
struct ColouredVertex {
    Vec3 position;
    Vec3 colour;
};
using Triangle = std::vector<ColouredVertex>;

// The polygons `draw` emits, with model-space vertices and their lit colours.
std::vector<Triangle> captureColoured(const std::function<void()>& draw) {
    std::vector<Triangle> out;
    for (const auto& primitive : gltest::captureGeometry(draw, 10.0)) {
        // Any token other than a polygon ends the capture with a failure, so the returned list
        // holds only the polygons read before that token.
        if (primitive.kind != GL_POLYGON_TOKEN) {
            ADD_FAILURE() << "unexpected feedback token " << primitive.kind;
            break;
        }
        Triangle polygon;
        // Colour k belongs to vertex k; the loop runs over the vertex count and indexes the
        // colours with it.
        for (size_t k = 0; k < primitive.vertices.size(); ++k)
            polygon.push_back({primitive.vertices[k], primitive.colours[k]});
        out.push_back(polygon);
    }
    return out;
}

// Feedback returns positions as the rasteriser holds them, a few 1e-4 off over a range of
// 20; neighbouring samples lie at least 0.04 apart.
const double feedbackPrecision = 2e-3;

// Plain Euclidean distance, compared against feedbackPrecision when matching drawn vertices to
// predicted ones.
double distance(const Vec3& a, const Vec3& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                     (a.z - b.z) * (a.z - b.z));
}

// Red means a red channel above 0.95 with green and blue under 0.15. The face material (0.5, 0.55,
// 0.8) fails on red, so only a tip colour passes.
bool isTipRed(const Vec3& c) {
    return c.x > 0.95 && c.y < 0.15 && c.z < 0.15;
}
// Pink is a full red channel with green near 0.5; blue is not checked. The face colour fails this
// test because its red is only 0.5.
bool isEndPink(const Vec3& c) {
    return c.x > 0.95 && std::fabs(c.y - 0.5) < 0.02;
}

// Lit by ambient light alone, every vertex takes exactly its material's ambient colour.
class WovenBandGLTest : public ::testing::Test {
protected:
    // White global ambient with LIGHT0 off leaves ambient light as the only light, so each
    // vertex's colour equals its material's ambient colour and the fixed thresholds in isTipRed
    // and isEndPink can be applied.
    void SetUp() override {
        gltest::resetState();
        const GLfloat white[] = {1, 1, 1, 1};
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, white);
        glDisable(GL_LIGHT0);
        glEnable(GL_LIGHTING);
        glEnable(GL_NORMALIZE);
        faceColour();
        // The scene is one static instance shared by every test, so its sliders and dial are reset
        // here; otherwise values set by an earlier test would carry over.
        scene().bandSlider->value = 0;
        scene().rimSlider->value = 0;
        scene().turnDial->setAngle(0);
    }
    void TearDown() override {
        // Puts back GL's default global ambient of 0.2, turns LIGHT0 on again and turns lighting
        // off, so later tests in the same context do not inherit this fixture's lighting.
        const GLfloat standard[] = {0.2f, 0.2f, 0.2f, 1};
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, standard);
        glEnable(GL_LIGHT0);
        glDisable(GL_LIGHTING);
    }
    // What the scene sets before drawing the faces.
    static void faceColour() {
        // A bluish colour that passes neither colour predicate. Tests set it again before each
        // capture, so a material left by an earlier draw cannot colour the next part.
        const GLfloat faces[] = {0.5f, 0.55f, 0.8f, 0.8f};
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, faces);
    }
    static WovenBandScene& scene() {
        // Built on first use and then reused by every test in the fixture; this is why SetUp
        // resets its controls.
        static WovenBandScene instance;
        return instance;
    }
};

// Where drawBandPart puts the two vertices of sample i of a face.
std::array<Vec3, 2> faceVertices(int part, double a, int i) {
    // Bit 1 of part picks the side of U (sA) and bit 0 picks sB. The N offset is 0.05·sB·sA, so
    // part 3 gets +0.05N, part 2 gets −0.05N, part 1 gets −0.05N and part 0 gets +0.05N.
    const double sA = (part & 2) ? 1 : -1, sB = (part & 1) ? 1 : -1;
    // Sample i maps to parameter i/649, so sample 649 lands on parameter 1 and a whole band of 650
    // samples spans 0 to 1.
    const BandFrame f = bandFrameAt(i / 649.0, a);
    const Vec3 side = (0.05 * sB * sA) * f.N;
    // The inner vertex sits 0.6·w along U, where w is the hole width: it is 1 at sample 16 and 0
    // between holes, where the inner vertex falls on P itself. The outer vertex is always 0.8
    // along U.
    return {f.P + (0.6 * holeProfileAt(i).w * sA) * f.U + side, f.P + (0.8 * sA) * f.U + side};
}

TEST_F(WovenBandGLTest, FaceTipsAreRedOverTheFirstThreeAndLastFourSamples) {
    struct Case {
        int part;
        double cut;
    };
    // Together the cases cover all four face parts. Cut 0 is a whole band with no tips, and cut
    // 0.99 leaves only a short stub.
    const Case cases[] = {{3, 0.5}, {0, 0.5}, {2, 0.2}, {1, 0.99}, {3, 0.0}};
    const double a = 0.3;
    for (const Case& c : cases) {
        const int n = bandSampleCount(c.cut);
        std::vector<std::array<Vec3, 2>> expected;
        for (int i = 0; i < n; ++i)
            expected.push_back(faceVertices(c.part, a, i));
        faceColour();
        const auto polygons = captureColoured([&] { drawBandPart(c.part, a, c.cut); });
        ASSERT_FALSE(polygons.empty()) << "part " << c.part << " cut " << c.cut;
        // Marks each predicted sample that some drawn vertex matches, so the loop at the end can
        // find samples that were never drawn.
        std::vector<bool> seen(size_t(n), false);
        for (const Triangle& t : polygons)
            for (const ColouredVertex& v : t) {
                // Brute-force nearest sample over both predicted vertices of every sample. Its
                // index decides whether the vertex should be red.
                int nearest = -1;
                double best = 1e9;
                for (int i = 0; i < n; ++i)
                    for (const Vec3& e : expected[size_t(i)])
                        if (distance(v.position, e) < best) {
                            best = distance(v.position, e);
                            nearest = i;
                        }
                // A vertex farther than feedbackPrecision from every predicted vertex is not on
                // the face being drawn, and the whole test stops.
                ASSERT_LT(best, feedbackPrecision) << "a vertex off the band, part " << c.part;
                seen[size_t(nearest)] = true;
                // Tips are samples 0 to 2 and n−4 to n−1, and only when the band is cut. For cut
                // 0.5 (n = 325), these are samples 0, 1, 2 and 321 to 324.
                const bool tip = c.cut > 0 && (nearest < 3 || nearest >= n - 4);
                EXPECT_EQ(isTipRed(v.colour), tip)
                    << "sample " << nearest << " of " << n << ", part " << c.part << " cut "
                    << c.cut << ", colour " << v.colour.x << " " << v.colour.y << " " << v.colour.z;
            }
        for (int i = 0; i < n; ++i)
            EXPECT_TRUE(seen[size_t(i)]) << "sample " << i << " missing, cut " << c.cut;
    }
}

// Recorded for a model, the band's faces and hole walls make one slab that faces outwards: no
// edge run the same way by two parts, and none shared by more than two triangles, as it would
// be where the two sides' walls lay on each other between the holes.
TEST_F(WovenBandGLTest, ForAModelTheSlabFacesOutwardsWithoutWallsBetweenTheHoles) {
    // Records all eight parts with the model flag set, at turn 0.3 and no cut, and collects them
    // as triangles.
    std::vector<DrawnTriangle> drawn;
    for (int part = 0; part < 8; ++part)
        for (const Triangle& polygon :
             captureColoured([part] { drawBandPart(part, 0.3, 0, true); }))
            for (size_t k = 1; k + 1 < polygon.size(); ++k) {
                DrawnTriangle t;
                t.corners[0] = polygon[0].position;
                t.corners[1] = polygon[k].position;
                t.corners[2] = polygon[k + 1].position;
                drawn.push_back(t);
            }
    // Positions computed alike come back from feedback alike.
    const ModelMesh mesh = buildModelMesh(drawn, 1e-9);
    // Counts each directed edge in triangle winding order. Two consistently oriented neighbours
    // run their shared edge in opposite directions.
    std::map<std::pair<int, int>, int> runs;
    for (const auto& t : mesh.triangles)
        for (size_t k = 0; k < 3; ++k)
            ++runs[{t[k], t[(k + 1) % 3]}];
    int reversed = 0;
    for (const auto& run : runs)
        reversed += run.second > 1;
    EXPECT_EQ(reversed, 0) << "edges run the same way by two triangles";
    const EdgeCounts edges = countEdges(mesh);
    EXPECT_EQ(edges.overShared, 0);
    // Open only along the band's edge, which runs inside the edge tube: 649 segments of each
    // of the four faces.
    EXPECT_EQ(edges.open, 4 * 649);
    // A positive signed volume is taken as the closed surface facing outwards.
    EXPECT_GT(signedVolume(mesh), 0.0);
}

TEST_F(WovenBandGLTest, HoleWallsHaveNoTips) {
    // Part 6 at turn 0 with cut 0.5: even on a shortened band, this part shows no red tip colour.
    const auto polygons = captureColoured([] { drawBandPart(6, 0, 0.5); });
    ASSERT_FALSE(polygons.empty());
    for (const Triangle& t : polygons)
        for (const ColouredVertex& v : t)
            EXPECT_FALSE(isTipRed(v.colour));
}

TEST_F(WovenBandGLTest, RimTubeTipsAreItsFirstAndLastSegments) {
    const double a = -0.4;
    for (double cut : {0.5, 0.0, 0.97}) {
        // One ring centre per segment boundary, n+1 in all. At cut 0 the 200 segments reach
        // parameter 2. Since U flips at parameter 1, the centres 0.8 along U follow one band edge
        // and then the other.
        const int n = rimSegmentCount(cut);
        std::vector<Vec3> ringCentres;
        for (int i = 0; i <= n; ++i) {
            const BandFrame f = bandFrameAt(0.01 * i, a);
            ringCentres.push_back(f.P + 0.8 * f.U);
        }
        faceColour();
        const auto polygons = captureColoured([&] { drawRimTube(a, cut); });
        std::vector<bool> seen(size_t(n), false);
        for (const Triangle& t : polygons) {
            // A segment's triangles join its two rings; the lower one names the segment.
            int segment = n;
            for (const ColouredVertex& v : t) {
                int nearest = 0;
                for (int i = 1; i <= n; ++i)
                    if (distance(v.position, ringCentres[size_t(i)]) <
                        distance(v.position, ringCentres[size_t(nearest)]))
                        nearest = i;
                // Every tube vertex must lie 0.08 from its nearest ring centre, within
                // feedbackPrecision.
                EXPECT_NEAR(distance(v.position, ringCentres[size_t(nearest)]), 0.08,
                            feedbackPrecision);
                // The lowest ring index names the segment. It starts at n, so a triangle touching
                // only the last ring fails the assertion that follows.
                segment = std::min(segment, nearest);
            }
            ASSERT_LT(segment, n);
            seen[size_t(segment)] = true;
            // Only the first and last segments are tips, and only when cut. The check reads t[0]
            // alone, so it expects one colour per triangle.
            const bool tip = cut > 0 && (segment == 0 || segment == n - 1);
            EXPECT_EQ(isTipRed(t[0].colour), tip) << "segment " << segment << " of " << n;
        }
        // Every segment must have been matched by at least one triangle.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), true), n) << "cut " << cut;
    }
}

TEST_F(WovenBandGLTest, SceneShowsTipsAndEndsOnlyWhenTheBandIsShortened) {
    struct Case {
        double band, rim;
        bool red, pink;
    };
    // Cutting only the rim gives red tips but no pink ends, so pink is expected only when the band
    // slider shortens the band.
    const Case cases[] = {
        {0, 0, false, false},
        {0.5, 0, true, true},
        {0, 0.5, true, false},
        {1, 1, false, false}, // nothing left to draw at all
    };
    for (const Case& c : cases) {
        scene().bandSlider->value = c.band;
        scene().rimSlider->value = c.rim;
        bool red = false, pink = false;
        size_t count = 0;
        for (const Triangle& t : captureColoured([] { scene().draw(); }))
            for (const ColouredVertex& v : t) {
                red = red || isTipRed(v.colour);
                pink = pink || isEndPink(v.colour);
                ++count;
            }
        EXPECT_EQ(red, c.red) << "band " << c.band << " rim " << c.rim;
        EXPECT_EQ(pink, c.pink) << "band " << c.band << " rim " << c.rim;
        // Nothing at all is drawn exactly when both sliders are at 1.
        EXPECT_EQ(count == 0, c.band == 1 && c.rim == 1) << "band " << c.band << " rim " << c.rim;
    }
}

TEST_F(WovenBandGLTest, SceneTurnsEveryCrossSectionByTheDialAngle) {
    // The scene's own trackball starts unturned, so the model only moves 10 units away.
    scene().rimSlider->value = 1;
    for (double angle : {0.0, 1.1, -4.0}) {
        scene().turnDial->setAngle(angle);
        const auto drawn = gltest::allVertices(gltest::captureGeometry([] { scene().draw(); }, 14));
        for (int part = 0; part < 4; ++part)
            for (int sample : {0, 16, 20, 40, 649})
                for (const Vec3& e : faceVertices(part, angle, sample)) {
                    double best = 1e9;
                    for (const Vec3& v : drawn)
                        best = std::min(best, distance(v, e + Vec3{0, 0, -10}));
                    EXPECT_LT(best, feedbackPrecision)
                        << "angle " << angle << " part " << part << " sample " << sample;
                }
    }
}

TEST_F(WovenBandGLTest, DrawingLeavesTheMatrixAndMatrixMode) {
    // A non-identity modelview before drawing shows up any push without a pop, or any matrix the
    // draw overwrites.
    glTranslated(0.5, 0, -1);
    const auto before = gltest::readMatrix(GL_MODELVIEW_MATRIX);
    // Mid-range values make both the band and the rim draw shortened, so the shortened paths are
    // the ones checked.
    scene().bandSlider->value = 0.3;
    scene().rimSlider->value = 0.6;
    scene().draw();
    EXPECT_EQ(gltest::readMatrix(GL_MODELVIEW_MATRIX), before);
    EXPECT_EQ(gltest::readInteger(GL_MATRIX_MODE), GL_MODELVIEW);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(WovenBandGLTest, TitleAndControls) {
    EXPECT_EQ(scene().title(), "Moebius intrecciato");
    EXPECT_EQ(scene().key(), "ring");
    EXPECT_EQ(scene().defaultInteractor(), &scene().trackball);
    // Hit points are given for an 800 × 600 panel, so the panel is sized before they are tested.
    scene().panel()->resize(800, 600);
    EXPECT_EQ(scene().interactorAt({150, 60}), static_cast<Interactor*>(scene().bandSlider));
    EXPECT_EQ(scene().interactorAt({150, 20}), static_cast<Interactor*>(scene().rimSlider));
    EXPECT_EQ(scene().interactorAt({250, 20}), static_cast<Interactor*>(scene().turnDial));
    // A point away from every control falls through to the trackball.
    EXPECT_EQ(scene().interactorAt({400, 300}), &scene().trackball);
}

} // namespace
