// The standard controls in the real program: the colour selector, the scene list and the
// credits badge, driven with the keyboard and the mouse as a user would.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "support/app_driver.h"

namespace {

using Rgb = std::array<int, 3>;

const Rgb startBackground{9, 48, 75};
const Rgb white{255, 255, 255};
const Rgb black{0, 0, 0};

// Pixels of a window area that match.
int countIn(const RgbImage& image, int x0, int y0, int x1, int y1,
            const std::function<bool(const Rgb&)>& matches) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            n += matches(image.at(x, y)) ? 1 : 0;
    return n;
}

int countColour(const RgbImage& image, int x0, int y0, int x1, int y1, const Rgb& colour) {
    return countIn(image, x0, y0, x1, y1, [&](const Rgb& c) { return c == colour; });
}

std::string text(const Rgb& c) {
    return std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]);
}

class ControlsEndToEnd : public testing::Test {
protected:
    AppUnderTest app{programPath("diroraziv")};
    void SetUp() override { ASSERT_TRUE(app.waitForWindow()); }

    // Animations advance by the time between frames, which a loaded machine or the
    // sanitizers stretch: the window is looked at after every new frame until it shows
    // `done`. The caller then checks.
    RgbImage waitFor(const std::string& what, const std::function<bool(const RgbImage&)>& done) {
        return app.waitForPicture(done, what);
    }
};

// The bars sit at (80, 520): x 30 .. 129, red at y 518 .. 522, green 15 above, blue 30 above.
TEST_F(ControlsEndToEnd, SKeyShowsTheSelectorWhoseMarkersSetTheBackground) {
    auto selectorPixels = [](const RgbImage& image, const Rgb& background) {
        return countIn(image, 20, 510, 170, 565, [&](const Rgb& c) { return c != background; });
    };
    RgbImage image = app.grab();
    EXPECT_EQ(selectorPixels(image, startBackground), 0) << "hidden at start";

    app.key("s");
    image = waitFor("the selector shown",
                    [&](const RgbImage& i) { return selectorPixels(i, startBackground) > 500; });
    app.screenshot("controls-selector-shown.png");
    EXPECT_GT(selectorPixels(image, startBackground), 500);
    EXPECT_GE(image.at(127, 520)[0], 240) << text(image.at(127, 520));
    EXPECT_GE(image.at(127, 535)[1], 240) << text(image.at(127, 535));
    EXPECT_GE(image.at(127, 550)[2], 240) << text(image.at(127, 550));
    EXPECT_GT(countColour(image, 135, 516, 170, 560, white), 20) << "values, white on dark";

    // Red 9 puts the red marker's tip at x 33; grab it and pull it to the right end.
    app.drag(33, 526, 129, 526, 12, 20);
    image = waitFor("full red", [](const RgbImage& i) { return i.at(700, 400)[0] == 255; });
    EXPECT_EQ(image.at(700, 400), (Rgb{255, 48, 75})) << text(image.at(700, 400));
    EXPECT_EQ(image.at(790, 590), (Rgb{255, 48, 75})) << text(image.at(790, 590));
    // Green 48 puts its marker at x 48; to the right end as well: the mean colour is light now.
    app.drag(48, 541, 140, 541, 12, 20);
    image = waitFor("full green", [](const RgbImage& i) { return i.at(700, 400)[1] == 255; });
    app.screenshot("controls-selector-light.png");
    const Rgb light{255, 255, 75};
    EXPECT_EQ(image.at(700, 400), light) << text(image.at(700, 400));
    EXPECT_GT(countColour(image, 135, 516, 170, 560, black), 20) << "values, black on light";
    EXPECT_EQ(countColour(image, 135, 516, 170, 560, white), 0);

    app.key("S");
    image = waitFor("the selector hidden",
                    [&](const RgbImage& i) { return selectorPixels(i, light) == 0; });
    EXPECT_EQ(selectorPixels(image, light), 0) << "hidden again";
    EXPECT_EQ(image.at(700, 400), light) << "the colour stays";
    // Hidden, its area still takes the pointer: the red marker goes back to the left end.
    app.drag(129, 526, 0, 526, 12, 20);
    image = waitFor("no red", [](const RgbImage& i) { return i.at(700, 400)[0] == 0; });
    EXPECT_EQ(image.at(700, 400), (Rgb{0, 255, 75})) << text(image.at(700, 400));
    EXPECT_EQ(selectorPixels(image, Rgb{0, 255, 75}), 0);
}

// Open, the titles stand on a yellowish translucent background over y 67 .. 181; the last
// title, "Nastro tagliato in tre", spans y 72 .. 98.
TEST_F(ControlsEndToEnd, SceneListOpensOverItsIconAndAClickOnTheLastTitleShowsThatScene) {
    auto yellowish = [](const Rgb& c) { return c[0] > 140 && c[1] > 130 && c[2] < 70; };
    RgbImage image = app.grab();
    EXPECT_EQ(countIn(image, 15, 60, 200, 185, yellowish), 0) << "folded at start";
    EXPECT_NE(image.at(57, 20), startBackground) << "the next arrow is shown";

    app.moveTo(20, 20);
    image = waitFor("the list open", [&](const RgbImage& i) { return yellowish(i.at(17, 180)); });
    app.screenshot("controls-scene-list-open.png");
    EXPECT_TRUE(yellowish(image.at(17, 68))) << text(image.at(17, 68));
    EXPECT_TRUE(yellowish(image.at(17, 180))) << text(image.at(17, 180));
    EXPECT_FALSE(yellowish(image.at(17, 64))) << text(image.at(17, 64));
    EXPECT_FALSE(yellowish(image.at(17, 184))) << text(image.at(17, 184));
    EXPECT_GT(countColour(image, 30, 72, 330, 176, white), 300) << "four titles in white";

    app.moveTo(20, 85);
    image = waitFor("the last title highlighted",
                    [](const RgbImage& i) { return i.at(24, 85) != i.at(24, 111); });
    app.screenshot("controls-scene-list-last-title.png");
    // Half the green (102, 153, 51) over the yellow: the red falls, the blue rises.
    const Rgb highlighted = image.at(24, 85), plain = image.at(24, 111);
    EXPECT_TRUE(yellowish(plain)) << text(plain);
    EXPECT_LT(highlighted[0], plain[0] - 20) << text(highlighted) << " over " << text(plain);
    EXPECT_GT(highlighted[2], plain[2] + 4) << text(highlighted) << " over " << text(plain);

    app.click(20, 85);
    app.moveTo(400, 500);
    image = waitFor("the last scene, without a next arrow",
                    [](const RgbImage& i) { return i.at(57, 20) == startBackground; });
    app.screenshot("controls-scene-list-chosen.png");
    EXPECT_EQ(countIn(image, 15, 60, 200, 185, yellowish), 0) << "folded after the choice";
    EXPECT_EQ(image.at(57, 20), startBackground) << "no next arrow on the last scene";
    EXPECT_NE(image.at(43, 20), startBackground) << "the previous arrow is shown";
}

// A wheel tick is not a click: over an open list's title it chooses nothing.
TEST_F(ControlsEndToEnd, WheelTicksOverTheOpenListChooseNothing) {
    auto yellowish = [](const Rgb& c) { return c[0] > 140 && c[1] > 130 && c[2] < 70; };
    app.moveTo(20, 20);
    waitFor("the list open", [&](const RgbImage& i) { return yellowish(i.at(17, 180)); });
    app.moveTo(20, 85);
    waitFor("the last title highlighted",
            [](const RgbImage& i) { return i.at(24, 85) != i.at(24, 111); });
    for (int button : {4, 5, 6, 7})
        app.scroll(20, 85, button);
    RgbImage image = app.grab();
    EXPECT_TRUE(yellowish(image.at(17, 180))) << "still open: " << text(image.at(17, 180));
    app.moveTo(400, 500);
    image =
        waitFor("the list folded", [&](const RgbImage& i) { return !yellowish(i.at(17, 180)); });
    EXPECT_NE(image.at(57, 20), startBackground) << "still on the first scene: the next arrow";
    EXPECT_EQ(image.at(43, 20), startBackground) << "still on the first scene: no previous arrow";
}

// The two credit lines end 30 px left of the badge's centre (740, 30), below its moving leg.
TEST_F(ControlsEndToEnd, CreditsShowWhileTheBadgeIsHovered) {
    auto credits = [](const RgbImage& image) { return countColour(image, 540, 2, 712, 40, white); };
    RgbImage image = app.grab();
    EXPECT_EQ(credits(image), 0);
    EXPECT_EQ(image.at(720, 30), (Rgb{237, 65, 92})) << "the ring: " << text(image.at(720, 30));

    app.moveTo(740, 30);
    image = waitFor("the credits", [&](const RgbImage& i) { return credits(i) > 100; });
    app.screenshot("controls-credits.png");
    EXPECT_GT(credits(image), 100);
    EXPECT_EQ(image.at(720, 30), (Rgb{237, 65, 92})) << "the ring: " << text(image.at(720, 30));

    app.moveTo(400, 500);
    image = waitFor("the credits gone", [&](const RgbImage& i) { return credits(i) == 0; });
    EXPECT_EQ(credits(image), 0) << "gone once the pointer leaves";
}

} // namespace
