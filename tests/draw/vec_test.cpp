// Vector operations, in-plane rotation and the colour cycle.
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "core/vec.h"
#include "draw/gl_utils.h"
#include "support/vec_expect.h"

namespace {

// Sines and cosines of round angles are exact only to rounding.
const double exactToRounding = 1e-12;

TEST(VecTest, ArithmeticIsComponentWise) {
    const Vec3 a{1, 2, 3}, b{4, -5, 6.5};
    expectVecNear(a + b, {5, -3, 9.5}, exactToRounding, "add");
    expectVecNear(a - b, {-3, 7, -3.5}, exactToRounding, "subtract");
    expectVecNear(2.0 * a, {2, 4, 6}, exactToRounding, "scale left");
    expectVecNear(a * 2.0, {2, 4, 6}, exactToRounding, "scale right");
    const Vec2 p{3, 4};
    const Vec2 zero = p - p;
    EXPECT_EQ(zero.x, 0.0);
    EXPECT_EQ(zero.y, 0.0);
    EXPECT_EQ((0.5 * p + p * 0.5).x, 3.0);
}

TEST(VecTest, ProductsLengthAndNormalising) {
    EXPECT_EQ(dot({1, 2, 3}, {4, -5, 6}), 12.0);
    expectVecNear(cross({1, 0, 0}, {0, 1, 0}), {0, 0, 1}, exactToRounding, "x cross y");
    expectVecNear(cross({0, 1, 0}, {1, 0, 0}), {0, 0, -1}, exactToRounding, "y cross x");
    EXPECT_EQ(length({3, 4, 12}), 13.0);
    expectVecNear(normalised({0, 3, 4}), {0, 0.6, 0.8}, exactToRounding, "normalised");
    const Vec3 zero = normalised({0, 0, 0});
    EXPECT_EQ(zero.x, 0.0) << "a zero vector stays zero, not NaN";
    EXPECT_EQ(zero.y, 0.0);
    EXPECT_EQ(zero.z, 0.0);
}

TEST(VecTest, RotateInPlaneTurnsFromUTowardW) {
    const Vec3 u{0, 0, 1}, w{1, 0, 0}; // u x w = (0, 1, 0)
    expectVecNear(rotateInPlane(u, u, w, 0, 1), w, exactToRounding, "u by 90 degrees");
    expectVecNear(rotateInPlane(w, u, w, 0, 1), {0, 0, -1}, exactToRounding, "w by 90 degrees");
    for (double theta : {0.0, 0.3, 1.0, 2.5, -4.0}) {
        expectVecNear(rotateInPlane({0, 1, 0}, u, w, std::cos(theta), std::sin(theta)), {0, 1, 0},
                      exactToRounding, "the axis stays");
    }
    // A general vector keeps its length and its component along the axis.
    const Vec3 r = rotateInPlane({1, 2, 3}, u, w, std::cos(0.7), std::sin(0.7));
    EXPECT_NEAR(r.y, 2, 1e-12);
    EXPECT_NEAR(r.x * r.x + r.z * r.z, 10, 1e-12);
}

TEST(HueColourTest, CyclesTwiceThroughRedGreenBluePerUnit) {
    struct Case {
        double h, brightness;
        Vec3 expected;
    } cases[] = {
        {0, 1, {1, 0, 0}},        {1.0 / 6, 1, {0, 1, 0}},          {1.0 / 3, 1, {0, 0, 1}},
        {0.5, 1, {1, 0, 0}},      {1.0 / 12, 1, {0.5, 0.5, 0}},     {-0.25, 1, {0, 0.5, 0.5}},
        {0.75, 1, {0, 0.5, 0.5}}, {1.0 / 12, 0.5, {0.25, 0.25, 0}}, {3.0, 1, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        const Vec3 colour = hueColourValue(c.h, c.brightness);
        // 1/6 and 1/3 are not exact in binary; the blend weight carries their rounding.
        EXPECT_NEAR(colour.x, c.expected.x, 1e-9) << "h " << c.h;
        EXPECT_NEAR(colour.y, c.expected.y, 1e-9) << "h " << c.h;
        EXPECT_NEAR(colour.z, c.expected.z, 1e-9) << "h " << c.h;
    }
}

// Hues at the rounding edges of the cycle, and ones with no place on it, still give a blend
// of two neighbouring primaries: every component within [0, brightness].
TEST(HueColourTest, EdgeHuesStayWithinTheBrightness) {
    struct Case {
        const char* what;
        double h;
        Vec3 expected;
    } cases[] = {
        {"tiny negative rounds to the start", -1e-17, {1, 0, 0}},
        {"largest below a whole turn", std::nextafter(1.0, 0.0), {1, 0, 0}},
        {"smallest below zero", -std::numeric_limits<double>::denorm_min(), {1, 0, 0}},
        {"huge", 1e300, {1, 0, 0}},
        {"not a number", std::nan(""), {1, 0, 0}},
        {"infinite", -HUGE_VAL, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        const Vec3 colour = hueColourValue(c.h, 0.5);
        for (double component : {colour.x, colour.y, colour.z}) {
            EXPECT_GE(component, 0.0) << c.what;
            EXPECT_LE(component, 0.5) << c.what;
        }
        // Within a few units of rounding of red: the largest fraction below 1 lies 1e-16
        // before the end of the blue-to-red sector.
        EXPECT_NEAR(colour.x, 0.5 * c.expected.x, 1e-12) << c.what;
        EXPECT_NEAR(colour.y, 0.5 * c.expected.y, 1e-12) << c.what;
        EXPECT_NEAR(colour.z, 0.5 * c.expected.z, 1e-12) << c.what;
    }
}

} // namespace
