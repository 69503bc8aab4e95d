// The trackball's turning, spin measurement and long-run stability, without GL.
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

#include "core/elapsed_time.h"
#include "draw/trackball.h"

namespace {

// Column-major entry (row r, column c).
double at(const Trackball& t, int r, int c) {
    // Column c starts at index 4c, so row 1, column 2 is rotation[9] and the fourth column starts
    // at rotation[12].
    return t.rotation[4 * c + r];
}

// Only the upper-left 3×3 block is used, so the fourth row and column play no part and only the
// turn is compared.
Vec3 applyTo(const Trackball& t, const Vec3& v) {
    return {at(t, 0, 0) * v.x + at(t, 0, 1) * v.y + at(t, 0, 2) * v.z,
            at(t, 1, 0) * v.x + at(t, 1, 1) * v.y + at(t, 1, 2) * v.z,
            at(t, 2, 0) * v.x + at(t, 2, 1) * v.y + at(t, 2, 2) * v.z};
}

void expectMaps(const Trackball& t, const Vec3& from, const Vec3& to, const char* what) {
    const Vec3 got = applyTo(t, from);
    // The matrix is stored in single precision.
    EXPECT_NEAR(got.x, to.x, 1e-6) << what;
    EXPECT_NEAR(got.y, to.y, 1e-6) << what;
    EXPECT_NEAR(got.z, to.z, 1e-6) << what;
}

// TearDown runs even after a failed expectation, so each test that calls driveElapsedTime reaches
// releaseElapsedTime before the next test starts.
class TrackballTest : public ::testing::Test {
protected:
    void TearDown() override { releaseElapsedTime(); }
};

TEST_F(TrackballTest, StartingAnglesTurnAboutYThenX) {
    Trackball tilted(0, 20);
    // For example, y turned 20 degrees about x goes to about (0, 0.940, 0.342).
    const double c = std::cos(20 * M_PI / 180), s = std::sin(20 * M_PI / 180);
    expectMaps(tilted, {0, 1, 0}, {0, c, s}, "20 degrees about x");
    expectMaps(tilted, {1, 0, 0}, {1, 0, 0}, "x stays");

    Trackball both(90, 90);
    // About y by 90 takes x to -z, then about x by 90 takes -z to y.
    expectMaps(both, {1, 0, 0}, {0, 1, 0}, "y then x");
    // A turn about z alone leaves the fourth column, including rotation[12], at 0 and rotation[15]
    // at 1.
    Trackball z;
    z.rotateAbout({0, 0, 1}, 90);
    expectMaps(z, {1, 0, 0}, {0, 1, 0}, "90 about z");
    EXPECT_EQ(z.rotation[15], 1.0f);
    EXPECT_EQ(z.rotation[12], 0.0f);
}

TEST_F(TrackballTest, DraggingTurnsOneDegreePerPixelInEyeSpace) {
    Trackball t;
    driveElapsedTime(1000);
    t.press({100, 100});
    // Nine drags of 10 px each add up to 90 px, which turns z to x, a quarter turn about y.
    for (int x = 110; x <= 190; x += 10)
        t.drag({double(x), 100});
    expectMaps(t, {0, 0, 1}, {1, 0, 0}, "90 px right: the front turns to the right");
    Trackball up;
    up.press({0, 0});
    // A single 90 px drag gives the same quarter turn as several small ones, here about x.
    up.drag({0, 90});
    expectMaps(up, {0, 0, 1}, {0, 1, 0}, "90 px up: the front turns upward");
}

// Worked case: in the third case, 100 at 1850 to 160 at 1950 is 60 px over 100 ms, and 0 at 1000
// falls outside the window. In the second case, no motion within 200 ms gives zero.
TEST_F(TrackballTest, ReleaseMeasuresTheSpinOverTheLast200Ms) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, TimeMs>> drags; // (x, time)
        int releaseX;
        TimeMs releaseTime;
        Vec2 expected;
    } cases[] = {
        {"100 px in the last 50 ms", {{100, 1900}, {150, 1925}, {200, 1950}}, 200, 1950, {2, 0}},
        {"held still for 250 ms", {{200, 1000}}, 200, 1250, {0, 0}},
        {"samples older than the window are ignored",
         {{0, 1000}, {100, 1850}, {130, 1900}},
         160,
         1950,
         {60.0 / 100, 0}},
        {"release in the press's millisecond", {}, 0, 1000, {0, 0}},
    };
    // Near the start of the clock, and with the drag straddling 2^31 ms.
    for (TimeMs origin : {TimeMs(0), (TimeMs(1) << 31) - 1920})
        for (const Case& c : cases) {
            Trackball t;
            // With the second origin, origin + 1920 is exactly 2^31, so the drags at 1925 and 1950
            // and their release fall past it.
            driveElapsedTime(origin + 1000);
            t.press({0, 0});
            for (auto [x, time] : c.drags) {
                driveElapsedTime(origin + time);
                t.drag({double(x), 0});
            }
            driveElapsedTime(origin + c.releaseTime);
            t.release({double(c.releaseX), 0});
            EXPECT_DOUBLE_EQ(t.spinVelocity.x, c.expected.x) << c.what << ", origin " << origin;
            EXPECT_DOUBLE_EQ(t.spinVelocity.y, c.expected.y) << c.what << ", origin " << origin;
        }
}

TEST_F(TrackballTest, NonFiniteTurnsChangeNothingAndHugeOnesAreReduced) {
    const double inf = HUGE_VAL, nan = std::nan("");
    struct Case {
        const char* what;
        std::function<void(Trackball&)> turn;
    } unchanged[] = {
        {"infinite dx", [=](Trackball& t) { t.rotateBy(inf, 0); }},
        {"not-a-number dy", [=](Trackball& t) { t.rotateBy(0, nan); }},
        {"infinite angle about an axis",
         [=](Trackball& t) {
             t.rotateAbout({0, 1, 0}, -inf);
         }},
        {"zero axis",
         [](Trackball& t) {
             t.rotateAbout({0, 0, 0}, 30);
         }},
        {"not-a-number axis",
         [=](Trackball& t) {
             t.rotateAbout({nan, 1, 0}, 30);
         }},
    };
    for (const Case& c : unchanged) {
        Trackball t(10, 20);
        // The copy is taken before the turn, so each entry can be compared for exact equality.
        const Trackball before = t;
        c.turn(t);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(t.rotation[i], before.rotation[i]) << c.what << ", entry " << i;
    }

    // Past a float's range, and whole turns beyond an ordinary one: the same as the turn
    // they leave over.
    struct Reduced {
        // 1e39 is beyond a float's largest value of about 3.4e38. In the third case, 360030 is
        // 1000 whole turns plus 30, and -765 is -720 - 45.
        double dx, dy, sameAsDx, sameAsDy;
    } reduced[] = {
        {1e39, 0, std::fmod(1e39, 360.0), 0},
        {0, -1e300, 0, std::fmod(-1e300, 360.0)},
        {360.0 * 1000 + 30, -720 - 45, 30, -45},
    };
    for (const Reduced& r : reduced) {
        Trackball t(10, 20), expected(10, 20);
        t.rotateBy(r.dx, r.dy);
        expected.rotateBy(r.sameAsDx, r.sameAsDy);
        for (int i = 0; i < 16; ++i) {
            ASSERT_TRUE(std::isfinite(t.rotation[i])) << r.dx << ", " << r.dy;
            // The matrix is stored in single precision.
            EXPECT_NEAR(t.rotation[i], expected.rotation[i], 1e-6) << r.dx << ", " << r.dy;
        }
    }
}

// The spin velocity is set before the press, so the press is what must zero it.
TEST_F(TrackballTest, APressStopsTheSpin) {
    Trackball t;
    t.spinVelocity = {2, 1};
    t.press({5, 5});
    EXPECT_EQ(t.spinVelocity.x, 0.0);
    EXPECT_EQ(t.spinVelocity.y, 0.0);
    EXPECT_EQ(t.samples.size(), 3u);
}

TEST_F(TrackballTest, AMillionSmallTurnsStayARotation) {
    Trackball t(10, 20);
    for (int i = 0; i < 1000000; ++i)
        t.rotateBy(0.37, -0.21);
    double worst = 0;
    // Entry (i, j) is the dot product of columns i and j, which should be 1 on the diagonal and 0
    // elsewhere if no drift has built up.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double dot = 0;
            for (int k = 0; k < 3; ++k)
                dot += at(t, k, i) * at(t, k, j);
            worst = std::max(worst, std::fabs(dot - (i == j ? 1 : 0)));
        }
    // The determinant is expanded along the first row. A value of +1 rather than -1 rules out a
    // reflection that still passes the column check.
    const double det = at(t, 0, 0) * (at(t, 1, 1) * at(t, 2, 2) - at(t, 1, 2) * at(t, 2, 1)) -
                       at(t, 0, 1) * (at(t, 1, 0) * at(t, 2, 2) - at(t, 1, 2) * at(t, 2, 0)) +
                       at(t, 0, 2) * (at(t, 1, 0) * at(t, 2, 1) - at(t, 1, 1) * at(t, 2, 0));
    // Each entry is stored as a float, so a few units of float rounding remain.
    EXPECT_LT(worst, 1e-5) << "largest entry of R^T R - I";
    EXPECT_NEAR(det, 1.0, 1e-5);
}

} // namespace
