// Points, normals, rows and strips of the cross-cap and of the circle-boundary sweep.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "scenes/projective/circle_sweep.h"
#include "scenes/projective/cross_cap.h"
#include "support/vec_expect.h"

namespace {

// The formulas go through sines and cosines of multiples of pi, exact only to rounding.
const double tolerance = 1e-12;

struct SurfaceCase {
    double a, b;
    Vec3 expected;
};

TEST(CrossCapPoint, MoebiusBandAtBlendZero) {
    const SurfaceCase cases[] = {
        {0, 0, {2.25, 0, 0}},
        {1, 0, {1.75, 0, 0}},
        {0.5, 0, {2, 0, 0}},
        // A quarter of the way along, the segment stands at 45 degrees, centred on (0, 2, 0).
        {0, 0.25, {0, 2 + 0.25 * std::cos(M_PI / 4), 0.25 * std::sin(M_PI / 4)}},
        {1, 0.25, {0, 2 - 0.25 * std::cos(M_PI / 4), -0.25 * std::sin(M_PI / 4)}},
    };
    for (const SurfaceCase& c : cases)
        expectVecNear(crossCapPoint(c.a, c.b, 0), c.expected, tolerance,
                      "a=" + std::to_string(c.a) + " b=" + std::to_string(c.b));
}

TEST(CrossCapPoint, SectionsAreStraightHalfUnitSegmentsAtBlendZero) {
    for (double b = 0; b < 1; b += 0.07) {
        const Vec3 p0 = crossCapPoint(0, b, 0);
        const Vec3 p1 = crossCapPoint(1, b, 0);
        EXPECT_NEAR(length(p1 - p0), 0.5, tolerance) << "b=" << b;
        // Its middle lies on the circle of radius 2 in the xy-plane.
        const Vec3 mid = crossCapPoint(0.5, b, 0);
        EXPECT_NEAR(std::hypot(mid.x, mid.y), 2.0, tolerance) << "b=" << b;
        EXPECT_NEAR(mid.z, 0.0, tolerance) << "b=" << b;
        // Straight, though not at even speed: the cubic eases in and out.
        for (double a = 0.1; a < 1; a += 0.2) {
            const Vec3 expected = p0 + (3 * a * a - 2 * a * a * a) * (p1 - p0);
            expectVecNear(crossCapPoint(a, b, 0), expected, tolerance, "on the segment");
        }
    }
}

TEST(CrossCapPoint, EdgeIsAPlaneCircleAtBlendOne) {
    for (double b = 0; b <= 2; b += 0.125) {
        const Vec3 edge = crossCapPoint(0, b, 1);
        const Vec3 expected = {2.25 * std::cos(M_PI * b), 0, 2.25 * std::sin(M_PI * b)};
        expectVecNear(edge, expected, tolerance, "edge at b=" + std::to_string(b));
        expectVecNear(crossCapPoint(1, b, 1), -1.0 * expected, tolerance,
                      "opposite edge at b=" + std::to_string(b));
    }
    // The middle of the section at b = 0 bulges towards negative y.
    expectVecNear(crossCapPoint(0.5, 0, 1), {0, -1.5, 0}, tolerance, "middle at b=0");
}

TEST(CrossCapPoint, ClosesWithAHalfTurn) {
    for (double blend : {0.0, 0.3, 0.5, 0.85, 1.0})
        for (double a = 0; a <= 1.0001; a += 0.125)
            for (double b = -0.5; b < 1.5; b += 0.0625)
                expectVecNear(crossCapPoint(a, b + 1, blend), crossCapPoint(1 - a, b, blend),
                              tolerance,
                              "blend=" + std::to_string(blend) + " a=" + std::to_string(a) +
                                  " b=" + std::to_string(b));
}

TEST(CrossCapNormal, IsAUnitVectorAcrossBothDirections) {
    // The grid misses the cross-cap's pinch points (a = 0.5, b = 0.25 or 0.75 at blend 1),
    // where the middle line stands still along b and no normal exists.
    for (double blend : {0.0, 0.5, 1.0})
        for (double a = 0.05; a < 1; a += 0.15)
            for (double b = 0.04; b < 1; b += 0.11) {
                const Vec3 n = crossCapNormal(a, b, blend);
                // Forward differences with a step of 1e-5 are tangent only to about that much.
                const double tol = 1e-4;
                const Vec3 da =
                    crossCapPoint(a + 1e-4, b, blend) - crossCapPoint(a - 1e-4, b, blend);
                const Vec3 db =
                    crossCapPoint(a, b + 1e-4, blend) - crossCapPoint(a, b - 1e-4, blend);
                EXPECT_NEAR(length(n), 1.0, 1e-12);
                EXPECT_NEAR((n.x * da.x + n.y * da.y + n.z * da.z) / length(da), 0, tol)
                    << "blend=" << blend << " a=" << a << " b=" << b;
                EXPECT_NEAR((n.x * db.x + n.y * db.y + n.z * db.z) / length(db), 0, tol)
                    << "blend=" << blend << " a=" << a << " b=" << b;
            }
}

TEST(CrossCapNormal, PointsAlongDbCrossDa) {
    // At blend 0, b = 0 the band runs along +y and across it along -x, so Db x Da is +z.
    const Vec3 n = crossCapNormal(0.5, 0, 0);
    expectVecNear(n, {0, 0, 1}, 1e-4, "normal at the start of the band"); // forward differences
}

TEST(CrossCapSurface, StripedLeavesOutTwoStripsInFour) {
    std::vector<int> drawn, plain;
    for (int i = 0; i < 51; ++i) {
        if (crossCapStripDrawn(i, true))
            drawn.push_back(i);
        if (crossCapStripDrawn(i, false))
            plain.push_back(i);
    }
    std::vector<int> expected;
    for (int i = 0; i < 51; i += 4) {
        expected.push_back(i);
        expected.push_back(i + 1);
    }
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(plain.size(), 51u);
}

TEST(SweepPoint, KnownPoints) {
    const SurfaceCase cases[] = {
        {0, 0, {0, 0, 2}},      {0, 0.5, {0, 0, 2}},       {0, 0.25, {0, 0, -2}},
        {1, 0, {0, 1.2, -2}},   {1, 0.25, {0, 0, -0.8}},   {1, 0.5, {0, -1.2, -2}},
        {0.5, 0, {0, 1.35, 0}}, {0.5, 0.5, {0, -1.35, 0}}, {1, 1, {0, 1.2, -2}},
    };
    for (const SurfaceCase& c : cases)
        expectVecNear(sweepPoint(c.a, c.b), c.expected, tolerance,
                      "a=" + std::to_string(c.a) + " b=" + std::to_string(c.b));
}

TEST(SweepPoint, IsTheCubicBezierOfTheFourCurves) {
    // At b = 1/8 the four control points are easy to write down.
    const double s = std::sqrt(0.5);
    const Vec3 c0 = {2, 0, 0}, c1 = {2, 1.2 * s, 1.2 * s}, c2 = {1, 2 * s, 0.6 * s - 2},
               c3 = {0, 1.2 * s, 1.2 * s - 2};
    for (double a = 0; a <= 1; a += 0.1) {
        const double u = 1 - a;
        const Vec3 expected =
            (u * u * u) * c0 + (3 * a * u * u) * c1 + (3 * a * a * u) * c2 + (a * a * a) * c3;
        expectVecNear(sweepPoint(a, 0.125), expected, tolerance, "a=" + std::to_string(a));
    }
}

TEST(SweepFrame, TangentAndNormalAreUnitAndPerpendicular) {
    for (double a = 0.1; a <= 1; a += 0.3)
        for (double b = 0; b < 1; b += 0.09) {
            const Vec3 t = sweepTangent(a, b);
            const Vec3 n = sweepNormal(a, b);
            EXPECT_NEAR(length(t), 1.0, 1e-12);
            EXPECT_NEAR(length(n), 1.0, 1e-12);
            // Central against forward differences of step 1e-4.
            EXPECT_NEAR(t.x * n.x + t.y * n.y + t.z * n.z, 0.0, 1e-3) << a << " " << b;
        }
}

struct RowCase {
    double from, to;
    std::vector<double> expected;
};

TEST(SweepSurface, RowsStepByAFortiethAndEndExactlyAtTo) {
    const RowCase cases[] = {
        {0, 0.1, {0, 0.025, 0.05, 0.075, 0.1}},
        {0, 0.06, {0, 0.025, 0.05, 0.06}},
        {0.5, 0.52, {0.5, 0.5125, 0.52}},
        {0, 0, {0}},       // nothing swept: one row, no area
        {0.3, 0.2, {0.2}}, // an empty range is drawn at `to`
        {1, 1, {1}},
        {1, 1.5, {1}}, // nothing lies past the end of the sweep
        {0, 7.0, {}},  // filled below: the whole sweep
    };
    for (const RowCase& c : cases) {
        std::vector<double> expected = c.expected;
        if (expected.empty())
            for (int j = 0; j <= 40; ++j)
                expected.push_back(j == 40 ? 1.0 : j * 0.025);
        const std::vector<double> rows = sweepRowParameters(c.from, c.to);
        ASSERT_EQ(rows.size(), expected.size()) << "from " << c.from << " to " << c.to;
        for (size_t j = 0; j < rows.size(); ++j)
            EXPECT_NEAR(rows[j], expected[j], 1e-15)
                << "row " << j << " of (" << c.from << ", " << c.to << ")"; // sums of 0.025 steps
        EXPECT_EQ(rows.back(), std::min(c.to, 1.0)) << "from " << c.from << " to " << c.to;
    }
}

TEST(SweepSurface, WholeSweepEndsExactlyAtOne) {
    const std::vector<double> rows = sweepRowParameters(0, 1);
    ASSERT_EQ(rows.size(), 41u);
    EXPECT_EQ(rows.back(), 1.0);
    for (size_t j = 1; j < rows.size(); ++j)
        EXPECT_GT(rows[j], rows[j - 1]) << "row " << j;
}

TEST(SweepSurface, DegenerateRangesEndWithoutHanging) {
    // No steps are left after `from`, and NaN compares false with everything.
    EXPECT_EQ(sweepRowParameters(1, 0.5).size(), 1u);
    EXPECT_EQ(sweepRowParameters(0, NAN).size(), 1u);
    EXPECT_EQ(sweepRowParameters(NAN, 0.5).size(), 1u);
    EXPECT_EQ(sweepRowParameters(-3, 1).size(), 41u);
}

TEST(SweepSurface, StripedDrawsEveryOtherStrip) {
    std::vector<int> even;
    for (int i = 0; i <= 90; i += 2)
        even.push_back(i);
    EXPECT_EQ(sweepStripIndices(true), even);
    const std::vector<int> all = sweepStripIndices(false);
    ASSERT_EQ(all.size(), 92u);
    EXPECT_EQ(all.front(), 0);
    EXPECT_EQ(all.back(), 91);
}

} // namespace
