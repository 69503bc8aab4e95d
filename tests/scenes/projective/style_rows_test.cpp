// The ring points of the edge-style row's pictures.
#include <gtest/gtest.h>

#include <cmath>

#include "scenes/projective/style_rows.h"

TEST(EdgeStyleRow, RingPointsAlternateInnerAndOuterAndClose) {
    const EdgeStyleRow row;
    ASSERT_EQ(row.ringPoints.size(), 40u);
    EXPECT_EQ(row.choiceCount, 4);
    EXPECT_EQ(row.spacing, 20);
    // cos and sin of a rounded 2 pi / 19 step, scaled by at most 8.
    const double tol = 1e-12;
    for (int i = 0; i < 20; ++i) {
        const double alpha = 2 * M_PI * i / 19;
        const Vec2 inner = row.ringPoints[size_t(2 * i)];
        const Vec2 outer = row.ringPoints[size_t(2 * i + 1)];
        EXPECT_NEAR(inner.x, 6 * std::cos(alpha), tol) << "inner " << i;
        EXPECT_NEAR(inner.y, 6 * std::sin(alpha), tol) << "inner " << i;
        EXPECT_NEAR(outer.x, 8 * std::cos(alpha), tol) << "outer " << i;
        EXPECT_NEAR(outer.y, 8 * std::sin(alpha), tol) << "outer " << i;
    }
    // The last pair repeats the first, closing the ring.
    EXPECT_NEAR(row.ringPoints[38].x, row.ringPoints[0].x, tol);
    EXPECT_NEAR(row.ringPoints[38].y, row.ringPoints[0].y, tol);
    EXPECT_NEAR(row.ringPoints[39].x, row.ringPoints[1].x, tol);
    EXPECT_NEAR(row.ringPoints[39].y, row.ringPoints[1].y, tol);
}

TEST(SurfaceStyleRow, HasThreeChoicesTwentyApart) {
    const SurfaceStyleRow row;
    EXPECT_EQ(row.choiceCount, 3);
    EXPECT_EQ(row.spacing, 20);
}
