// The catalogue viewer: the same window, with the exhibits the playlist leaves out.
#include <gtest/gtest.h>

#include "support/app_driver.h"

namespace {

int countNear(const RgbImage& image, const std::array<int, 3>& colour, int tolerance) {
    int count = 0;
    for (int y = 60; y < image.height; ++y) // above the controls
        for (int x = 0; x < image.width; ++x)
            count += near(image.at(x, y), colour, tolerance);
    return count;
}

TEST(CatalogueEndToEnd, RightWalksPastMoebius5IntoTheScenesAfterIt) {
    AppUnderTest app(programPath("diroraziv-catalogue"));
    ASSERT_TRUE(app.waitForWindow("Diroraziv"));
    EXPECT_EQ(app.width(), 800);
    for (int i = 0; i < 4; ++i)
        app.key("Right");
    AppUnderTest::settle();
    // "Moebius5" is the last scene of the viewer's playlist but not of the catalogue's: its
    // next arrow is still there.
    EXPECT_TRUE(near(app.pixel(60, 20), {25, 204, 204}, 2)) << app.screenshot("catalogue-4.png");
    app.key("Right");
    AppUnderTest::settle();
    // "Moebius6" shows its map: every region starts black.
    const RgbImage map = app.grab();
    EXPECT_GT(countNear(map, {0, 0, 0}, 12), 2000) << app.screenshot("catalogue-5.png");
    app.key("Escape");
    EXPECT_EQ(app.waitExit(), 0);
}

} // namespace
