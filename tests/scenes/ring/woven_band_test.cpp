// The woven band's frame, hole profile, sample counts and tip samples.
#include <gtest/gtest.h>

#include <cmath>

#include "scenes/ring/woven_band.h"
#include "support/vec_expect.h"

namespace {

// Sines and cosines of angles up to a few tens of radians, exact only to rounding.
const double tolerance = 1e-12;

TEST(BandFrame, StartsOnTheCircleFacingOutward) {
    const BandFrame f = bandFrameAt(0, 0);
    expectVecNear(f.P, {2.5, 0, 0}, tolerance, "P");
    expectVecNear(f.T, {0, 1, 0}, tolerance, "T");
    expectVecNear(f.U, {1, 0, 0}, tolerance, "U");
    expectVecNear(f.N, {0, 0, 1}, tolerance, "N");
    // The dial turns U towards the axis.
    const BandFrame turned = bandFrameAt(0, M_PI / 2);
    expectVecNear(turned.U, {0, 0, 1}, tolerance, "U turned");
    expectVecNear(turned.N, {-1, 0, 0}, tolerance, "N turned");
}

TEST(BandFrame, IsOrthonormalEverywhere) {
    for (double x = 0; x < 1; x += 0.037)
        for (double a : {0.0, 1.0, -2.5}) {
            const BandFrame f = bandFrameAt(x, a);
            const Vec3 axes[3] = {f.T, f.U, f.N};
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    EXPECT_NEAR(dot(axes[i], axes[j]), i == j ? 1.0 : 0.0, tolerance)
                        << "x=" << x << " a=" << a << " axes " << i << ", " << j;
        }
}

TEST(BandFrame, TwoLapsAndAHalfTurnPerLap) {
    for (double a : {0.0, 0.7})
        for (double x = -0.3; x < 1.2; x += 0.043) {
            const std::string at = "x=" + std::to_string(x) + " a=" + std::to_string(a);
            const BandFrame f = bandFrameAt(x, a);
            const BandFrame half = bandFrameAt(x + 0.5, a);
            const BandFrame whole = bandFrameAt(x + 1, a);
            // Half the parameter is one lap: the same place, the section turned by 3 pi / 2.
            expectVecNear(half.P, f.P, tolerance, "P(x + 0.5), " + at);
            expectVecNear(half.T, f.T, tolerance, "T(x + 0.5), " + at);
            const BandFrame turned = bandFrameAt(x, a + 1.5 * M_PI);
            expectVecNear(half.U, turned.U, tolerance, "U(x + 0.5), " + at);
            expectVecNear(half.N, turned.N, tolerance, "N(x + 0.5), " + at);
            // Two laps bring the section back upside down.
            expectVecNear(whole.P, f.P, tolerance, "P(x + 1), " + at);
            expectVecNear(whole.U, -1.0 * f.U, tolerance, "U(x + 1), " + at);
            expectVecNear(whole.N, -1.0 * f.N, tolerance, "N(x + 1), " + at);
        }
}

TEST(HoleProfile, OpensAndClosesOverThirtyThreeSamples) {
    struct Case {
        int i;
        double g, h, w;
    };
    const double r = std::sqrt(1 - 0.0625 * 0.0625); // one sample in from either end
    const Case cases[] = {
        {0, 1, 0, 0},
        {1, 0.9375, std::sqrt(1 - 0.9375 * 0.9375), std::sqrt(1 - 0.9375 * 0.9375)},
        {15, 0.0625, r, r},
        {16, 0, 1, 1},
        {32, -1, 0, 0},
        {33, 0, 1, 0},
        {49, 0, 1, 0},
        {50, 1, 0, 0},
        {66, 0, 1, 1},
        {649, 0, 1, 0},
    };
    for (const Case& c : cases) {
        const HoleProfile p = holeProfileAt(c.i);
        EXPECT_NEAR(p.g, c.g, tolerance) << "i=" << c.i;
        EXPECT_NEAR(p.h, c.h, tolerance) << "i=" << c.i;
        EXPECT_NEAR(p.w, c.w, tolerance) << "i=" << c.i;
    }
}

TEST(HoleProfile, ThirteenHolesAlongTheBand) {
    int holes = 0;
    bool open = false;
    for (int i = 0; i < 650; ++i) {
        const bool nowOpen = holeProfileAt(i).w > 0;
        holes += nowOpen && !open;
        open = nowOpen;
    }
    EXPECT_EQ(holes, 13);
}

TEST(SampleCounts, ShortenFromTheFarEnd) {
    struct Case {
        double cut;
        int bandSamples, rimSegments;
    };
    const Case cases[] = {
        {0, 650, 200},
        {0.5, 325, 100},
        {1, 0, 0},
        {0.999, 0, 0},
        {0.001, 649, 199},
        // Out of range or NaN the share is kept in 0..1.
        {-1, 650, 200},
        {2, 0, 0},
        {NAN, 650, 200},
        {1e300, 0, 0},
        {-1e300, 650, 200},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bandSampleCount(c.cut), c.bandSamples) << "cut " << c.cut;
        EXPECT_EQ(rimSegmentCount(c.cut), c.rimSegments) << "cut " << c.cut;
    }
}

TEST(TipSamples, FirstThreeAndLastFourOnlyWhenCut) {
    const int n = bandSampleCount(0.5);
    for (int i = 0; i < n; ++i) {
        const bool expected = i < 3 || i >= n - 4;
        EXPECT_EQ(bandSampleIsTip(i, n, 0.5), expected) << "sample " << i << " of " << n;
        EXPECT_FALSE(bandSampleIsTip(i, 650, 0)) << "sample " << i << " of the whole band";
    }
    // A stub too short for both tips is red all through.
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(bandSampleIsTip(i, 6, 0.99)) << "sample " << i << " of 6";
}

} // namespace
