// The strip model without GL: frame, twist snapping, separation profile and the wheel list.
#include <gtest/gtest.h>

#include <cmath>

#include "core/elapsed_time.h"
#include "scenes/moebius/sliding_scene.h"
#include "scenes/moebius/strip_model.h"
#include "support/vec_expect.h"

namespace {
const double pi = 3.141592653589793;
const double ringRadius = 15.0 / (2.0 * pi);
// Values computed through a few sines and cosines: a handful of ulps of the largest term.
const double rounding = 1e-12;

struct FrameCase {
    double bend;
    double x;
    Vec3 p, u, n;
};

TEST(StripFrame, FlatSquareAndClosedRing) {
    const FrameCase cases[] = {
        // Flat: the unit square in the plane of the first coordinate.
        {0.0, 0.0, {0, -0.5, 0}, {0, 0, 1}, {-1, 0, 0}},
        {0.0, 0.5, {0, 0, 0}, {0, 0, 1}, {-1, 0, 0}},
        {0.0, 1.0, {0, 0.5, 0}, {0, 0, 1}, {-1, 0, 0}},
        // Closed with half a twist: the seam has U and N reversed from one side to the other.
        {1.0, 0.0, {ringRadius, 0, 0}, {-1, 0, 0}, {0, 0, 1}},
        {1.0, 0.5, {-ringRadius, 0, 0}, {0, 0, 1}, {-1, 0, 0}},
        {1.0, 1.0, {ringRadius, 0, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "bend " << c.bend << " x " << c.x);
        StripModel strip;
        strip.bend = c.bend;
        Vec3 p, u, n;
        strip.frameAt(c.x, p, u, n);
        expectVecNear(p, c.p, rounding, "P");
        expectVecNear(u, c.u, rounding, "U");
        expectVecNear(n, c.n, rounding, "N");
    }
}

TEST(StripFrame, TinyBendMatchesTheFlatFrame) {
    StripModel flat, tiny;
    tiny.bend = 1e-9;
    for (double x : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        SCOPED_TRACE(testing::Message() << "x " << x);
        Vec3 p0, u0, n0, p1, u1, n1;
        flat.frameAt(x, p0, u0, n0);
        tiny.frameAt(x, p1, u1, n1);
        // The arc of radius R / 1e-9 departs from the line by about 1e-9 of the length.
        expectVecNear(p1, p0, 1e-8, "P");
        expectVecNear(u1, u0, 1e-8, "U");
        expectVecNear(n1, n0, 1e-8, "N");
    }
}

TEST(StripFrame, IsOrthonormalWithUxNAgainstTheDirectionOfTravel) {
    StripModel strip;
    strip.bend = 0.6;
    strip.twist = 2.0;
    for (double x : {-0.3, 0.1, 0.5, 0.9, 2.7}) {
        SCOPED_TRACE(testing::Message() << "x " << x);
        Vec3 p, u, n, q, u2, n2;
        strip.frameAt(x, p, u, n);
        strip.frameAt(x + 1e-6, q, u2, n2);
        EXPECT_NEAR(u.x * u.x + u.y * u.y + u.z * u.z, 1.0, rounding);
        EXPECT_NEAR(n.x * n.x + n.y * n.y + n.z * n.z, 1.0, rounding);
        EXPECT_NEAR(u.x * n.x + u.y * n.y + u.z * n.z, 0.0, rounding);
        const Vec3 ahead = q - p;
        const Vec3 uxn = {u.y * n.z - u.z * n.y, u.z * n.x - u.x * n.z, u.x * n.y - u.y * n.x};
        // A finite difference over 1e-6 of the strip: the tangent to about 1e-6 relative.
        const double length = std::sqrt(ahead.x * ahead.x + ahead.y * ahead.y + ahead.z * ahead.z);
        expectVecNear(uxn, (-1.0 / length) * ahead, 1e-5, "U x N");
    }
}

struct SnapCase {
    double angle;
    double twist;
};

TEST(StripTwist, SnapsOntoWholeHalfTurnsOnlyWhenClose) {
    const SnapCase cases[] = {
        {3.0, pi},            // fraction 0.955: up to pi
        {2.0, 2.0},           // fraction 0.637: kept
        {-0.2, 0.0},          // fraction 0.936 of -0.064: up to 0
        {6.5, 2.0 * pi},      // fraction 0.069: down to 2 pi
        {pi, pi},             // already whole
        {0.1 * pi, 0.1 * pi}, // fraction exactly at the bound is not snapped
        {0.9 * pi, 0.9 * pi},
        {-3.0, -pi},
        {-4.5, -4.5},
    };
    for (const SnapCase& c : cases) {
        StripModel strip;
        strip.snapTwist(c.angle);
        EXPECT_NEAR(strip.twist, c.twist, rounding) << "angle " << c.angle;
    }
}

struct ProfileCase {
    double separation;
    double x;
    double expected;
};

TEST(StripSeparation, ProfileGrowsFromAQuarterOfTheWayAlong) {
    const double lowEdge = std::asin(0.4) / (2.0 * pi); // where sin(2 pi x) reaches 0.4
    const ProfileCase cases[] = {
        {0.0, 0.25, 0.0},    {0.0, 0.7, 0.0},       {1.0, 0.0, 1.0},
        {1.0, 0.75, 1.0},    {1.0, 1.0, 1.0},       {0.2, 0.25, 0.6},
        {0.2, 0.06, 0.0},    {0.2, 0.44, 0.0},      {0.2, 0.07, std::sin(2.0 * pi * 0.07) - 0.4},
        {0.2, lowEdge, 0.0}, {2.0 / 3.0, 0.5, 1.0}, {2.0 / 3.0, 0.75, 0.0},
    };
    for (const ProfileCase& c : cases) {
        StripModel strip;
        strip.separation = c.separation;
        // One sine and a few sums.
        EXPECT_NEAR(strip.separationAt(c.x), c.expected, 1e-12)
            << "separation " << c.separation << " x " << c.x;
    }
    // The stretch 0.066 ... 0.434 that separation 0.2 opens, to the digits quoted.
    EXPECT_NEAR(lowEdge, 0.0655, 0.0005);
    EXPECT_NEAR(0.5 - lowEdge, 0.4345, 0.0005);
}

TEST(StripSeparation, ProfileIsEqualAcrossTheSeam) {
    StripModel strip;
    for (double k : {0.0, 0.2, 0.4, 0.7, 1.0, 1.5}) {
        strip.separation = k;
        // sin(2 pi) is not exactly 0 in doubles.
        EXPECT_NEAR(strip.separationAt(0.0), strip.separationAt(1.0), 1e-15) << "separation " << k;
    }
}

struct SegmentCase {
    double x1, x2;
    int segments;
};

TEST(StripBand, SegmentCountFollowsTheLength) {
    const SegmentCase cases[] = {
        {0.0, 1.0, 256},
        {0.3313, 0.3353, 10},
        {0.5, 0.5, 10},
        {0.0, 1.0 / 3.0 - 0.002, 91},
        // A reversed or absurd interval still gets a usable count.
        {0.9, 0.1, 1},
        {0.0, 1e300, 65536},
    };
    for (const SegmentCase& c : cases)
        EXPECT_EQ(StripModel::bandSegments(c.x1, c.x2), c.segments)
            << "[" << c.x1 << ", " << c.x2 << "]";
}

class WheelList : public testing::Test {
protected:
    StripModel strip;
    void TearDown() override { releaseElapsedTime(); }
    // Where drawWheels puts wheel i at clock time ms.
    double positionAt(size_t i, TimeMs ms) const {
        return 0.0001 * double(ms) + strip.wheelPhases[i] + 1.0;
    }
};

TEST_F(WheelList, NewWheelStartsAtTheSeamAndAdvancesATenthPerSecond) {
    struct Case {
        TimeMs origin;
        double tolerance;
    } cases[] = {
        {0, rounding},
        // Across 2^31 ms positions are differences of numbers near 2e5, each rounded to
        // about 3e-11.
        {(TimeMs(1) << 31) - 5500, 1e-10},
    };
    for (const Case& c : cases) {
        strip.clearWheels();
        driveElapsedTime(c.origin + 5000);
        strip.addWheel();
        ASSERT_EQ(strip.wheelPhases.size(), 1u);
        EXPECT_NEAR(positionAt(0, c.origin + 5000), 1.0, c.tolerance) << c.origin;
        EXPECT_NEAR(positionAt(0, c.origin + 6000), 1.1, c.tolerance) << c.origin;
        driveElapsedTime(c.origin + 6000);
        strip.addWheel();
        ASSERT_EQ(strip.wheelPhases.size(), 2u);
        // Added a second apart: 0.1 apart, the older one ahead.
        EXPECT_NEAR(positionAt(0, c.origin + 7000) - positionAt(1, c.origin + 7000), 0.1,
                    c.tolerance)
            << c.origin;
    }
}

TEST_F(WheelList, RemoveTakesTheOldestAndClearEmpties) {
    for (int ms : {1000, 2000, 3000}) {
        driveElapsedTime(ms);
        strip.addWheel();
    }
    strip.removeFirstWheel();
    ASSERT_EQ(strip.wheelPhases.size(), 2u);
    EXPECT_NEAR(strip.wheelPhases[0], -0.2, rounding);
    EXPECT_NEAR(strip.wheelPhases[1], -0.3, rounding);

    strip.clearWheels();
    EXPECT_TRUE(strip.wheelPhases.empty());
    EXPECT_EQ(strip.wheelPhases.capacity(), 0u);
    strip.removeFirstWheel(); // nothing to remove
    EXPECT_TRUE(strip.wheelPhases.empty());

    driveElapsedTime(9000);
    strip.addWheel();
    ASSERT_EQ(strip.wheelPhases.size(), 1u);
    EXPECT_NEAR(positionAt(0, 9000), 1.0, rounding);
}

struct SlideCase {
    double angle;
    double progress;
};

TEST(SlidingProgress, FractionOfTheDialOverFourPiTowardsZero) {
    const SlideCase cases[] = {
        {0.0, 0.0},
        {pi / 2, 0.125},
        {pi, 0.25},
        {3 * pi / 2, 0.375},
        {2 * pi, 0.5},
        {5 * pi, 0.25},    // past a full cycle
        {-pi / 2, -0.125}, // negative angles keep their sign
        {-3 * pi / 2, -0.375},
        {-5 * pi, -0.25},
    };
    for (const SlideCase& c : cases)
        // The angle times 1 / (4 pi) rounds in the last bits.
        EXPECT_NEAR(slideProgress(c.angle), c.progress, 1e-12) << "angle " << c.angle;
}

TEST(StripDefaults, ConstructorValues) {
    const StripModel strip;
    EXPECT_EQ(strip.flatLength, 1.0);
    EXPECT_EQ(strip.ringLength, 15.0);
    EXPECT_EQ(strip.bend, 0.0);
    EXPECT_EQ(strip.separation, 0.0);
    EXPECT_EQ(strip.width, 1.0);
    EXPECT_EQ(strip.thickness, 0.05);
    for (int c : strip.regionColour)
        EXPECT_EQ(c, 0);
    EXPECT_TRUE(strip.wheelPhases.empty());
    EXPECT_EQ(strip.mode, Plain);
    EXPECT_TRUE(strip.listDirty);
    EXPECT_EQ(strip.twist, pi);
    EXPECT_EQ(strip.middleBand, 0);
    EXPECT_EQ(strip.listVariant, 0);
}
} // namespace
