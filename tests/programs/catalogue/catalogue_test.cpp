// The catalogue viewer: the same window, with the exhibits the playlist leaves out.
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <thread>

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
    // "Moebius5" is the last scene of the viewer's playlist but not of the catalogue's: its
    // next arrow is still there.
    EXPECT_TRUE(near(app.pixel(60, 20), {25, 204, 204}, 2)) << app.screenshot("catalogue-4.png");
    app.key("Right");
    // "Moebius6" shows its map: every region starts black.
    const RgbImage map = app.waitForPicture(
        [](const RgbImage& i) {
            return countNear(i, {0, 0, 0}, 12) > 2000;
        },
        "the black map");
    EXPECT_GT(countNear(map, {0, 0, 0}, 12), 2000) << app.screenshot("catalogue-5.png");
    app.key("Escape");
    EXPECT_EQ(app.waitExit(), 0);
}

} // namespace

namespace {

// Pixels of the top band, the title's place, that are nearly white: the title's letters.
int whiteAtTheTop(const RgbImage& image) {
    int count = 0;
    for (int y = image.height - 40; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            count += near(image.at(x, y), {255, 255, 255}, 40);
    return count;
}

// User and system CPU ticks the process has used so far.
long cpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields after the command name, which is in parentheses and may hold spaces.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            utime = std::stol(field);
        if (i == 15)
            stime = std::stol(field);
    }
    return utime + stime;
}

// What the program does over three seconds: the CPU ticks it uses and the frames it draws.
// The three seconds are the span measured over, not a wait for anything.
struct Activity {
    long ticks, frames;
};
Activity overThreeSeconds(AppUnderTest& app) {
    const long ticks = cpuTicks(app.pid());
    const long frames = app.framesDrawn();
    std::this_thread::sleep_for(std::chrono::seconds(3));
    return {cpuTicks(app.pid()) - ticks, app.framesDrawn() - frames};
}

} // namespace

TEST(CatalogueEndToEnd, TitlesShowAtTheTopOnlyWhenAskedFor) {
    struct Case {
        std::vector<std::string> args;
        bool title;
    } cases[] = {{{"--titles"}, true}, {{}, false}, {{"--no-titles"}, false}};
    for (const Case& c : cases) {
        AppUnderTest app(programPath("diroraziv-catalogue"), c.args);
        ASSERT_TRUE(app.waitForWindow("Diroraziv"));
        app.moveTo(790, 300); // away from every control
        app.waitForFrameAfterInput("the move away from the controls");
        const RgbImage picture = app.grab();
        const std::string args = c.args.empty() ? "no option" : c.args[0];
        // The title's strokes, several pixels each across tens of letters, against a model
        // that stays clear of the top of the window.
        if (c.title)
            EXPECT_GT(whiteAtTheTop(picture), 150) << args << app.screenshot("title-on.png");
        else
            EXPECT_LT(whiteAtTheTop(picture), 20) << args << app.screenshot("title-off.png");
        app.key("Escape");
        EXPECT_EQ(app.waitExit(), 0);
    }
}

TEST(CatalogueEndToEnd, WhileNothingMovesItStopsDrawing) {
    AppUnderTest app(programPath("diroraziv-catalogue"));
    ASSERT_TRUE(app.waitForWindow("Diroraziv"));
    app.moveTo(790, 300);
    app.waitForFrameAfterInput("the move away from the controls");
    ASSERT_TRUE(app.waitForRest());
    const Activity idle = overThreeSeconds(app);
    // A fling across the model leaves it spinning, and frames follow each other again.
    app.drag(300, 250, 400, 250, 6, 10);
    app.moveTo(790, 300);
    const Activity spinning = overThreeSeconds(app);
    // At rest it draws nothing at all.
    EXPECT_EQ(idle.frames, 0);
    EXPECT_GT(spinning.frames, 3) << "the model did not spin";
    // Spinning draws frame after frame in software: a good part of a core however loaded the
    // machine. At rest hardly anything runs; the bound leaves room for the heartbeat and for
    // a loaded machine slowing the spinning side.
    EXPECT_GE(spinning.ticks, 8) << "the model did not spin, or its frames cost nothing";
    EXPECT_LT(idle.ticks * 4, spinning.ticks)
        << "idle " << idle.ticks << " ticks, spinning " << spinning.ticks;
    app.key("Escape");
    EXPECT_EQ(app.waitExit(), 0);
}

namespace {

// Pixels that differ between two pictures in the window's middle, where the model is.
int modelPixelsChanged(const RgbImage& a, const RgbImage& b) {
    int changed = 0;
    for (int y = 150; y < 450; ++y)
        for (int x = 200; x < 600; ++x)
            changed += a.at(x, y) != b.at(x, y);
    return changed;
}

} // namespace

TEST(CatalogueEndToEnd, AnExhibitWorkedByKeysAloneShowsTheMarkAndChanges) {
    AppUnderTest app(programPath("diroraziv-catalogue"), {"--start", "Moebius"});
    ASSERT_TRUE(app.waitForWindow("Diroraziv"));
    app.moveTo(790, 300); // away from every control
    app.waitForFrameAfterInput("the move away from the controls");
    ASSERT_TRUE(app.waitForRest());
    const RgbImage plain = app.grab();
    const std::array<int, 3> white = {255, 255, 255}, black = {0, 0, 0};
    // The model first: its mark runs along the window's edges, black inside white.
    app.key("Tab");
    // Each edge, a few pixels deep (the grab may sit a pixel off the window's edge), holds
    // both colours of the mark.
    const auto modelMarked = [&](const RgbImage& p) {
        bool marked = true;
        for (int side = 0; side < 4; ++side) {
            bool sawBlack = false, sawWhite = false;
            for (int depth = 0; depth < 5; ++depth) {
                const std::array<int, 3> c = side == 0   ? p.at(depth, 300)
                                             : side == 1 ? p.at(p.width - 1 - depth, 300)
                                             : side == 2 ? p.at(400, depth)
                                                         : p.at(400, p.height - 1 - depth);
                sawBlack = sawBlack || c == black;
                sawWhite = sawWhite || c == white;
            }
            marked = marked && sawBlack && (sawWhite || side == 0 || side == 3);
        }
        return marked;
    };
    EXPECT_TRUE(modelMarked(app.waitForPicture(modelMarked, "the model's focus mark")))
        << app.screenshot("keys-model.png");
    // The arrows turn the model.
    app.key("Right");
    app.waitForFrameAfterInput("Right on the model");
    const RgbImage turned = app.grab();
    EXPECT_GT(modelPixelsChanged(plain, turned), 1000) << app.screenshot("keys-turned.png");
    // The next stop is the exhibit's first control: the edges are plain again, a ring shows
    // somewhere else, and Page Up moves the control, which changes the model.
    app.key("Tab");
    const RgbImage onControl = app.waitForPicture(
        [&](const RgbImage& p) { return !modelMarked(p); }, "the mark leaving the model");
    app.key("Prior");
    app.waitForFrameAfterInput("Page Up on the first control");
    const RgbImage moved = app.grab();
    EXPECT_GT(modelPixelsChanged(onControl, moved), 200) << app.screenshot("keys-control.png");
    // Escape leaves the control: no ring, and the program still runs; a second Escape quits.
    app.key("Escape");
    app.waitForFrameAfterInput("Escape on the control");
    int marked = 0;
    const RgbImage left = app.grab();
    for (int y = 0; y < left.height; ++y)
        for (int x = 0; x < left.width; ++x)
            marked += left.at(x, y) != moved.at(x, y);
    EXPECT_GT(marked, 0) << "the mark did not go";
    EXPECT_TRUE(app.running()) << "Escape on a control quit";
    app.key("Escape");
    EXPECT_EQ(app.waitExit(), 0);
}
