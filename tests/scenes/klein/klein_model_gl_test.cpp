// The Klein bottle's drawing in a real GL context: state left behind, bands, tubes, the cut
// halves and the label texture.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>

#include "klein_scenes_fixture.h"
#include "scenes/klein/klein_bottle_model.h"
#include "scenes/klein/label_image.h"
#include "support/gl_context.h"

namespace {

const double pi = 3.14159265358979323846;

double distance(const Vec3& a, const Vec3& b) {
    const Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// The state a scene sets up before it draws (projection, lighting, light 0, depth test), set
// up by a Klein bottle scene itself.
class KleinModelGLTest : public ::testing::Test {
protected:
    // The state comes from the first Klein scene's own reshape and setupGL; the model is then
    // moved 10 units along −z, and leftover errors are drained so each test's glGetError sees only
    // its own calls.
    void SetUp() override {
        gltest::resetState();
        Scene& scene = kleinScenes().one;
        scene.reshape(gltest::windowWidth, gltest::windowHeight);
        scene.setupGL();
        glTranslated(0, 0, -10);
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    // Turns off the lighting, light 0 and depth test that setupGL turned on.
    void TearDown() override {
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHT0);
    }
};

// Whether p lies within `tolerance` of one of the points.
double nearestDistance(const Vec3& p, const std::vector<Vec3>& points) {
    // Returns the smallest distance from p to any point; with no points it stays 1e300, which
    // fails every tolerance used here.
    double best = 1e300;
    for (const Vec3& q : points)
        best = std::min(best, distance(p, q));
    return best;
}

// Each case builds and draws one model and requires draw() to leave blending, depth, lighting,
// texturing, blend function, unpack alignment, matrix mode and the modelview matrix and depth as
// this test and setupGL set them.
TEST_F(KleinModelGLTest, EveryDrawLeavesTheStateItFound) {
    const struct {
        int kind;
        int drawMode;
        double morph;
    } cases[] = {
        {KleinKindSheetToTube, 0, 0},
        {KleinKindSheetToTube, 0, 0.5},
        {KleinKindSheetToTube, 2, 1},
        {KleinKindTubeToBottle, 0, 0},
        {KleinKindTubeToBottle, 1, 0.5},
        {KleinKindTubeToBottle, 2, 1},
        {KleinKindBottle, 0, 0},
        {KleinKindBottle, 1, 0},
        {KleinKindBottle, 2, 0},
        {3, 2, 0},
        {5, 1, 0},
        {8, 0, 0},
        {KleinKindLabelledBottle, 0, 0.07},
        {KleinKindLabelledBottle, 0, 0.46},
        {KleinKindLabelledBottle, 0, 0.5},
        {KleinKindLabelledBottle, 0, -0.43},
        {KleinKindCutBottle, 0, 0},
        {KleinKindCutBottle, 0, 0.25},
        {KleinKindCutBottle, 2, 0.5},
        {KleinKindCutBottle, 1, 0.75},
        {KleinKindCutBottle, 0, 1},
    };
    // Set explicitly so the blend source and destination checks compare against a known pair.
    glBlendFunc(GL_ONE, GL_ZERO);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << c.kind << " style " << c.drawMode << " morph " << c.morph);
        KleinBottleModel model(c.kind);
        model.drawMode = c.drawMode;
        model.morph = c.morph;
        model.buildProfile();
        model.buildGrid();
        // Read just before draw, so a push without its pop, or any lasting transform, shows as a
        // difference.
        const auto matrix = gltest::readMatrix(GL_MODELVIEW_MATRIX);
        const int depth = gltest::readInteger(GL_MODELVIEW_STACK_DEPTH);
        model.draw();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        EXPECT_FALSE(gltest::isEnabled(GL_BLEND));
        EXPECT_TRUE(gltest::isEnabled(GL_DEPTH_TEST));
        EXPECT_EQ(gltest::readInteger(GL_DEPTH_WRITEMASK), GL_TRUE);
        EXPECT_TRUE(gltest::isEnabled(GL_LIGHT0));
        EXPECT_FALSE(gltest::isEnabled(GL_LIGHT4));
        EXPECT_TRUE(gltest::isEnabled(GL_LIGHTING));
        EXPECT_FALSE(gltest::isEnabled(GL_COLOR_MATERIAL));
        EXPECT_FALSE(gltest::isEnabled(GL_TEXTURE_2D));
        EXPECT_EQ(gltest::readInteger(GL_BLEND_SRC), GL_ONE);
        EXPECT_EQ(gltest::readInteger(GL_BLEND_DST), GL_ZERO);
        EXPECT_EQ(gltest::readInteger(GL_COLOR_MATERIAL_PARAMETER), GL_AMBIENT_AND_DIFFUSE);
        EXPECT_EQ(gltest::readInteger(GL_UNPACK_ALIGNMENT), 4);
        EXPECT_EQ(gltest::readInteger(GL_MATRIX_MODE), GL_MODELVIEW);
        EXPECT_EQ(gltest::readInteger(GL_MODELVIEW_STACK_DEPTH), depth);
        EXPECT_EQ(gltest::readMatrix(GL_MODELVIEW_MATRIX), matrix);
    }
}

// The grid has 99 bands of 49 quads and striped draws 50 of them, every other band from the first.
// Comparing striped × 99 with opaque × 50 avoids integer division: with two primitives a quad,
// opaque is 9702 and striped must be 4900.
TEST_F(KleinModelGLTest, StripedDrawsEveryOtherOfTheNinetyNineBands) {
    KleinBottleModel model(KleinKindBottle);
    auto primitives = [&](int style) {
        model.drawMode = style;
        return gltest::captureGeometry([&] { model.drawSurface(); }).size();
    };
    const std::size_t opaque = primitives(KleinDrawModeOpaque);
    const std::size_t striped = primitives(KleinDrawModeStriped);
    // Each band is a strip of 49 quads, each quad one or more primitives in feedback.
    ASSERT_GT(opaque, 0u);
    EXPECT_EQ(opaque % (99 * 49), 0u) << opaque;
    EXPECT_EQ(striped * 99, opaque * 50) << "striped " << striped << ", opaque " << opaque;
    // Glass sends the surface once and replays it from the list for the highlights.
    EXPECT_EQ(primitives(KleinDrawModeGlass), 2 * opaque);
    // The glass draw leaves its surface in a display list that still exists afterwards.
    EXPECT_TRUE(glIsList(model.displayList(KleinBottleModel::surfaceGlassList)));
}

TEST_F(KleinModelGLTest, EdgeTubesFollowTheEdgeColumnsAndRows) {
    KleinBottleModel model(KleinKindSheetToTube);
    model.morph = 0.6;
    model.buildProfile();
    model.buildGrid();
    const struct {
        bool length;
        double position;
        int line; // column for a length tube, row for a ring tube
    } cases[] = {{true, 0, 0},  {true, 1, 49},  {true, 0.5, 25},
                 {false, 0, 0}, {false, 1, 99}, {false, 0.5, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.length ? "length" : "ring") << " tube at " << c.position);
        std::vector<Vec3> line;
        // The reference line is the model's own vertices down one column, all rows, or along one
        // row, all columns.
        if (c.length)
            for (int i = 0; i < model.rows; ++i)
                line.push_back(model.vertex(i, c.line));
        else
            for (int j = 0; j < model.columns; ++j)
                line.push_back(model.vertex(c.line, j));
        const auto vertices = gltest::allVertices(gltest::captureGeometry([&] {
            if (c.length)
                model.drawLengthTube(c.position, 0, 0.25);
            else
                model.drawRingTube(c.position, 0.5, 0.25);
        }));
        ASSERT_FALSE(vertices.empty());
        for (const Vec3& v : vertices) {
            // Every tube vertex is the tube's radius from its line's vertices; the margin
            // covers feedback's float coordinates and the clipped quads' new corners.
            ASSERT_NEAR(nearestDistance(v, line), 0.04, 0.004);
        }
    }
}

TEST_F(KleinModelGLTest, CutInTwoDrawsOneOrTwoHalvesAndRestoresTheWholeBottle) {
    KleinBottleModel whole(KleinKindCutBottle);
    const std::size_t wholeCount = gltest::captureGeometry([&] { whole.drawSurface(); }).size();

    const struct {
        double morph;
        std::size_t copies;
        double cut;
        double shift; // of the first half along y
        double turn;  // of the second half, degrees
    } cases[] = {{0, 1, 0, 0, 0},
                 {0.25, 2, 0.00001, -1.325, 90},
                 {0.5, 2, 0.00001, -2.65, 180},
                 {1, 2, 1, -2.65, 180}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "morph " << c.morph);
        KleinBottleModel model(KleinKindCutBottle);
        model.morph = c.morph;
        // The half this morph builds, for the expected positions.
        KleinBottleModel half(KleinKindCutBottle);
        half.cut = c.cut;
        half.buildGrid();

        const auto primitives = gltest::captureGeometry([&] { model.drawCutInTwo(); });
        EXPECT_EQ(primitives.size(), c.copies * wholeCount);
        const auto drawn = gltest::allVertices(primitives);
        const double turn = c.turn * pi / 180;
        // Samples rows 0, 33, 66, 99 and columns 0, 12, 24, 36, 48: twenty vertices per half.
        for (int i = 0; i < model.rows; i += 33) {
            for (int j = 0; j < model.columns; j += 12) {
                const Vec3 v = half.vertex(i, j);
                // Feedback returns float window coordinates.
                EXPECT_LT(nearestDistance(v + Vec3{0, c.shift, 0}, drawn), 1e-3)
                    << "first half, " << i << "," << j;
                if (c.copies < 2)
                    continue;
                // Mirrored in z = 0, turned about the line y = 2.65, z = 0, moved with the first.
                const double y = v.y - 2.65;
                const double z = -v.z;
                const Vec3 second = {v.x, 2.65 + y * std::cos(turn) - z * std::sin(turn) + c.shift,
                                     y * std::sin(turn) + z * std::cos(turn)};
                EXPECT_LT(nearestDistance(second, drawn), 1e-3) << "second half, " << i << "," << j;
            }
        }
        // After drawing, cut is 0 and vertices and normals equal the whole bottle's exactly, so
        // the cut lasts only for the draw.
        EXPECT_EQ(model.cut, 0.0);
        for (std::size_t k = 0; k < model.vertices.size(); ++k) {
            ASSERT_EQ(model.vertices[k].z, whole.vertices[k].z) << k;
            ASSERT_EQ(model.normals[k].x, whole.normals[k].x) << k;
        }
    }
}

TEST_F(KleinModelGLTest, LabelledDrawUploadsThePictureAndLeavesTexturingOff) {
    KleinBottleModel model(KleinKindLabelledBottle);
    model.morph = 0.07;
    model.buildProfile();
    model.buildGrid();
    model.draw();
    // The picture lives in the model's own texture object; the default one stays bound.
    EXPECT_EQ(gltest::readInteger(GL_TEXTURE_BINDING_2D), 0);
    // The texture is bound here only to read its size, then 0 is bound again.
    ASSERT_NE(model.labelTexture(), 0u);
    glBindTexture(GL_TEXTURE_2D, model.labelTexture());
    GLint width = 0;
    GLint height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    EXPECT_EQ(width, 512);
    EXPECT_EQ(height, 512);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_FALSE(gltest::isEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsList(model.displayList(KleinBottleModel::labelGlassList)));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(KleinModelGLTest, APictureTheStreamDidNotFillIsStillUsedAndAnEmptyOneIsSkipped) {
    // The 4 by 4 header and a count of 3 fill four of sixteen pixels before the end byte, so the
    // picture is Short yet still uploaded; the width query reads the texture uploadLabelTexture
    // left bound. An image with no pixels is refused, and unpack alignment must be 4 after both
    // calls.
    const unsigned char shortStream[] = {0, 4, 0, 4, 3, 200, 10, 10, 0};
    LabelImage image;
    ASSERT_EQ(decodeLabelImage(shortStream, sizeof shortStream, image, maxLabelSide).status,
              LabelDecodeShort);
    EXPECT_TRUE(uploadLabelTexture(image));
    GLint width = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 4);
    EXPECT_FALSE(uploadLabelTexture(LabelImage{}));
    EXPECT_EQ(gltest::readInteger(GL_UNPACK_ALIGNMENT), 4);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

} // namespace
