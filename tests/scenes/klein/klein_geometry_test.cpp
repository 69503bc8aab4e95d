// The Klein bottle model: phases, control points, frames and the grid of each shape.
#include <gtest/gtest.h>

#include <cmath>

#include "scenes/klein/klein_bottle_model.h"

namespace {

const double pi = 3.14159265358979323846;

// A model of a kind, rebuilt at a morph value.
struct Built {
    // Morph is set before building, and the profile is built before the grid, because the grid is
    // sampled from the curve and frames the profile leaves.
    Built(int kind, double morph) : model(kind) {
        model.morph = morph;
        model.buildProfile();
        model.buildGrid();
    }
    KleinBottleModel model;
};

// One tolerance covers all nine points; a failure names the point and the axis.
void expectControlPoints(const KleinBottleModel& m, const Vec3 (&expected)[9], double tolerance) {
    for (int i = 0; i < 9; ++i) {
        const Vec3& p = m.curve.controlPoints[i];
        EXPECT_NEAR(p.x, expected[i].x, tolerance) << "P" << i << ".x";
        EXPECT_NEAR(p.y, expected[i].y, tolerance) << "P" << i << ".y";
        EXPECT_NEAR(p.z, expected[i].z, tolerance) << "P" << i << ".z";
    }
}

// The closed bottle's points (R = 1.1).
const Vec3 bottlePoints[9] = {{-2.2, 0, 0.99}, {-2.2, 0, 1.76},   {0, 0, 1.76},
                              {2.75, 0, 0.22}, {2.75, 2.2, 0.22}, {0, 2.2, 0.22},
                              {0, 0, 0.22},    {-2.2, 0, 0.22},   {-2.2, 0, 0.99}};
// The straight tube unrolled (R = 0.6).
const Vec3 sheetPoints[9] = {{-1.62, 0, 0.96}, {-1.2, 0, 0.96}, {0, 0, 0.96},
                             {1.5, 0, 0.96},   {2.7, 0, 0.96},  {4.2, 0, 0.96},
                             {5.4, 0, 0.96},   {6.6, 0, 0.96},  {7.02, 0, 0.96}};

// The tube-to-bottle rows fit bend = 3·morph, extent = 3·morph - 1 and closure = 3·morph - 2, each
// kept to 0..1. At 0.9, 2.7 gives bend 1, extent 1 (1.7 capped) and closure 0.7. Scale is 0.6 +
// 0.5·morph even past 1 (1.2 gives 1.2). Sheet-to-tube stays unbent at 0.6. The fixed bottles keep
// full phases and scale 1.1, the labelled one with mirror -1, and kind 3 reads like the plain
// bottle.
TEST(KleinGeometryTest, PhasesOfEachKind) {
    const struct {
        int kind;
        double morph;
        KleinPhases expected;
    } cases[] = {
        {KleinKindSheetToTube, 0.7, {0, 0, 0, 0.6, 1}},
        {KleinKindTubeToBottle, 0, {0, 0, 0, 0.6, 1}},
        {KleinKindTubeToBottle, 0.2, {0.6, 0, 0, 0.7, 1}},
        {KleinKindTubeToBottle, 0.5, {1, 0.5, 0, 0.85, 1}},
        {KleinKindTubeToBottle, 0.9, {1, 1, 0.7, 1.05, 1}},
        {KleinKindTubeToBottle, 1.2, {1, 1, 1, 1.2, 1}},
        {KleinKindBottle, 0.3, {1, 1, 1, 1.1, 1}},
        {3, 0.3, {1, 1, 1, 1.1, 1}},
        {KleinKindLabelledBottle, 0.3, {1, 1, 1, 1.1, -1}},
        {KleinKindCutBottle, 0.3, {1, 1, 1, 1.1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " morph " << c.morph);
        const KleinPhases p = kleinPhases(c.kind, c.morph);
        // 3 * morph and the scale's sum round differently from the decimal values.
        EXPECT_NEAR(p.bend, c.expected.bend, 1e-12);
        EXPECT_NEAR(p.extent, c.expected.extent, 1e-12);
        EXPECT_NEAR(p.closure, c.expected.closure, 1e-12);
        EXPECT_NEAR(p.scale, c.expected.scale, 1e-12);
        EXPECT_EQ(p.mirror, c.expected.mirror);
    }
}

TEST(KleinGeometryTest, ControlPointsOfTheShapes) {
    // The bottle with x negated, expected for the labelled bottle, whose mirror is -1.
    Vec3 mirrored[9];
    for (int i = 0; i < 9; ++i)
        mirrored[i] = {-bottlePoints[i].x, bottlePoints[i].y, bottlePoints[i].z};
    const struct {
        int kind;
        double morph;
        const Vec3 (&points)[9];
    } cases[] = {
        {KleinKindSheetToTube, 0, sheetPoints},    {KleinKindSheetToTube, 1, sheetPoints},
        {KleinKindTubeToBottle, 0, sheetPoints},   {KleinKindTubeToBottle, 1, bottlePoints},
        {KleinKindBottle, 0, bottlePoints},        {KleinKindCutBottle, 0.4, bottlePoints},
        {KleinKindLabelledBottle, 0.07, mirrored},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " morph " << c.morph);
        Built b(c.kind, c.morph);
        // Products of R with the decimal factors, and cos(pi/2) is not exactly 0.
        expectControlPoints(b.model, c.points, 1e-12);
    }
}

// Compared bit for bit, so moving from the sheet exhibit's last frame to the tube exhibit's first
// shows no jump. This covers x and z of each control point, every vertex coordinate and each
// normal's z.
TEST(KleinGeometryTest, TubeToBottleStartsExactlyWhereSheetToTubeEnds) {
    Built tube(KleinKindSheetToTube, 1);
    Built start(KleinKindTubeToBottle, 0);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(tube.model.curve.controlPoints[i].x, start.model.curve.controlPoints[i].x) << i;
        EXPECT_EQ(tube.model.curve.controlPoints[i].z, start.model.curve.controlPoints[i].z) << i;
    }
    for (std::size_t k = 0; k < tube.model.vertices.size(); ++k) {
        ASSERT_EQ(tube.model.vertices[k].x, start.model.vertices[k].x) << k;
        ASSERT_EQ(tube.model.vertices[k].y, start.model.vertices[k].y) << k;
        ASSERT_EQ(tube.model.vertices[k].z, start.model.vertices[k].z) << k;
        ASSERT_EQ(tube.model.normals[k].z, start.model.normals[k].z) << k;
    }
}

TEST(KleinGeometryTest, ClosedBottleJoinsItsFirstAndLastRowsTurnedOver) {
    // Checked for the three closed kinds, each built at morph 0.
    for (int kind : {KleinKindBottle, KleinKindLabelledBottle, KleinKindCutBottle}) {
        Built b(kind, 0);
        const KleinBottleModel& m = b.model;
        // The tube meets itself from the other side, so column j meets column 49 - j.
        for (int j = 0; j < m.columns; ++j) {
            const Vec3 d = m.vertex(0, j) - m.vertex(m.rows - 1, m.columns - 1 - j);
            // Same axis point and radius, but the last frame leans by about 0.004 radians: near
            // u = 1 the far control points, off the x axis, still pull the tangent a little.
            EXPECT_NEAR(length(d), 0.0, 1e-3) << "kind " << kind << " column " << j;
        }
    }
}

// For each row: side is a horizontal unit vector; along is a unit vector at right angles to it;
// slope and lift split one unit vector into horizontal and vertical parts; radius equals the curve
// point's height; the ground point lies at z = 0. Every grid normal is unit length as well.
TEST(KleinGeometryTest, FramesAreOrthonormalAndNormalsUnitForEveryShape) {
    const struct {
        int kind;
        double morph;
    } cases[] = {{KleinKindSheetToTube, 0},    {KleinKindSheetToTube, 0.5},
                 {KleinKindTubeToBottle, 0},   {KleinKindTubeToBottle, 0.3},
                 {KleinKindTubeToBottle, 0.6}, {KleinKindTubeToBottle, 1},
                 {KleinKindBottle, 0},         {KleinKindLabelledBottle, 0.07}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " morph " << c.morph);
        Built b(c.kind, c.morph);
        const KleinBottleModel& m = b.model;
        // Sums of a few products of unit vectors.
        const double eps = 1e-9;
        for (int i = 0; i < m.rows; ++i) {
            const ProfileFrame& f = m.frames[std::size_t(i)];
            ASSERT_NEAR(length(f.side), 1, eps) << "row " << i;
            ASSERT_NEAR(f.side.z, 0, eps) << "row " << i;
            ASSERT_NEAR(dot(f.side, f.along), 0, eps) << "row " << i;
            ASSERT_NEAR(length(f.along), 1, eps) << "row " << i;
            ASSERT_NEAR(f.slope.x * f.slope.x + f.slope.y * f.slope.y + f.lift * f.lift, 1, eps)
                << "row " << i;
            ASSERT_EQ(f.radius, f.curvePoint.z) << "row " << i;
            ASSERT_EQ(f.groundPoint.z, 0.0) << "row " << i;
        }
        for (std::size_t k = 0; k < m.normals.size(); ++k)
            ASSERT_NEAR(length(m.normals[k]), 1, eps) << "entry " << k;
    }
}

// The last row sits at u = 0.5 for the sheet, 0.75 at tube-to-bottle morph 0.5 and 1 for the
// closed bottle. With the phases test's extent values (0, 0.5, 1), this fits a last u of 0.5 +
// 0.5·extent.
TEST(KleinGeometryTest, RowsSampleHalfTheCurveUntilTheTubeLengthens) {
    const struct {
        int kind;
        double morph;
        double lastU;
    } cases[] = {{KleinKindSheetToTube, 0.5, 0.5},
                 {KleinKindTubeToBottle, 0.5, 0.75},
                 {KleinKindBottle, 0, 1}};
    for (const auto& c : cases) {
        Built b(c.kind, c.morph);
        const Vec3 expected = b.model.curve.pointAt(c.lastU);
        const Vec3 got = b.model.frames.back().curvePoint;
        // u for the last row is computed as a product and a quotient.
        EXPECT_NEAR(got.x, expected.x, 1e-12) << "kind " << c.kind;
        EXPECT_NEAR(got.y, expected.y, 1e-12) << "kind " << c.kind;
        EXPECT_NEAR(got.z, expected.z, 1e-12) << "kind " << c.kind;
    }
}

TEST(KleinGeometryTest, SheetAtMorphZeroIsAFlatArcOfTheTubesLength) {
    Built b(KleinKindSheetToTube, 0);
    const KleinBottleModel& m = b.model;
    for (int i = 0; i < m.rows; i += 11) {
        const ProfileFrame& f = m.frames[std::size_t(i)];
        // Every point of the row lies on a circle of radius 0.96 / 0.01 about P - 96 up.
        const Vec3 centre = f.curvePoint - 96.0 * f.up;
        for (int j = 0; j < m.columns; ++j)
            EXPECT_NEAR(length(m.vertex(i, j) - centre), 96, 1e-9) << i << "," << j;
        // The chord 2·96·sin(0.01π) means the arc spans 0.02π, an arc length of 96·0.02π =
        // 2π·0.96. That is the full round of the tube of radius 0.96 in sheetPoints, laid out
        // nearly flat.
        const double chord = length(m.vertex(i, m.columns - 1) - m.vertex(i, 0));
        EXPECT_NEAR(chord, 2 * 96 * std::sin(0.01 * pi), 1e-9) << "row " << i;
        EXPECT_NEAR(chord, 6.031, 0.0005) << "row " << i; // the rounded figure
        // Nearly flat: the edges sag less than 0.05 below the middle.
        EXPECT_NEAR(m.vertex(i, 0).z, f.curvePoint.z, 0.05) << "row " << i;
    }
}

// The morph values lie below 0 and above 1, and -1/99 sits just below 0. Each must still give only
// finite vertices.
TEST(KleinGeometryTest, SheetWidthStaysWithinItsRangeForMorphOutsideZeroToOne) {
    for (double morph : {-0.5, -1.0 / 99, 1.5}) {
        Built b(KleinKindSheetToTube, morph);
        for (const Vec3& v : b.model.vertices)
            ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z))
                << "morph " << morph;
    }
}

TEST(KleinGeometryTest, TheSmallestCutAlreadyBuildsTheUpperHalfCircle) {
    Built b(KleinKindCutBottle, 0);
    KleinBottleModel& m = b.model;
    m.cut = 0.00001;
    m.buildGrid();
    // This w, like w = 0.01 at full cut below, fits w = 1 - 0.99·cut. The expected point runs α
    // over ±w·π/2 about the ground point, an upper half circle of the frame's radius whose cos α ≥
    // 0 keeps it above z = 0.
    const double w = 1 - 0.0000099;
    for (int i = 0; i < m.rows; i += 9) {
        const ProfileFrame& f = m.frames[std::size_t(i)];
        for (int j = 0; j < m.columns; ++j) {
            const double s = double(j) / (m.columns - 1);
            const double alpha = (-pi / 2 + s * pi) * w;
            const Vec3 circle = f.groundPoint + f.radius * std::sin(alpha) * f.side +
                                f.radius * std::cos(alpha) * f.up;
            // The blend with the ribbon moves points by at most 0.0000099 * (radius + 0.5).
            EXPECT_NEAR(length(m.vertex(i, j) - circle), 0, 3e-5) << i << "," << j;
            EXPECT_GE(m.vertex(i, j).z, -1e-12) << "on the up side, " << i << "," << j;
        }
    }
}

TEST(KleinGeometryTest, FullCutIsARibbonOfWidthNearlyOne) {
    Built b(KleinKindCutBottle, 0);
    KleinBottleModel& m = b.model;
    m.cut = 1;
    m.buildGrid();
    for (int i = 0; i < m.rows; i += 9) {
        const double width = length(m.vertex(i, m.columns - 1) - m.vertex(i, 0));
        // w = 0.01 keeps a hundredth of the arc's chord in the blend; the arc spans 0.01 pi.
        const double chord = 2 * m.frames[std::size_t(i)].radius * std::sin(0.005 * pi);
        // With w = 0.01, the remaining arc spans 0.01π, whose chord is 2r·sin(0.005π). The row's
        // width is the 0.99 ribbon plus a hundredth of that chord.
        EXPECT_NEAR(width, 0.99 + 0.01 * chord, 1e-12) << i;
    }
}

} // namespace
