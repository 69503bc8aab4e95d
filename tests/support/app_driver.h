// Starts a real program of this project on the test's X display and drives it as a user would.
#pragma once

#include <X11/Xlib.h>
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
class AppUnderTest {
public:
    explicit AppUnderTest(const std::string& program, const std::vector<std::string>& args = {});
    ~AppUnderTest();
    AppUnderTest(const AppUnderTest&) = delete;
    AppUnderTest& operator=(const AppUnderTest&) = delete;

    // Waits until the window titled `title` is mapped; false if it never is.
    bool waitForWindow(const std::string& title = "Diroraziv", int timeoutMs = 30000);
    // Waits until the window has this size, reading its place and size afresh; false if it
    // never gets there. For windows that change size after they appear, as full screen does.
    bool waitForSize(int width, int height, int timeoutMs = 10000);
    int width() const { return width_; }
    int height() const { return height_; }
    std::string windowTitle() const;

    void moveTo(double x, double y);
    void pressButton();
    void releaseButton();
    void click(double x, double y);
    // A tap as a touch screen sends it: the move, the press and the release at once, with no
    // time for a frame between them.
    void tap(double x, double y);
    // Press at the start, move in `steps` equal steps `msPerStep` apart, release at the end.
    void drag(double x0, double y0, double x1, double y1, int steps = 10, int msPerStep = 15);
    // One tick of the mouse wheel at the point: X buttons 4 (up) and 5 (down), 6 and 7
    // (sideways).
    void scroll(double x, double y, int button);
    // A key by its X keysym name: "Right", "Next", "Escape", "F1", "s", ...
    void key(const std::string& keysym);

    // The window's current content.
    RgbImage grab() const;
    std::array<int, 3> pixel(int x, int y) const { return grab().at(x, y); }
    // Saves the window's content as artifactPath(name) and returns that path.
    std::string screenshot(const std::string& name) const;
    // Waits long enough for several frames to be drawn.
    static void settle(int ms = 400);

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

    void screenPoint(double x, double y, int& sx, int& sy) const;
};
