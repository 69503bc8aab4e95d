// The catalogue viewer's options end to end: playlists, the kiosk, idle reset, the tour,
// larger controls, full screen on screens of other shapes, and every refusal.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

#include "core/elapsed_time.h"
#include "support/app_driver.h"

namespace {

const std::array<int, 3> background = {9, 48, 75};
const std::array<int, 3> arrowFace = {25, 204, 204};
const std::array<int, 3> badgeRing = {237, 65, 92};
// Colours of flat controls, read back through the X server: within a step or two of the
// bytes the program meant (0.1 of 255 is 25.5, and the server's visual may round).
const int flatTolerance = 2;

// The model's part of the window: above the controls and the badge along the bottom, and
// clear of the window's outermost pixels, which may lie off the screen.
bool inModelArea(const RgbImage& image, int x, int y) {
    return y >= 120 && x >= 10 && x < image.width - 10 && y < image.height - 10;
}

// Pixels that differ by more than a step between two pictures of the same size, from row
// `fromY` up, with the second picture shifted by at most a pixel each way to fit best: the
// window may sit a pixel off the screen's origin, the snapshot never does.
int differingModelPixels(const RgbImage& a, const RgbImage& b, int fromY = 100) {
    if (a.width != b.width || a.height != b.height)
        return a.width * a.height + 1;
    int best = a.width * a.height;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            int count = 0;
            for (int y = fromY + 1; y < a.height - 1; ++y)
                for (int x = 1; x < a.width - 1; ++x)
                    count += !near(a.at(x, y), b.at(x + dx, y + dy), 2);
            best = std::min(best, count);
        }
    return best;
}

int differingPixels(const RgbImage& a, const RgbImage& b) {
    if (a.width != b.width || a.height != b.height || a.empty())
        return -1;
    int count = 0;
    for (size_t i = 0; i < a.rgb.size(); i += 3)
        count +=
            a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2];
    return count;
}

// Each exhibit's model as the snapshot renderer draws it at the start, without controls.
const RgbImage& startPicture(const std::string& key) {
    static std::map<std::string, RgbImage> pictures;
    auto found = pictures.find(key);
    if (found == pictures.end()) {
        const std::string path = artifactPath("exhibit-start-" + key + ".png");
        std::string out, err;
        runProgram({programPath("diroraziv-snap"), "--no-panel", key, path}, &out, &err);
        found = pictures.emplace(key, readPng(path)).first;
    }
    return found->second;
}

// Whether the picture shows this exhibit's model as it starts: a few pixels may differ where
// the controls reach above the bottom band.
bool shows(const RgbImage& image, const std::string& key, int fromY = 100) {
    const RgbImage expected = startPicture(key);
    const int differing = differingModelPixels(image, expected, fromY);
    return !expected.empty() && differing >= 0 && differing < 200;
}

std::string which(const RgbImage& image, const std::vector<std::string>& keys) {
    for (const std::string& key : keys)
        if (shows(image, key))
            return key;
    return "none of them";
}
std::string which(AppUnderTest& app, const std::vector<std::string>& keys) {
    return which(app.grab(), keys);
}

// Which of the keys the window shows once it shows `expected`, or once the wait for it has
// timed out (a sanitised build draws some exhibits slowly).
std::string whichOnceDrawn(AppUnderTest& app, const std::vector<std::string>& keys,
                           const std::string& expected) {
    return which(app.waitForPicture([&](const RgbImage& i) { return shows(i, expected); },
                                    "the exhibit " + expected),
                 keys);
}

TEST(ExhibitEndToEnd, APlaylistStepsInItsOrderAndStopsAtItsEnds) {
    const std::vector<std::string> keys = {"ring", "Moebius", "tetratetra"};
    AppUnderTest app(programPath("diroraziv-catalogue"), {"--scenes", "ring,Moebius,tetratetra"});
    ASSERT_TRUE(app.waitForWindow("Diroraziv"));
    EXPECT_EQ(whichOnceDrawn(app, keys, "ring"), "ring") << app.screenshot("playlist-0.png");
    app.key("Left");
    EXPECT_EQ(which(app, keys), "ring") << "the first stays: " << app.screenshot("playlist-0b.png");
    EXPECT_TRUE(near(app.pixel(40, 20), background, flatTolerance)) << "no previous arrow";
    const char* expected[] = {"Moebius", "tetratetra", "tetratetra"};
    for (int i = 0; i < 3; ++i) {
        app.key("Right");
        EXPECT_EQ(whichOnceDrawn(app, keys, expected[i]), expected[i])
            << app.screenshot("playlist-" + std::to_string(i + 1) + ".png");
    }
    EXPECT_TRUE(near(app.pixel(60, 20), background, flatTolerance)) << "no next arrow at the end";
    EXPECT_TRUE(near(app.pixel(40, 20), arrowFace, flatTolerance)) << "a previous arrow";
    app.key("Escape");
    EXPECT_EQ(app.waitExit(), 0);
}

TEST(ExhibitEndToEnd, StartShowsThatExhibitFirst) {
    const std::vector<std::string> keys = {"ring", "Moebius", "tetratetra"};
    AppUnderTest app(programPath("diroraziv-catalogue"),
                     {"--scenes", "ring,Moebius,tetratetra", "--start", "tetratetra"});
    ASSERT_TRUE(app.waitForWindow("Diroraziv"));
    EXPECT_EQ(whichOnceDrawn(app, keys, "tetratetra"), "tetratetra")
        << app.screenshot("start-0.png");
    app.key("Left");
    EXPECT_EQ(whichOnceDrawn(app, keys, "Moebius"), "Moebius") << app.screenshot("start-1.png");
    app.key("Escape");
    EXPECT_EQ(app.waitExit(), 0);
}

TEST(ExhibitEndToEnd, TheKioskIgnoresTheQuitKeysAndQuitsOnTheStaffChord) {
    AppUnderTest app(programPath("diroraziv-catalogue"), {"--kiosk"});
    ASSERT_TRUE(app.waitForWindow("Diroraziv"));
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const int screenW = DisplayWidth(display, DefaultScreen(display));
    const int screenH = DisplayHeight(display, DefaultScreen(display));
    XCloseDisplay(display);
    EXPECT_TRUE(app.waitForSize(screenW, screenH))
        << "not full screen: " << app.width() << "x" << app.height();
    // Each key returns once the kiosk has drawn a frame after it, or at once if it ended.
    for (const char* key : {"Escape", "F1", "F2", "F3"}) {
        app.key(key);
        EXPECT_TRUE(app.running()) << key << " ended the kiosk";
    }
    app.key("ctrl+q");
    app.key("alt+q");
    EXPECT_TRUE(app.running()) << "half the chord ended the kiosk";
    app.key("ctrl+alt+q");
    EXPECT_EQ(app.waitExit(), 0);
}

TEST(ExhibitEndToEnd, IdleTimeBringsBackTheStartPicture) {
    AppUnderTest app(programPath("diroraziv-catalogue"),
                     {"--scenes", "Moebius,ring", "--idle-reset", "3"});
    ASSERT_TRUE(app.waitForWindow("Diroraziv"));
    app.moveTo(400, 560);
    app.waitForFrameAfterInput();
    ASSERT_TRUE(app.waitForRest());
    const RgbImage start = app.grab();
    app.screenshot("idle-start.png");

    app.drag(100, 25, 170, 25);   // the slider's knob, most of the way along
    app.drag(300, 300, 380, 340); // the model
    app.key("s");
    app.drag(40, 525, 120, 525); // the red of the background
    app.key("Right");
    app.moveTo(400, 560);
    app.waitForFrameAfterInput();
    const RgbImage changed = app.grab();
    app.screenshot("idle-changed.png");
    EXPECT_GT(differingPixels(changed, start), 1000);
    app.key("Left");
    const int stillChanged = differingPixels(app.grab(), start);
    EXPECT_GT(stillChanged, 1000) << "Moebius came back changed: "
                                  << app.screenshot("idle-left.png");

    // Three idle seconds, and then as long as a slow frame may take to land.
    const RgbImage reset =
        app.waitForPicture([&](const RgbImage& i) { return differingPixels(i, start) == 0; },
                           "the start picture back", 3000 + AppUnderTest::frameTimeoutMs);
    EXPECT_EQ(differingPixels(reset, start), 0) << app.screenshot("idle-reset.png");
    app.key("Escape");
    EXPECT_EQ(app.waitExit(), 0);
}

TEST(ExhibitEndToEnd, TheTourMovesOnByItselfUntilTouched) {
    const std::vector<std::string> keys = {"Moebius", "ring", "tetratetra"};
    AppUnderTest app(programPath("diroraziv-catalogue"),
                     {"--scenes", "Moebius,ring,tetratetra", "--tour", "6"});
    ASSERT_TRUE(app.waitForWindow("Diroraziv"));
    EXPECT_EQ(whichOnceDrawn(app, keys, "Moebius"), "Moebius") << app.screenshot("tour-0.png");
    // The ring comes up after 6 idle seconds and its slider starts cutting the band back.
    const RgbImage first =
        app.waitForPicture([](const RgbImage& i) { return !shows(i, "Moebius"); },
                           "the tour's next exhibit", 6000 + AppUnderTest::frameTimeoutMs);
    const RgbImage moving =
        app.waitForPicture([&](const RgbImage& i) { return differingModelPixels(first, i) > 100; },
                           "the tour's exhibit moving");
    app.screenshot("tour-moving.png");
    EXPECT_GT(differingModelPixels(first, moving), 100) << "the picture does not move";
    EXPECT_NE(which(moving, {"Moebius"}), "Moebius") << "the tour did not move on";

    // The next step would come 6 seconds after the click; everything below fits well
    // within that. Resting, the catalogue draws nothing: no frame for a while is the
    // evidence that the picture stands still.
    app.click(400, 580);
    EXPECT_TRUE(app.waitForRest(AppUnderTest::restMs, 3000)) << "still moving after the click";
    const RgbImage touched = app.grab();
    app.waitForFramesOrRest();
    EXPECT_EQ(differingPixels(touched, app.grab()), 0)
        << "still moving after the click: " << app.screenshot("tour-touched.png");
    app.key("Escape");
    EXPECT_EQ(app.waitExit(), 0);
}

TEST(ExhibitEndToEnd, ScaleTwoDoublesTheControlsAndTheirHitAreas) {
    AppUnderTest app(programPath("diroraziv-catalogue"),
                     {"--scenes", "Moebius,ring", "--ui-scale", "2"});
    ASSERT_TRUE(app.waitForWindow("Diroraziv"));
    app.screenshot("scale-2.png");
    // The next arrow, 7 pixels each way from (60, 20) as designed, now 14 from (120, 40).
    EXPECT_TRUE(near(app.pixel(132, 40), arrowFace, flatTolerance));
    EXPECT_TRUE(near(app.pixel(110, 50), arrowFace, flatTolerance));
    EXPECT_TRUE(near(app.pixel(60, 20), background, flatTolerance)) << "the designed spot";
    // The slider's track, 100 pixels long as designed, now 200: at this scale the bottom
    // line cannot hold it beside the dial clear of the open credits, so it has a line of its
    // own above, starting where the band starts.
    for (int x : {50, 140, 230})
        EXPECT_TRUE(near(app.pixel(x, 80), arrowFace, flatTolerance)) << x;
    // The badge's ring, radius 18 to 21 about (740, 30), now 36 to 42 about (680, 60).
    EXPECT_TRUE(near(app.pixel(680 - 39, 60), badgeRing, flatTolerance));

    // A click where only the enlarged track is moves the knob there and bends the strip.
    const RgbImage before = app.grab();
    app.click(220, 80);
    const RgbImage slid = app.waitForPicture(
        [&](const RgbImage& i) { return differingModelPixels(before, i) > 1000; },
        "the strip bent by the slider");
    EXPECT_GT(differingModelPixels(before, slid), 1000) << app.screenshot("scale-2-slid.png");
    // The enlarged next arrow takes a click well outside the designed one.
    app.click(130, 50);
    // Above the enlarged controls, which the ring's three take up to 240 pixels.
    const RgbImage next = app.waitForPicture(
        [](const RgbImage& i) { return shows(i, "ring", 240); }, "the next exhibit");
    EXPECT_TRUE(shows(next, "ring", 240)) << app.screenshot("scale-2-next.png");
    app.key("Escape");
    EXPECT_EQ(app.waitExit(), 0);
}

// The scene list of three titles, laid out from its square at (20, 20): a point of the open
// list left of every title, and the middle of the last title's row.
const int listProbeX = 17, listProbeY = 100;
const double lastTitleX = 40, lastTitleY = 20 + 2 * 26 + 13;
// The open list's translucent amber over the background.
const std::array<int, 3> openList = {165, 152, 35};
bool listOpen(const RgbImage& image) {
    return near(image.at(listProbeX, listProbeY), openList, 8);
}

TEST(ExhibitEndToEnd, TheSceneListOpensAndChoosesByPressAsATouchScreenSendsIt) {
    struct Case {
        const char* how;
        bool together; // the move and the press at once, as a touch screen sends them
    };
    for (const Case& c : {Case{"tapped", true}, Case{"moved, then pressed", false}}) {
        const std::vector<std::string> keys = {"ring", "Moebius", "tetratetra"};
        AppUnderTest app(programPath("diroraziv-catalogue"),
                         {"--scenes", "ring,Moebius,tetratetra"});
        ASSERT_TRUE(app.waitForWindow("Diroraziv"));
        ASSERT_EQ(whichOnceDrawn(app, keys, "ring"), "ring") << c.how;
        auto press = [&](double x, double y) {
            if (c.together)
                app.tap(x, y);
            else
                app.click(x, y);
        };
        press(20, 20);
        // Kept open although the pointer may have left: move it away to be sure.
        app.moveTo(400, 400);
        app.waitForFrameAfterInput("the move away from the list");
        EXPECT_TRUE(listOpen(app.waitForPicture(listOpen, "the list open")))
            << c.how << ": "
            << app.screenshot(std::string("list-open-") + (c.together ? "tap" : "click") + ".png");
        press(lastTitleX, lastTitleY);
        EXPECT_EQ(whichOnceDrawn(app, keys, "tetratetra"), "tetratetra")
            << c.how << ": " << app.screenshot("list-chosen.png");
        app.key("Escape");
        EXPECT_EQ(app.waitExit(), 0);
    }
}

TEST(ExhibitEndToEnd, AnOpenedSceneListFoldsOnAPressElsewhereOrAfterIdleSeconds) {
    AppUnderTest app(programPath("diroraziv-catalogue"), {"--scenes", "ring,Moebius,tetratetra"});
    ASSERT_TRUE(app.waitForWindow("Diroraziv"));
    const std::array<int, 3> folded = app.pixel(listProbeX, listProbeY);
    ASSERT_FALSE(near(folded, openList, 8));
    auto isFolded = [&](const RgbImage& i) {
        return near(i.at(listProbeX, listProbeY), folded, 2);
    };
    // Folded by a press on the model, still on the first exhibit.
    app.tap(20, 20);
    ASSERT_TRUE(listOpen(app.waitForPicture(listOpen, "the list open")))
        << app.screenshot("fold-0.png");
    app.tap(600, 100);
    EXPECT_TRUE(isFolded(app.waitForPicture(isFolded, "the list folded by a press")))
        << app.screenshot("fold-press.png");
    // Folded by time alone, the pointer left on the square: not before its five seconds
    // (whole milliseconds on both sides of the reading may take one off).
    const long long tapped = elapsedTimeMs();
    app.tap(20, 20);
    EXPECT_TRUE(listOpen(app.waitForPicture(listOpen, "the list open again")));
    const RgbImage idle = app.waitForPicture(isFolded, "the list folded after idle seconds",
                                             5000 + AppUnderTest::frameTimeoutMs);
    EXPECT_GE(elapsedTimeMs() - tapped, 4999) << "folded too early";
    EXPECT_TRUE(isFolded(idle)) << app.screenshot("fold-idle.png");
    app.key("Escape");
    EXPECT_EQ(app.waitExit(), 0);
}

TEST(ExhibitEndToEnd, TheViewersSceneListStillOpensOnlyWhileHovered) {
    AppUnderTest app(programPath("diroraziv"));
    ASSERT_TRUE(app.waitForWindow("Diroraziv"));
    const std::array<int, 3> folded = app.pixel(listProbeX, listProbeY);
    app.tap(20, 20);
    EXPECT_TRUE(near(app.pixel(listProbeX, listProbeY), folded, 2))
        << app.screenshot("viewer-tap.png");
    app.moveTo(400, 400);
    app.moveTo(20, 20);
    const RgbImage hovered = app.waitForPicture(
        [&](const RgbImage& i) { return !near(i.at(listProbeX, listProbeY), folded, 2); },
        "the list open under the pointer");
    EXPECT_FALSE(near(hovered.at(listProbeX, listProbeY), folded, 2)) << "hover opens it";
    app.key("Escape");
    EXPECT_EQ(app.waitExit(), 0);
}

TEST(ExhibitEndToEnd, BadInputIsRefusedWithOneLineAndStatus2) {
    struct Case {
        std::vector<std::string> args;
        std::string fragment;
    } cases[] = {
        {{"--scenes", "Moebius,Nowhere"}, "unknown exhibit key 'Nowhere'; the keys are: Moebius"},
        {{"--scenes", "Moebius,,ring"}, "has an empty key"},
        {{"--scenes"}, "--scenes needs KEY"},
        {{"--start", "Nowhere"}, "unknown exhibit key 'Nowhere'"},
        {{"--scenes", "ring", "--start", "Moebius"}, "not in the --scenes playlist"},
        {{"--ui-scale", "7"}, "is not a factor from 1 to 6"},
        {{"--ui-scale", "0.9"}, "is not a factor from 1 to 6"},
        {{"--idle-reset", "soon"}, "is not a number of seconds"},
        {{"--idle-reset"}, "--idle-reset needs SECONDS"},
        {{"--tour", "0"}, "is not a number of seconds"},
        {{"--tour", "2", "--tour", "3"}, "--tour is given twice"},
        {{"--full-screen"}, "unknown option '--full-screen'"},
        {{"Moebius"}, "unexpected argument 'Moebius'"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv = {programPath("diroraziv-catalogue")};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string out, err;
        const int status = runProgram(argv, &out, &err);
        EXPECT_EQ(status, 2) << c.fragment;
        EXPECT_EQ(err.rfind("diroraziv-catalogue: ", 0), 0u) << err;
        EXPECT_NE(err.find(c.fragment), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(out, "");
    }
    std::string out, err;
    EXPECT_EQ(runProgram({programPath("diroraziv-catalogue"), "--help"}, &out, &err), 0);
    for (const char* option : {"--scenes", "--start", "--fullscreen", "--ui-scale", "--kiosk",
                               "--idle-reset", "--tour", "--hide-cursor"})
        EXPECT_NE(out.find(option), std::string::npos) << option;
}

// A virtual X server with a screen of its own size, made the test's display while it lasts.
class OtherScreen {
public:
    OtherScreen(int width, int height) {
        const char* old = std::getenv("DISPLAY");
        oldDisplay_ = old ? old : "";
        int fds[2];
        if (pipe(fds) != 0)
            return;
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        server_ = fork();
        if (server_ == 0) {
            close(fds[0]);
            unsetenv("LD_PRELOAD");
            // The server's chatter (display numbers it tried first) is no part of the test.
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, 1);
            dup2(quiet, 2);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                   "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (!number.empty())
            setenv("DISPLAY", (":" + number).c_str(), 1);
        ready_ = !number.empty();
    }
    ~OtherScreen() {
        setenv("DISPLAY", oldDisplay_.c_str(), 1);
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
    }
    bool ready() const { return ready_; }

private:
    pid_t server_ = -1;
    bool ready_ = false;
    std::string oldDisplay_;
};

struct Box {
    int left = 1 << 30, right = -1, bottom = 1 << 30, top = -1;
    double centreX() const { return (left + right) / 2.0; }
    double centreY() const { return (bottom + top) / 2.0; }
    int width() const { return right - left + 1; }
    int height() const { return top - bottom + 1; }
};

// The extent of everything but the background in the model's part of the window.
Box modelBox(const RgbImage& image) {
    Box box;
    for (int y = 100; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (inModelArea(image, x, y) && !near(image.at(x, y), background, 2)) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.bottom = std::min(box.bottom, y);
                box.top = std::max(box.top, y);
            }
    return box;
}

TEST(ExhibitEndToEnd, FullScreenOnOtherShapesKeepsTheModelCentredAndTheControlsInCorners) {
    // The flat square at the designed size, as the reference for its proportions.
    const Box designed = modelBox(startPicture("Moebius"));
    ASSERT_GT(designed.width(), 50);
    for (auto size : {std::pair<int, int>{1920, 1080}, {1280, 1024}, {1080, 1920}}) {
        const int w = size.first, h = size.second;
        const std::string where = std::to_string(w) + "x" + std::to_string(h);
        OtherScreen screen(w, h);
        ASSERT_TRUE(screen.ready()) << where;
        // At the designed size of the controls: full screen would otherwise grow them with
        // the screen, and they would reach into the model's area.
        AppUnderTest app(programPath("diroraziv-catalogue"),
                         {"--fullscreen", "--ui-scale", "1", "--scenes", "Moebius,ring"});
        ASSERT_TRUE(app.waitForWindow("Diroraziv")) << where;
        ASSERT_TRUE(app.waitForSize(w, h)) << where << ": " << app.width() << "x" << app.height();
        // waitForSize has seen a whole frame at the new size drawn.
        const RgbImage image = app.grab();
        writePng(artifactPath("fullscreen-" + where + ".png"), image);

        const Box box = modelBox(image);
        // Centred to within a pixel or two of rounding at the square's edges.
        EXPECT_NEAR(box.centreX(), w / 2.0, 2.0) << where;
        EXPECT_NEAR(box.centreY(), h / 2.0, 2.0) << where;
        // Undistorted: the same proportions as at 800 x 600, to within the pixel rounding of
        // the edges of boxes a few hundred pixels across.
        const double ratio = double(box.width()) / box.height();
        const double designedRatio = double(designed.width()) / designed.height();
        EXPECT_NEAR(ratio, designedRatio, 0.02) << where;
        // Wide screens keep the height of view, narrow ones the width.
        const double grown = double(w) / h >= 800.0 / 600.0 ? double(h) / 600 : double(w) / 800;
        EXPECT_NEAR(box.width(), designed.width() * grown, 4) << where;

        EXPECT_TRUE(near(image.at(60, 20), arrowFace, flatTolerance)) << where << " next arrow";
        EXPECT_TRUE(near(image.at(w - 60 - 19, 30), badgeRing, flatTolerance)) << where << " badge";
        app.key("Escape");
        EXPECT_EQ(app.waitExit(), 0) << where;
    }
}

} // namespace
