// The B-spline profile curve: knots, span search, basis values, clamped points and tangents.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "scenes/klein/bspline_curve.h"

namespace {

// A curve of 9 points and degree 3 whose points are easy to tell apart.
class BSplineCurveTest : public ::testing::Test {
protected:
    // Nine points of degree 3 need 9 + 3 + 1 = 13 knots. Point i sits at (i, i²/2, sin i), so
    // every point differs from the others.
    void SetUp() override {
        curve.configure(9, 3);
        for (int i = 0; i < 9; ++i)
            curve.setControlPoint(i, i, i * i * 0.5, std::sin(i));
    }
    void TearDown() override { curve.release(); }

    BSplineCurve curve;
};

void expectSamePoint(const Vec3& a, const Vec3& b, const char* what) {
    EXPECT_DOUBLE_EQ(a.x, b.x) << what;
    EXPECT_DOUBLE_EQ(a.y, b.y) << what;
    EXPECT_DOUBLE_EQ(a.z, b.z) << what;
}

TEST_F(BSplineCurveTest, ConfigureBuildsTheClampedUniformKnotVector) {
    // Clamped: degree + 1 = 4 zeros and 4 ones at the ends. The 9 - 3 = 6 spans between them are
    // spread evenly, which puts the five inner knots at 1/6 to 5/6.
    const double expected[13] = {0,       0,       0, 0, 1.0 / 6, 2.0 / 6, 3.0 / 6,
                                 4.0 / 6, 5.0 / 6, 1, 1, 1,       1};
    ASSERT_EQ(curve.knotCount, 13);
    EXPECT_EQ(curve.controlPointCount, 9);
    EXPECT_EQ(curve.degree, 3);
    for (int i = 0; i < 13; ++i)
        EXPECT_DOUBLE_EQ(curve.knots[i], expected[i]) << "knot " << i;
}

// Outside [0, 1] the curve is not extended. Any u below 0, and NaN, gives exactly the first
// control point, and any u above 1 gives exactly the last, so the clamp must come before
// evaluation.
TEST_F(BSplineCurveTest, EndsAreTheEndControlPointsAndOutsideIsClamped) {
    const Vec3 first = curve.controlPoints[0];
    const Vec3 last = curve.controlPoints[8];
    expectSamePoint(curve.pointAt(0), first, "u = 0");
    expectSamePoint(curve.pointAt(1), last, "u = 1");
    const struct {
        double u;
        bool atStart;
    } outside[] = {{-1e-12, true},
                   {-0.5, true},
                   {-1e9, true},
                   {-std::numeric_limits<double>::infinity(), true},
                   {std::numeric_limits<double>::quiet_NaN(), true},
                   {1 + 1e-12, false},
                   {1.5, false},
                   {1e9, false},
                   {std::numeric_limits<double>::infinity(), false}};
    for (const auto& c : outside) {
        SCOPED_TRACE(testing::Message() << "u = " << c.u);
        expectSamePoint(curve.pointAt(c.u), c.atStart ? first : last, "clamped");
    }
}

// For u from 0 to 1 in steps of 0.001, the span lies between the degree (3) and controlPointCount
// - 1 (8), with knots[span] <= u < knots[span + 1]. At u = 1 only the lower bound can hold,
// because span 8 is the last nonempty one and knots[9] is already 1.
TEST_F(BSplineCurveTest, BasisIsAPartitionOfUnityAcrossTheParameterRange) {
    for (int k = 0; k <= 1000; ++k) {
        const double u = k / 1000.0;
        const int span = findKnotSpan(u, curve.knots, curve.knotCount, curve.degree);
        ASSERT_GE(span, 3) << u;
        ASSERT_LE(span, 8) << u;
        EXPECT_LE(curve.knots[span], u) << u;
        if (u < 1) {
            EXPECT_LT(u, curve.knots[span + 1]) << u;
        }
        // Sized for the largest degree; only the first degree + 1 = 4 entries are filled and read.
        double basis[maxBSplineDegree + 1];
        computeBasis(span, u, curve.degree, curve.knots, basis);
        double sum = 0;
        for (int i = 0; i <= 3; ++i) {
            EXPECT_GE(basis[i], 0.0) << "u " << u << " i " << i;
            sum += basis[i];
        }
        // Four rounded products and sums.
        EXPECT_NEAR(sum, 1.0, 1e-14) << "u " << u;
    }
}

// Since the basis values sum to one, a curve whose points all agree stays on that point. The Vec3
// overload of setControlPoint is used here.
TEST_F(BSplineCurveTest, EqualControlPointsGiveThatPointEverywhere) {
    for (int i = 0; i < 9; ++i)
        curve.setControlPoint(i, {1.5, -2, 0.25});
    for (int k = 0; k <= 100; ++k) {
        const Vec3 p = curve.pointAt(k / 100.0);
        // Partition of unity holds to rounding only.
        EXPECT_NEAR(p.x, 1.5, 1e-14) << k;
        EXPECT_NEAR(p.y, -2, 1e-14) << k;
        EXPECT_NEAR(p.z, 0.25, 1e-14) << k;
    }
}

// Inner knots start their own span: 1/6 = knots[4] gives 4, 0.5 = knots[6] gives 6, 5/6 = knots[8]
// gives 8. From u = 1 upwards the span stays at 8, and below 0 or at NaN at 3, the first and last
// nonempty spans.
TEST_F(BSplineCurveTest, SpanSearch) {
    const struct {
        double u;
        int span;
    } cases[] = {{0, 3},
                 {0.1, 3},
                 {1.0 / 6, 4},
                 {0.5, 6},
                 {0.51, 6},
                 {5.0 / 6, 8},
                 {0.99, 8},
                 {1, 8},
                 {2, 8},
                 {-0.5, 3},
                 {std::numeric_limits<double>::quiet_NaN(), 3}};
    for (const auto& c : cases)
        EXPECT_EQ(findKnotSpan(c.u, curve.knots, curve.knotCount, curve.degree), c.span)
            << "u = " << c.u;
}

TEST_F(BSplineCurveTest, AtTheLastKnotOnlyTheLastBasisValueRemains) {
    double basis[maxBSplineDegree + 1];
    // In span 8, basis entry 3 weights control point span - degree + 3 = 8, the last one. All the
    // weight falling there is what makes pointAt(1) the end point.
    computeBasis(8, 1.0, 3, curve.knots, basis);
    EXPECT_DOUBLE_EQ(basis[0], 0);
    EXPECT_DOUBLE_EQ(basis[1], 0);
    EXPECT_DOUBLE_EQ(basis[2], 0);
    EXPECT_DOUBLE_EQ(basis[3], 1);
}

// The expected tangent is the normalized chord from u - 0.001 to u + 0.001, cut off at 0 and 1. u
// = 0.0005 uses 0 to 0.0015, and u = 0.9995 uses 0.9985 to 1.
TEST_F(BSplineCurveTest, TangentIsTheUnitCentralDifferenceAndOneSidedAtTheEnds) {
    const struct {
        double u;
        double from;
        double to;
    } cases[] = {{0.3, 0.299, 0.301},
                 {0, 0, 0.001},
                 {0.0005, 0, 0.0015},
                 {1, 0.999, 1},
                 {0.9995, 0.9985, 1}};
    for (const auto& c : cases) {
        Vec3 point;
        Vec3 tangent;
        curve.pointAndTangentAt(c.u, point, tangent);
        const Vec3 chord = curve.pointAt(c.to) - curve.pointAt(c.from);
        const double length = std::sqrt(chord.x * chord.x + chord.y * chord.y + chord.z * chord.z);
        expectSamePoint(point, curve.pointAt(c.u), "point");
        // The same quotient computed in another order.
        EXPECT_NEAR(tangent.x, chord.x / length, 1e-12) << "u " << c.u;
        EXPECT_NEAR(tangent.y, chord.y / length, 1e-12) << "u " << c.u;
        EXPECT_NEAR(tangent.z, chord.z / length, 1e-12) << "u " << c.u;
    }
}

// With every point at the origin, the chord has length zero. The tangent must come out as the zero
// vector rather than 0/0.
TEST_F(BSplineCurveTest, TangentOfACurveShrunkToAPointIsZeroNotNaN) {
    for (int i = 0; i < 9; ++i)
        curve.setControlPoint(i, 0, 0, 0);
    Vec3 point;
    Vec3 tangent;
    curve.pointAndTangentAt(0.4, point, tangent);
    EXPECT_EQ(tangent.x, 0.0);
    EXPECT_EQ(tangent.y, 0.0);
    EXPECT_EQ(tangent.z, 0.0);
}

} // namespace
