// The trackball applied to a real model-view matrix, frame after frame.
#include <cmath>
#include <gtest/gtest.h>

#include "core/elapsed_time.h"
#include "draw/trackball.h"
#include "support/gl_context.h"

namespace {

std::array<double, 16> asDoubles(const float* m) {
    std::array<double, 16> out;
    for (int i = 0; i < 16; ++i)
        out[size_t(i)] = m[i];
    return out;
}

TEST(TrackballGLTest, TheFirstApplyMultipliesButTakesNoSpinStep) {
    // Near the start of the clock, and with the two frames on either side of 2^31 ms.
    for (TimeMs origin : {TimeMs(0), (TimeMs(1) << 31) - 5005}) {
        SCOPED_TRACE(testing::Message() << "origin " << origin);
        gltest::resetState();
        Trackball t(0, 20);
        t.spinVelocity = {2, 0};
        const auto start = asDoubles(t.rotation);
        driveElapsedTime(origin + 5000);
        t.advance();
        t.apply();
        EXPECT_EQ(gltest::readMatrix(GL_MODELVIEW_MATRIX), start);
        EXPECT_EQ(asDoubles(t.rotation), start) << "no spin step on the first frame";
        EXPECT_EQ(t.lastFrameTime, origin + 5000);

        // Next frame, 10 ms later: the matrix used is still the old one, and applying it
        // again moves nothing; the 20 degrees measured show from the frame after.
        glLoadIdentity();
        driveElapsedTime(origin + 5010);
        t.advance();
        t.apply();
        EXPECT_EQ(gltest::readMatrix(GL_MODELVIEW_MATRIX), start);
        t.apply();
        EXPECT_EQ(asDoubles(t.rotation), start);
        t.advance();
        Trackball expected(0, 20);
        expected.rotateBy(20, 0);
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(t.rotation[i], expected.rotation[i], 1e-6) << i;
        glLoadIdentity();
    }
    releaseElapsedTime();
}

TEST(TrackballGLTest, ANonFiniteSpinStopsInsteadOfSpoilingTheMatrix) {
    gltest::resetState();
    Trackball t(0, 20);
    const auto start = asDoubles(t.rotation);
    t.spinVelocity = {std::nan(""), 1};
    driveElapsedTime(1000);
    t.advance();
    driveElapsedTime(1010);
    t.advance();
    t.advance();
    t.apply();
    EXPECT_EQ(asDoubles(t.rotation), start);
    EXPECT_EQ(t.spinVelocity.x, 0.0);
    EXPECT_EQ(t.spinVelocity.y, 0.0);
    glLoadIdentity();
    releaseElapsedTime();
}

} // namespace
