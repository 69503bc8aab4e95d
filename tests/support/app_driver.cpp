// Running the real programs under the test's X server and sending them X input.
#include "support/app_driver.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#ifndef DIRORAZIV_PROGRAM_DIR
#define DIRORAZIV_PROGRAM_DIR "."
#endif
#ifndef DIRORAZIV_ARTIFACT_DIR
#define DIRORAZIV_ARTIFACT_DIR "test-artifacts"
#endif

extern char** environ;

namespace {
void sleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::vector<char*> cStrings(const std::vector<std::string>& items) {
    std::vector<char*> out;
    for (const auto& s : items)
        out.push_back(const_cast<char*>(s.c_str()));
    out.push_back(nullptr);
    return out;
}

pid_t spawn(const std::vector<std::string>& argv, bool keepPreload, int stdoutFd,
            int stderrFd = -1) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (!keepPreload)
            unsetenv("LD_PRELOAD");
        if (stdoutFd >= 0) {
            dup2(stdoutFd, 1);
            close(stdoutFd);
        }
        if (stderrFd >= 0) {
            dup2(stderrFd, 2);
            close(stderrFd);
        }
        auto args = cStrings(argv);
        execvp(args[0], args.data());
        std::fprintf(stderr, "cannot run %s: %s\n", args[0], std::strerror(errno));
        _exit(127);
    }
    return pid;
}

// Runs to completion, collecting both streams through temporary files so that neither pipe
// can fill up and stall the child.
int runCollecting(const std::vector<std::string>& argv, bool keepPreload, std::string* output,
                  std::string* errors) {
    FILE* out = std::tmpfile();
    FILE* err = std::tmpfile();
    const pid_t pid = spawn(argv, keepPreload, fileno(out), fileno(err));
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    for (auto [file, text] : {std::pair<FILE*, std::string*>{out, output}, {err, errors}}) {
        if (text) {
            text->clear();
            std::rewind(file);
            char chunk[4096];
            size_t n;
            while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
                text->append(chunk, n);
        }
        std::fclose(file);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string windowName(Display* display, Window window) {
    char* name = nullptr;
    std::string out;
    if (XFetchName(display, window, &name) && name) {
        out = name;
        XFree(name);
    }
    return out;
}

Window findWindow(Display* display, Window root, const std::string& title) {
    XWindowAttributes attributes;
    if (windowName(display, root) == title && XGetWindowAttributes(display, root, &attributes) &&
        attributes.map_state == IsViewable)
        return root;
    Window parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, root, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; ++i)
            found = findWindow(display, children[i], title);
        if (children)
            XFree(children);
    }
    return found;
}
} // namespace

std::string programPath(const std::string& name) {
    return std::string(DIRORAZIV_PROGRAM_DIR) + "/" + name;
}

std::string artifactPath(const std::string& fileName) {
    mkdir(DIRORAZIV_ARTIFACT_DIR, 0755);
    return std::string(DIRORAZIV_ARTIFACT_DIR) + "/" + fileName;
}

int runTool(const std::vector<std::string>& argv, std::string* output) {
    return runCollecting(argv, false, output, nullptr);
}

int runProgram(const std::vector<std::string>& argv, std::string* output, std::string* errors) {
    return runCollecting(argv, true, output, errors);
}

AppUnderTest::AppUnderTest(const std::string& program, const std::vector<std::string>& args) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_ = spawn(argv, true, -1);
    display_ = XOpenDisplay(nullptr);
    // A request that fails (a window that has just gone away) must fail the check, not end
    // the test program.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
}

AppUnderTest::~AppUnderTest() {
    if (running()) {
        kill(pid_, SIGTERM);
        if (waitExit(3000) == -1 && running()) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    if (display_)
        XCloseDisplay(display_);
}

bool AppUnderTest::waitForWindow(const std::string& title, int timeoutMs) {
    if (!display_)
        return false;
    for (int waited = 0; waited < timeoutMs; waited += 50) {
        window_ = findWindow(display_, DefaultRootWindow(display_), title);
        if (window_) {
            XWindowAttributes attributes;
            XGetWindowAttributes(display_, window_, &attributes);
            Window child;
            XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), 0, 0, &originX_,
                                  &originY_, &child);
            width_ = attributes.width;
            height_ = attributes.height;
            // The first frames come right after mapping; give them time to land.
            settle(500);
            return true;
        }
        if (!running())
            return false;
        sleepMs(50);
    }
    return false;
}

bool AppUnderTest::waitForSize(int width, int height, int timeoutMs) {
    if (!display_ || !window_)
        return false;
    for (int waited = 0; waited <= timeoutMs; waited += 50) {
        XWindowAttributes attributes;
        Window child;
        if (XGetWindowAttributes(display_, window_, &attributes)) {
            XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), 0, 0, &originX_,
                                  &originY_, &child);
            width_ = attributes.width;
            height_ = attributes.height;
            if (width_ == width && height_ == height) {
                // Frames at the new size come right after; give them time to land.
                settle(500);
                return true;
            }
        }
        sleepMs(50);
    }
    return false;
}

std::string AppUnderTest::windowTitle() const {
    return window_ ? windowName(display_, window_) : std::string();
}

void AppUnderTest::screenPoint(double x, double y, int& sx, int& sy) const {
    sx = originX_ + int(x);
    sy = originY_ + height_ - int(y);
}

void AppUnderTest::moveTo(double x, double y) {
    int sx, sy;
    screenPoint(x, y, sx, sy);
    runTool({"xdotool", "mousemove", std::to_string(sx), std::to_string(sy)});
}

void AppUnderTest::pressButton() {
    runTool({"xdotool", "mousedown", "1"});
}
void AppUnderTest::releaseButton() {
    runTool({"xdotool", "mouseup", "1"});
}

void AppUnderTest::click(double x, double y) {
    moveTo(x, y);
    sleepMs(60);
    pressButton();
    sleepMs(30);
    releaseButton();
    sleepMs(60);
}

void AppUnderTest::tap(double x, double y) {
    int sx, sy;
    screenPoint(x, y, sx, sy);
    runTool({"xdotool", "mousemove", std::to_string(sx), std::to_string(sy), "mousedown", "1",
             "mouseup", "1"});
    sleepMs(60);
}

void AppUnderTest::drag(double x0, double y0, double x1, double y1, int steps, int msPerStep) {
    moveTo(x0, y0);
    sleepMs(60);
    pressButton();
    for (int i = 1; i <= steps; ++i) {
        sleepMs(msPerStep);
        moveTo(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
    }
    releaseButton();
    sleepMs(60);
}

void AppUnderTest::scroll(double x, double y, int button) {
    moveTo(x, y);
    sleepMs(60);
    runTool({"xdotool", "click", std::to_string(button)});
    sleepMs(60);
}

void AppUnderTest::key(const std::string& keysym) {
    runTool({"xdotool", "key", keysym});
    sleepMs(100);
}

RgbImage AppUnderTest::grab() const {
    RgbImage out;
    if (!display_ || !window_)
        return out;
    out.width = width_;
    out.height = height_;
    out.rgb.assign(size_t(width_) * size_t(height_) * 3, 0);
    // Read the screen rather than the window: without a window manager the toolkit may place
    // the window a pixel off screen, and a window image must lie wholly on the screen.
    const int screenW = DisplayWidth(display_, DefaultScreen(display_));
    const int screenH = DisplayHeight(display_, DefaultScreen(display_));
    const int x0 = std::max(originX_, 0), y0 = std::max(originY_, 0);
    const int x1 = std::min(originX_ + width_, screenW), y1 = std::min(originY_ + height_, screenH);
    if (x1 <= x0 || y1 <= y0)
        return out;
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), x0, y0, unsigned(x1 - x0),
                              unsigned(y1 - y0), AllPlanes, ZPixmap);
    if (!image)
        return out;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned long p = XGetPixel(image, x - x0, y - y0);
            const size_t i = (size_t(y - originY_) * size_t(width_) + size_t(x - originX_)) * 3;
            out.rgb[i] = (p >> 16) & 0xFF;
            out.rgb[i + 1] = (p >> 8) & 0xFF;
            out.rgb[i + 2] = p & 0xFF;
        }
    XDestroyImage(image);
    return out;
}

std::string AppUnderTest::screenshot(const std::string& name) const {
    const std::string path = artifactPath(name);
    writePng(path, grab());
    return path;
}

void AppUnderTest::settle(int ms) {
    sleepMs(ms);
}

bool AppUnderTest::running() {
    if (exited_ || pid_ <= 0)
        return false;
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
        exited_ = true;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return false;
    }
    return true;
}

int AppUnderTest::waitExit(int timeoutMs) {
    for (int waited = 0; waited <= timeoutMs; waited += 20) {
        if (!running())
            return status_;
        sleepMs(20);
    }
    return -1;
}

SnapRun snap(std::vector<std::string> args) {
    args.insert(args.begin(), programPath("diroraziv-snap"));
    SnapRun run;
    run.status = runProgram(args, &run.out, &run.err);
    return run;
}
