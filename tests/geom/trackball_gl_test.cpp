// The trackball applied to a real model-view matrix, frame after frame.
#include <gtest/gtest.h>

#include "app/elapsed_time.h"
#include "geom/trackball.h"
#include "support/gl_context.h"

namespace {

std::array<double, 16> asDoubles(const float* m) {
    std::array<double, 16> out;
    for (int i = 0; i < 16; ++i)
        out[size_t(i)] = m[i];
    return out;
}

TEST(TrackballGLTest, TheFirstApplyMultipliesButTakesNoSpinStep) {
    gltest::resetState();
    Trackball t(0, 20);
    t.spinVelocity = {2, 0};
    const auto start = asDoubles(t.rotation);
    driveElapsedTime(5000);
    t.apply();
    EXPECT_EQ(gltest::readMatrix(GL_MODELVIEW_MATRIX), start);
    EXPECT_EQ(asDoubles(t.rotation), start) << "no spin step on the first frame";
    EXPECT_EQ(t.lastFrameTime, 5000);

    // Next frame, 10 ms later: the matrix used is still the old one, then it turns 20 degrees.
    glLoadIdentity();
    driveElapsedTime(5010);
    t.apply();
    EXPECT_EQ(gltest::readMatrix(GL_MODELVIEW_MATRIX), start);
    Trackball expected(0, 20);
    expected.rotateBy(20, 0);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(t.rotation[i], expected.rotation[i], 1e-6) << i;
    glLoadIdentity();
    releaseElapsedTime();
}

} // namespace
