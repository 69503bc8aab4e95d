// Starts a real program of this project on the test's X display and drives it as a user would.
#pragma once

// Before X11, whose None would break it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

#include "support/png_image.h"

// The path of a program built by this project, e.g. programPath("diroraziv").
std::string programPath(const std::string& name);
// A folder for screenshots and other files a test leaves behind to look at.
std::string artifactPath(const std::string& fileName);

// Runs a command to completion with LD_PRELOAD removed (tools are not built with sanitizers);
// returns its exit status, and its standard output in `output` when given.
int runTool(const std::vector<std::string>& argv, std::string* output = nullptr);

// Runs one of this project's programs to completion, in the test's own environment; returns
// its exit status (-1 if it died of a signal) and what it wrote to each stream.
int runProgram(const std::vector<std::string>& argv, std::string* output, std::string* errors);

// What a run of the snapshot tool gave: its exit status and everything it printed.
struct SnapRun {
    int status;
    std::string out, err;
};

// Runs the built diroraziv-snap with these arguments to its end.
SnapRun snap(std::vector<std::string> args);

// Positions are window pixels with the origin at the bottom-left and y upward, as the program
// itself lays out its controls. Input goes through the XTEST extension (xdotool without a
// window argument), as real devices would send it.
//
// Nothing here waits a fixed time for a result. The driver counts the frames the window draws
// through the X DAMAGE extension: each buffer swap puts the picture into the window, and the
// server reports that the window was drawn into. Waits are for frames, for a picture that
// shows what the test expects, or for the program to rest; each has a time-out, generous for a
// loaded machine and a sanitized build, and a wait that times out fails the test saying what
// it waited for.
class AppUnderTest {
public:
    // Time-outs of the waits: long enough for the slowest frame of a sanitized build on a
    // loaded machine, so that only a program that never gets there runs into them.
    static constexpr int frameTimeoutMs = 20000;
    // How long a program that draws nothing is left alone before it counts as resting: many
    // times the gap between two frames of anything that moves.
    static constexpr int restMs = 400;

    explicit AppUnderTest(const std::string& program, const std::vector<std::string>& args = {});
    ~AppUnderTest();
    AppUnderTest(const AppUnderTest&) = delete;
    AppUnderTest& operator=(const AppUnderTest&) = delete;

    // Waits until the window titled `title` is mapped and has drawn its first picture; false
    // if it never is.
    bool waitForWindow(const std::string& title = "Diroraziv", int timeoutMs = 30000);
    // Waits until the window has this size and has drawn a picture at it, reading its place
    // and size afresh; false if it never gets there. For windows that change size after they
    // appear, as full screen does.
    bool waitForSize(int width, int height, int timeoutMs = frameTimeoutMs);
    int width() const { return width_; }
    int height() const { return height_; }
    std::string windowTitle() const;

    // Input that returns as soon as it is sent; the test then waits for what it expects.
    void moveTo(double x, double y);
    void pressButton();
    void releaseButton();

    // Input that returns once the program has drawn a frame that saw it
    // (waitForFrameAfterInput), or has ended.
    void click(double x, double y);
    // A tap as a touch screen sends it: the move, the press and the release at once, with no
    // time for a frame between them.
    void tap(double x, double y);
    // Press at the start, move in `steps` equal steps `msPerStep` apart (input pacing: a fling
    // is measured by the pointer's speed over real time), hold still there for `holdMs` and
    // release.
    void drag(double x0, double y0, double x1, double y1, int steps = 10, int msPerStep = 15,
              int holdMs = 0);
    // One tick of the mouse wheel at the point: X buttons 4 (up) and 5 (down), 6 and 7
    // (sideways).
    void scroll(double x, double y, int button);
    // A key by its X keysym name: "Right", "Next", "Escape", "F1", "s", ...
    void key(const std::string& keysym);

    // Real time between two input events, where the test needs it to pass (a pointer held
    // still before its release, the steps of a drag measured for a fling): input timing, never
    // a wait for a result.
    static void paceInput(int ms);

    // Frames the window has drawn since it was created, as far as the server has told.
    long framesDrawn();
    // Waits until the window has drawn `count` frames more than now; false if the time runs
    // out or the program ends first.
    bool waitForFrames(int count, int timeoutMs = frameTimeoutMs);
    // Waits until the program has drawn a frame that saw the last input sent: two frames
    // after it (the first may have been under way when the input came), or one and then rest
    // (a program that draws only when something changed). Returns at once if the program has
    // ended. Fails the test, naming `what`, if no frame comes.
    void waitForFrameAfterInput(const std::string& what = "the last input");
    // Waits until the program has drawn nothing for `quietMs`: it rests, and its picture is
    // the last one it drew. False, failing the test, if it is still drawing at the time-out.
    bool waitForRest(int quietMs = restMs, int timeoutMs = frameTimeoutMs);
    // For checks that something did not change: waits until the window has drawn `count` new
    // frames, or, for a program at rest that draws nothing, until restMs pass without a frame;
    // nothing drawn is then the evidence that nothing changed.
    void waitForFramesOrRest(int count = 3);
    // Waits until the window's picture satisfies `done`, looking again after every new frame,
    // and returns the last picture looked at. On a time-out it fails the test, naming `what`
    // and saving the picture, and the caller's own checks say what is wrong with it.
    RgbImage waitForPicture(const std::function<bool(const RgbImage&)>& done,
                            const std::string& what, int timeoutMs = frameTimeoutMs);

    // The window's current content.
    RgbImage grab() const;
    std::array<int, 3> pixel(int x, int y) const { return grab().at(x, y); }
    // Saves the window's content as artifactPath(name) and returns that path.
    std::string screenshot(const std::string& name) const;

    bool running();
    // The program's process, to read what /proc says of it.
    pid_t pid() const { return pid_; }
    // Waits for the program to end and returns its exit status, or -1 on a timeout or a
    // signal.
    int waitExit(int timeoutMs = 10000);

private:
    pid_t pid_ = -1;
    int status_ = -1;
    bool exited_ = false;
    Display* display_ = nullptr;
    Window window_ = 0;
    int originX_ = 0, originY_ = 0, width_ = 0, height_ = 0;

    // Damage reports: one subscription for each top-level window created since the program
    // started, so that the first frames of its window are counted too; only the window's own
    // is kept once it is found.
    struct Drawing {
        Damage damage = 0;
        long frames = 0;
        long long lastFrameMs = 0;
        XRectangle area{0, 0, 0, 0}; // what the last frame covered, in window pixels
    };
    int damageEventBase_ = -1;
    std::map<Window, Drawing> drawings_;
    long framesBeforeInput_ = 0; // frames drawn before the last input was sent
    long framesAtInput_ = 0;     // and once it had been sent

    void screenPoint(double x, double y, int& sx, int& sy) const;
    void readPlace();
    // The window's drawing as counted so far; empty before the window is found.
    Drawing drawing() const;
    // Handles the events that have come in, waiting at most `waitMs` for the first.
    void readEvents(int waitMs);
    // Lets the server catch up with the input another client sent, and reads what came in.
    void catchUp();
    // Waits until two frames are drawn after the count `at`, or one after `before` and then
    // rest; fails the test naming `what` if none comes.
    void waitForDrawingAfter(long before, long at, const std::string& what);
    // Runs xdotool with these arguments; fails the test if it refuses them.
    void sendInput(const std::vector<std::string>& command);
    // Moves the pointer there; false if it already was, and no motion was sent.
    bool movePointer(double x, double y);
};
