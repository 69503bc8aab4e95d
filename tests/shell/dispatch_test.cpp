// Pointer routing, fling measurement and keys, with recording interactors and a driven clock.
#include <GL/freeglut.h>
#include <algorithm>
#include <gtest/gtest.h>

#include "core/elapsed_time.h"
#include "shell/event_dispatch.h"
#include "stage/scene_registry.h"
#include "support/recording.h"
#include "widgets/button.h"

namespace {

// A widget that claims a square around its position and records what it is told.
class RecordingWidget : public Widget, public RecordingInteractor {
public:
    // The name given here starts every call this widget records, as in "widget.press(400,300)" and
    // "widget.enter".
    RecordingWidget(std::string name, CallLog& log) : RecordingInteractor(std::move(name), log) {}
    // The test uses strict inequalities, so a point exactly 10 pixels off on either axis is
    // outside. Around position (400,300), x 391 to 409 is inside and 390 is not.
    bool contains(const Vec2& p) const override {
        return std::abs(p.x - position.x) < 10 && std::abs(p.y - position.y) < 10;
    }
    // The widget answers for a point only when contains() accepts it. The hover test relies on
    // this: (401,301) stays on the widget, while (100,100) falls through to the scene.
    Interactor* interactorAt(const Vec2& p) override { return contains(p) ? this : nullptr; }
    void draw() override {}
};

// Toolkit coordinates have y downward; in a 600-pixel window y = 600 - yUp.
int down(int yUp) {
    // For example, down(100) is 500. The first test shows that a toolkit y of 500 arrives as
    // pointer y 600 - 500 = 100.
    return 600 - yUp;
}

// All shared state is static, so it lives across every test in this file: the log, both scenes and
// the widget. Each SetUp puts the dispatcher's globals and the registry back into a known state.
class DispatchTest : public ::testing::Test {
protected:
    // The widget and both scenes write to this one log, so tests can compare the order of calls
    // across targets.
    static CallLog log;
    static RecordingScene scene, other;
    static RecordingWidget* widget;

    void SetUp() override {
        // The scenes are static and keep their panels between tests, so the widget is added only
        // on the first SetUp. Adding it again would put a second widget at the same place.
        if (!widget) {
            widget = scene.panel()->add(new RecordingWidget("widget", log));
            // The tests press and hover at (400,300) in y-up pixels and expect the widget to get
            // those events, so the anchor and offset place it there.
            widget->anchor = AnchorBottomLeft;
            widget->offset = {400, 300};
        }
        // The playlist and index are restored every time, because one test empties the playlist
        // and another walks the index.
        SceneRegistry::instance().playlist = {&scene, &other};
        SceneRegistry::instance().currentIndex = 0;
        // The reshape test changes the viewport to 1000x700, so the 800x600 size and the panel
        // layout are set back here.
        ViewportSize = {800, 600};
        scene.panel()->resize(800, 600);
        // Tests must not start mid-hover or with old samples, because a release reads the drag
        // history to measure a fling.
        hoveredInteractor = nullptr;
        dragHistory.clear();
        // PressStartsAFreshHistory expects the press sample to carry timeMs 1000, which is this
        // time.
        driveElapsedTime(1000);
        // The log is cleared last, so any calls caused by the setup steps above are not counted.
        log.calls.clear();
    }
    // This pairs with the driveElapsedTime calls, so a driven clock does not carry past the test.
    void TearDown() override { releaseElapsedTime(); }

    // This recorder is the scene's default interactor, and it logs as "first.default".
    RecordingInteractor& trackball() { return scene.interactor; }
};

CallLog DispatchTest::log;
// The names "first" and "second" become the prefixes of the scene calls in the log.
RecordingScene DispatchTest::scene("first", DispatchTest::log);
RecordingScene DispatchTest::other("second", DispatchTest::log);
RecordingWidget* DispatchTest::widget = nullptr;

TEST_F(DispatchTest, PointerPositionsAreWindowPixelsWithYUp) {
    // A toolkit y of 0 becomes 600 - 0 = 600, and 599 becomes 1.
    onPassiveMotion(10, 0);
    EXPECT_EQ(pointerPos.x, 10);
    EXPECT_EQ(pointerPos.y, 600) << "the top row of the window";
    onPassiveMotion(10, 599);
    EXPECT_EQ(pointerPos.y, 1) << "the bottom row of the window";
}

// The handlers call no toolkit: a drag asks whatever window installed them for a frame (the
// freeglut window or the web page), and nothing while none has (tests, before a window opens).
TEST_F(DispatchTest, ADragAsksTheWindowThatInstalledTheHandlersForAFrame) {
    // The counter is static so the captureless lambda below can increment it. It is reset because
    // a static keeps its value if the test runs again.
    static int requests = 0;
    requests = 0;
    onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, down(100));
    onMotion(110, down(100));
    onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 110, down(100));
    EXPECT_EQ(requests, 0);

    // From here a request is counted.
    redisplayRequest = [] { ++requests; };
    onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, down(100));
    onMotion(110, down(100));
    onMotion(120, down(100));
    onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 120, down(100));
    // The request is removed so that later tests run with none installed.
    redisplayRequest = nullptr;
    // Two motions give two requests; the press and the release ask for none.
    EXPECT_EQ(requests, 2) << "one frame asked for each movement of the drag";
}

TEST_F(DispatchTest, HoverMovesBetweenWidgetAndSceneWithLeaveAndEnter) {
    // (100,100) lies outside the widget's square, (400,300) and (401,301) lie inside it, and
    // (100,100) is outside again. Only a change of target logs leave and enter.
    onPassiveMotion(100, down(100));
    onPassiveMotion(400, down(300));
    onPassiveMotion(401, down(301));
    onPassiveMotion(100, down(100));
    const std::vector<std::string> expected = {
        "first.default.enter", "first.default.hover(100,100)", "first.default.leave",
        "widget.enter",        "widget.hover(400,300)",        "widget.hover(401,301)",
        "widget.leave",        "first.default.enter",          "first.default.hover(100,100)"};
    EXPECT_EQ(log.calls, expected);
}

TEST_F(DispatchTest, PressDragAndReleaseStayWithThePressedTarget) {
    // The hover is first placed on the widget, and the log is cleared so that only the press and
    // what follows is compared.
    onPassiveMotion(400, down(300));
    log.calls.clear();
    onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 400, down(300));
    // Each step moves the clock by 20 ms. A release in the press's own millisecond gives no fling
    // (see FlingCasesAtRelease).
    driveElapsedTime(1020);
    onMotion(200, down(100)); // far outside the widget
    driveElapsedTime(1040);
    // The release is about 300 pixels from the widget and still goes to the widget.
    onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 100, down(100));
    const std::vector<std::string> expected = {"widget.press(400,300)", "widget.drag(200,100)",
                                               "widget.release(100,100)", "widget.fling(100,100)"};
    EXPECT_EQ(log.calls, expected) << "release comes before fling, both to the pressed widget";
    // The next passive motion moves the hover to the scene.
    log.calls.clear();
    // The release did not move the hover; only this passive motion does.
    onPassiveMotion(100, down(100));
    EXPECT_EQ(log.calls.front(), "widget.leave");
    EXPECT_EQ(log.calls.at(1), "first.default.enter");
}

TEST_F(DispatchTest, FlingVelocityIsMeasuredFromTheOldestSampleOfTheLast100Ms) {
    // Near the start of the clock, and with the samples straddling 2^31 ms, where a 32-bit
    // count would wrap.
    for (TimeMs origin : {TimeMs(0), (TimeMs(1) << 31) - 1960}) {
        trackball().flings = 0;
        driveElapsedTime(origin + 1000);
        // The press sample is 1000 ms before the release, so it is outside the window. The oldest
        // sample counted is x 100 at time 1930.
        onMouse(0, GLUT_DOWN, 50, down(100));
        // Samples at 70, 40 and 10 ms before the release, which comes at t = 2000.
        const int xs[] = {100, 130, 160};
        const TimeMs times[] = {1930, 1960, 1990};
        for (int i = 0; i < 3; ++i) {
            driveElapsedTime(origin + times[i]);
            onMotion(xs[i], down(100));
        }
        driveElapsedTime(origin + 2000);
        onMouse(0, GLUT_UP, 170, down(100));
        ASSERT_EQ(trackball().flings, 1) << "origin " << origin;
        // 70 px over 70 ms is 1 px per ms, which is 1000 px per second.
        EXPECT_DOUBLE_EQ(trackball().lastVelocity.x, 1000.0)
            << "(170 - 100) px / 70 ms, origin " << origin;
        EXPECT_DOUBLE_EQ(trackball().lastVelocity.y, 0.0) << "origin " << origin;
    }
}

TEST_F(DispatchTest, FlingCasesAtRelease) {
    struct Case {
        const char* name;
        int pressTime, releaseTime;
        int flings;
    } cases[] = {
        {"still click 50 ms long: zero fling", 1000, 1050, 1},
        {"release in the press's own millisecond: no fling", 1000, 1000, 0},
        {"held still 150 ms: no sample inside the window, no fling", 1000, 1150, 0},
        {"held exactly 100 ms: no fling", 1000, 1100, 0},
    };
    // The only sample is the press sample. At 50 ms old it is inside the window, which gives a
    // fling of zero. At exactly 100 ms old it is already outside, so the window excludes its own
    // edge.
    for (const Case& c : cases) {
        trackball().flings = 0;
        // A value of -1 makes a real fling of zero visible.
        trackball().lastVelocity = {-1, -1};
        driveElapsedTime(c.pressTime);
        onMouse(0, GLUT_DOWN, 100, down(100));
        driveElapsedTime(c.releaseTime);
        onMouse(0, GLUT_UP, 100, down(100));
        EXPECT_EQ(trackball().flings, c.flings) << c.name;
        if (c.flings) {
            EXPECT_EQ(trackball().lastVelocity.x, 0.0) << c.name;
            EXPECT_EQ(trackball().lastVelocity.y, 0.0) << c.name;
        }
    }
}

TEST_F(DispatchTest, WheelTicksAndButtonsBeyondTheThirdAreNotClicks) {
    // Each of the three buttons presses; a wheel tick (3 up, 4 down, 5 and 6 sideways) or
    // any further button reaches nobody, neither over a widget nor in the middle of a drag.
    for (int button : {GLUT_LEFT_BUTTON, GLUT_MIDDLE_BUTTON, GLUT_RIGHT_BUTTON}) {
        log.calls.clear();
        onMouse(button, GLUT_DOWN, 400, down(300));
        onMouse(button, GLUT_UP, 400, down(300));
        EXPECT_NE(std::find(log.calls.begin(), log.calls.end(), "widget.press(400,300)"),
                  log.calls.end())
            << "button " << button;
    }
    // These are the wheel and extra button numbers, plus a negative one.
    for (int button : {3, 4, 5, 6, 7, 15, -1}) {
        // The hover is placed on the scene and the history is emptied, so any sample or hover
        // change made by the ignored button would show.
        onPassiveMotion(100, down(100));
        log.calls.clear();
        dragHistory.clear();
        for (int state : {GLUT_DOWN, GLUT_UP})
            onMouse(button, state, 400, down(300));
        EXPECT_TRUE(log.calls.empty()) << "button " << button << ": " << log.calls.front();
        EXPECT_TRUE(dragHistory.empty()) << "button " << button;
        // The hover stays on the scene even though the ignored press was over the widget.
        EXPECT_EQ(hoveredInteractor, &trackball()) << "button " << button;

        // A tick during a drag leaves the drag going.
        onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, down(100));
        log.calls.clear();
        onMouse(button, GLUT_DOWN, 400, down(300));
        onMouse(button, GLUT_UP, 400, down(300));
        onMotion(110, down(100));
        const std::vector<std::string> expected = {"first.default.drag(110,100)"};
        EXPECT_EQ(log.calls, expected) << "button " << button;
        // This release ends the drag, so the next button starts from rest.
        onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 110, down(100));
    }
}

TEST_F(DispatchTest, ReleaseWithNoPressSeenReadsNoSample) {
    hoveredInteractor = &trackball();
    dragHistory.clear();
    // The history is empty, so there is no sample to measure and no fling. The release itself
    // still reaches the hovered interactor.
    onMouse(0, GLUT_UP, 100, down(100));
    EXPECT_EQ(trackball().flings, 0);
    EXPECT_EQ(log.calls, std::vector<std::string>{"first.default.release(100,100)"});
}

TEST_F(DispatchTest, PressStartsAFreshHistory) {
    onMouse(0, GLUT_DOWN, 100, down(100));
    onMotion(110, down(100));
    onMotion(120, down(100));
    onMouse(0, GLUT_UP, 120, down(100));
    // The three samples are the press and two motions.
    EXPECT_EQ(dragHistory.size(), 3u) << "the history is kept after release";
    onMouse(0, GLUT_DOWN, 300, down(200));
    // The new press drops the old samples and records only its own: y-up 200, at the clock set in
    // SetUp.
    ASSERT_EQ(dragHistory.size(), 1u);
    EXPECT_EQ(dragHistory[0].x, 300);
    EXPECT_EQ(dragHistory[0].y, 200);
    EXPECT_EQ(dragHistory[0].timeMs, 1000);
}

TEST_F(DispatchTest, EventsWithNoSceneOnShowReachNobody) {
    // SetUp restores the playlist for the next test.
    SceneRegistry::instance().playlist.clear();
    onPassiveMotion(100, down(100));
    onMouse(0, GLUT_DOWN, 100, down(100));
    onMotion(120, down(100));
    onMouse(0, GLUT_UP, 120, down(100));
    onKeyboard('s', 0, 0);
    onReshape(800, 600);
    EXPECT_TRUE(log.calls.empty());
    EXPECT_EQ(hoveredInteractor, nullptr);
}

TEST_F(DispatchTest, SToggleTheColourSelector) {
    Widget* selector = scene.panel()->selector;
    selector->hidden = true;
    // Upper and lower case both toggle the selector; other keys leave it alone.
    onKeyboard('S', 0, 0);
    EXPECT_FALSE(selector->hidden);
    onKeyboard('s', 0, 0);
    EXPECT_TRUE(selector->hidden);
    onKeyboard('x', 0, 0);
    EXPECT_TRUE(selector->hidden);
}

TEST_F(DispatchTest, ArrowAndPageKeysWalkThePlaylistWithoutWrapping) {
    SceneRegistry& registry = SceneRegistry::instance();
    struct Step {
        int key;
        int expectedIndex;
    } steps[] = {{GLUT_KEY_LEFT, 0},      {GLUT_KEY_PAGE_UP, 0},   {GLUT_KEY_RIGHT, 1},
                 {GLUT_KEY_RIGHT, 1},     {GLUT_KEY_PAGE_DOWN, 1}, {GLUT_KEY_PAGE_UP, 0},
                 {GLUT_KEY_PAGE_DOWN, 1}, {GLUT_KEY_LEFT, 0},      {GLUT_KEY_UP, 0},
                 {GLUT_KEY_HOME, 0}};
    // The step counter is used only in failure messages.
    int i = 0;
    for (const Step& step : steps) {
        onSpecialKey(step.key, 0, 0);
        EXPECT_EQ(registry.currentIndex, step.expectedIndex) << "step " << i;
        ++i;
    }
}

TEST_F(DispatchTest, ReshapeRecordsTheSizeAndLaysOutThePanel) {
    onReshape(1000, 700);
    EXPECT_EQ(ViewportSize.width, 1000);
    EXPECT_EQ(ViewportSize.height, 700);
    // Only the scene on show is told of the new size; "second" gets nothing.
    EXPECT_EQ(log.calls, std::vector<std::string>{"first.reshape(1000,700)"});
    // The credits badge is anchored bottom-right.
    EXPECT_EQ(scene.panel()->widgets[3]->position.x, 940);
}

using DispatchDeathTest = DispatchTest;

TEST_F(DispatchDeathTest, EscapeAndF1ToF3EndTheProgramWithStatusZero) {
    // EXPECT_EXIT runs the call in a child process, so the exit does not end the test run. Key 27
    // is the ASCII escape.
    EXPECT_EXIT(onKeyboard(27, 0, 0), ::testing::ExitedWithCode(0), "");
    for (int key : {GLUT_KEY_F1, GLUT_KEY_F2, GLUT_KEY_F3})
        EXPECT_EXIT(onSpecialKey(key, 0, 0), ::testing::ExitedWithCode(0), "") << key;
}

} // namespace
