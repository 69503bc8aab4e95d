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
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "core/elapsed_time.h"

#ifndef DIRORAZIV_PROGRAM_DIR
#define DIRORAZIV_PROGRAM_DIR "."
#endif
#ifndef DIRORAZIV_ARTIFACT_DIR
#define DIRORAZIV_ARTIFACT_DIR "test-artifacts"
#endif

extern char** environ;

namespace {
// A pause between two looks at something that sends no event, such as a process's end.
void pauseBetweenLooks(int ms) {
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
    display_ = XOpenDisplay(nullptr);
    // A request that fails (a window that has just gone away) must fail the check, not end
    // the test program.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    if (display_) {
        int errorBase = 0, major = 1, minor = 1;
        if (!XDamageQueryExtension(display_, &damageEventBase_, &errorBase) ||
            !XDamageQueryVersion(display_, &major, &minor)) {
            damageEventBase_ = -1;
            ADD_FAILURE() << "the X server has no DAMAGE extension: frames cannot be counted";
        }
        // Told of every top-level window from before the program starts, so that its window
        // is watched from its creation and no frame of it goes uncounted.
        XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
        XSync(display_, False);
    }
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_ = spawn(argv, true, -1);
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

void AppUnderTest::readEvents(int waitMs) {
    if (!display_) {
        pauseBetweenLooks(waitMs);
        return;
    }
    XFlush(display_);
    if (!XPending(display_) && waitMs > 0) {
        pollfd connection{ConnectionNumber(display_), POLLIN, 0};
        poll(&connection, 1, waitMs);
    }
    while (XPending(display_)) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == CreateNotify && !window_ && damageEventBase_ >= 0) {
            const Window created = event.xcreatewindow.window;
            drawings_[created].damage =
                XDamageCreate(display_, created, XDamageReportRawRectangles);
        } else if (event.type == DestroyNotify) {
            // The server frees the window's damage with it.
            drawings_.erase(event.xdestroywindow.window);
        } else if (damageEventBase_ >= 0 && event.type == damageEventBase_ + XDamageNotify) {
            // Every drawing request is reported with the rectangles it drew into, the last
            // one without `more`; the program's only drawing into its window is the put of a
            // whole frame at each buffer swap. (Reports of a damage becoming non-empty would
            // need emptying it after each, and that would swallow a frame drawn in between.)
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            auto found = drawings_.find(damage.drawable);
            if (found != drawings_.end() && !damage.more) {
                Drawing& drawing = found->second;
                ++drawing.frames;
                drawing.lastFrameMs = elapsedTimeMs();
                drawing.area = damage.area;
            }
        }
    }
    XFlush(display_);
}

AppUnderTest::Drawing AppUnderTest::drawing() const {
    auto found = drawings_.find(window_);
    return window_ && found != drawings_.end() ? found->second : Drawing{};
}

long AppUnderTest::framesDrawn() {
    readEvents(0);
    return drawing().frames;
}

void AppUnderTest::catchUp() {
    if (!display_)
        return;
    // A round trip brings in the reports of everything drawn before it.
    XSync(display_, False);
    readEvents(0);
}

void AppUnderTest::readPlace() {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, window_, &attributes))
        return;
    Window child;
    XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), 0, 0, &originX_,
                          &originY_, &child);
    width_ = attributes.width;
    height_ = attributes.height;
}

bool AppUnderTest::waitForWindow(const std::string& title, int timeoutMs) {
    if (!display_)
        return false;
    const long long start = elapsedTimeMs();
    while (!window_) {
        readEvents(0);
        window_ = findWindow(display_, DefaultRootWindow(display_), title);
        if (window_)
            break;
        if (!running() || elapsedTimeMs() - start > timeoutMs)
            return false;
        readEvents(50);
    }
    // Only the program's window is watched from now on.
    for (auto it = drawings_.begin(); it != drawings_.end();) {
        if (it->first == window_) {
            ++it;
            continue;
        }
        XDamageDestroy(display_, it->second.damage);
        it = drawings_.erase(it);
    }
    if (!drawings_.count(window_) && damageEventBase_ >= 0)
        drawings_[window_].damage = XDamageCreate(display_, window_, XDamageReportRawRectangles);
    readPlace();
    // The first picture, counting from the window's creation. Should the program have drawn
    // it and come to rest before the window was watched, which a loaded machine may bring
    // about, an exposure of the whole window (the window has no background to paint) asks
    // for one more.
    const long long found = elapsedTimeMs();
    while (drawing().frames == 0 && running() && elapsedTimeMs() - found < restMs)
        readEvents(50);
    if (drawing().frames == 0) {
        XClearArea(display_, window_, 0, 0, 0, 0, True);
        XFlush(display_);
    }
    waitForDrawingAfter(0, 0, "the window's first picture");
    return running();
}

bool AppUnderTest::waitForSize(int width, int height, int timeoutMs) {
    if (!display_ || !window_)
        return false;
    const long long start = elapsedTimeMs();
    for (;;) {
        readPlace();
        readEvents(0);
        // A frame drawn whole at that size: one under way as the window grew puts a picture
        // of the old size. Drawing is clipped to the screen, which the window may overlap.
        const XRectangle drawn = drawing().area;
        const int left = std::max(0, -originX_), top = std::max(0, -originY_);
        const int right =
            std::min(width, DisplayWidth(display_, DefaultScreen(display_)) - originX_);
        const int bottom =
            std::min(height, DisplayHeight(display_, DefaultScreen(display_)) - originY_);
        if (width_ == width && height_ == height && drawn.x == left && drawn.y == top &&
            drawn.x + drawn.width == right && drawn.y + drawn.height == bottom)
            break;
        if (!running() || elapsedTimeMs() - start > timeoutMs)
            return false;
        readEvents(50);
    }
    // The frame that follows the program's own handling of the new size, if one is coming.
    waitForFramesOrRest(2);
    return true;
}

std::string AppUnderTest::windowTitle() const {
    return window_ ? windowName(display_, window_) : std::string();
}

void AppUnderTest::screenPoint(double x, double y, int& sx, int& sy) const {
    sx = originX_ + int(x);
    sy = originY_ + height_ - int(y);
    // The pointer stays on the screen whatever it is sent, and xdotool would take a negative
    // number for an option.
    if (display_) {
        sx = std::clamp(sx, 0, DisplayWidth(display_, DefaultScreen(display_)) - 1);
        sy = std::clamp(sy, 0, DisplayHeight(display_, DefaultScreen(display_)) - 1);
    }
}

void AppUnderTest::sendInput(const std::vector<std::string>& command) {
    // Frames counted before the run were drawn before the input; those counted once it has
    // ended and the server has caught up may have been drawn while xdotool started, before
    // the input came, or, by a quick program at rest, in answer to it.
    catchUp();
    framesBeforeInput_ = drawing().frames;
    std::string said;
    if (runTool(command, &said) != 0) {
        std::string line;
        for (const std::string& word : command)
            line += " " + word;
        ADD_FAILURE() << "the input was not sent:" << line << "\n" << said;
    }
    catchUp();
    framesAtInput_ = drawing().frames;
}

bool AppUnderTest::movePointer(double x, double y) {
    int sx, sy;
    screenPoint(x, y, sx, sy);
    if (display_) {
        Window root, child;
        int rootX = -1, rootY = -1, windowX, windowY;
        unsigned mask;
        if (XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &rootX, &rootY,
                          &windowX, &windowY, &mask) &&
            rootX == sx && rootY == sy)
            return false;
    }
    sendInput({"xdotool", "mousemove", std::to_string(sx), std::to_string(sy)});
    return true;
}

void AppUnderTest::moveTo(double x, double y) {
    movePointer(x, y);
}

void AppUnderTest::pressButton() {
    sendInput({"xdotool", "mousedown", "1"});
}
void AppUnderTest::releaseButton() {
    sendInput({"xdotool", "mouseup", "1"});
}

namespace {
std::string at(double x, double y) {
    return " at (" + std::to_string(int(x)) + ", " + std::to_string(int(y)) + ")";
}
} // namespace

// Each step of a click gets a frame of its own, as a hand is slower than a frame.
void AppUnderTest::click(double x, double y) {
    if (movePointer(x, y))
        waitForFrameAfterInput("the move" + at(x, y));
    pressButton();
    waitForFrameAfterInput("the press" + at(x, y));
    releaseButton();
    waitForFrameAfterInput("the release" + at(x, y));
}

void AppUnderTest::tap(double x, double y) {
    int sx, sy;
    screenPoint(x, y, sx, sy);
    sendInput({"xdotool", "mousemove", std::to_string(sx), std::to_string(sy), "mousedown", "1",
               "mouseup", "1"});
    waitForFrameAfterInput("the tap" + at(x, y));
}

void AppUnderTest::drag(double x0, double y0, double x1, double y1, int steps, int msPerStep,
                        int holdMs) {
    if (movePointer(x0, y0))
        waitForFrameAfterInput("the move to the drag's start" + at(x0, y0));
    // One xdotool run sends the whole drag, pausing between the steps itself: a run for each
    // step would space them by however long a process takes to start on a loaded machine,
    // and the speed of the release would be that, not the drag's.
    std::vector<std::string> command{"xdotool", "mousedown", "1"};
    char pause[32];
    std::snprintf(pause, sizeof pause, "%.3f", msPerStep / 1000.0);
    for (int i = 1; i <= steps; ++i) {
        int sx, sy;
        screenPoint(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps, sx, sy);
        command.insert(command.end(),
                       {"sleep", pause, "mousemove", std::to_string(sx), std::to_string(sy)});
    }
    if (holdMs > 0) {
        std::snprintf(pause, sizeof pause, "%.3f", holdMs / 1000.0);
        command.insert(command.end(), {"sleep", pause});
    }
    command.insert(command.end(), {"mouseup", "1"});
    sendInput(command);
    waitForFrameAfterInput("the release of the drag" + at(x1, y1));
}

void AppUnderTest::scroll(double x, double y, int button) {
    if (movePointer(x, y))
        waitForFrameAfterInput("the move" + at(x, y));
    sendInput({"xdotool", "click", std::to_string(button)});
    waitForFrameAfterInput("the wheel tick (button " + std::to_string(button) + ")" + at(x, y));
}

void AppUnderTest::key(const std::string& keysym) {
    sendInput({"xdotool", "key", keysym});
    waitForFrameAfterInput("the key " + keysym);
}

void AppUnderTest::paceInput(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool AppUnderTest::waitForFrames(int count, int timeoutMs) {
    catchUp();
    const long target = drawing().frames + count;
    const long long start = elapsedTimeMs();
    while (drawing().frames < target) {
        const long long left = start + timeoutMs - elapsedTimeMs();
        if (!running() || left <= 0)
            return false;
        readEvents(int(std::min(left, 100LL)));
    }
    return true;
}

void AppUnderTest::waitForDrawingAfter(long before, long at, const std::string& what) {
    const long long start = elapsedTimeMs();
    for (;;) {
        const Drawing now = drawing();
        const long drawn = now.frames - before;
        const long long time = elapsedTimeMs();
        if (!running() || now.frames - at >= 2 || (drawn >= 1 && time - now.lastFrameMs >= restMs))
            return;
        if (time - start >= frameTimeoutMs) {
            ADD_FAILURE() << "no frame drawn within " << frameTimeoutMs / 1000 << " s after "
                          << what;
            return;
        }
        readEvents(drawn >= 1 ? int(now.lastFrameMs + restMs - time) : 100);
    }
}

void AppUnderTest::waitForFrameAfterInput(const std::string& what) {
    waitForDrawingAfter(framesBeforeInput_, framesAtInput_, what);
}

bool AppUnderTest::waitForRest(int quietMs, int timeoutMs) {
    catchUp();
    const long long start = elapsedTimeMs();
    for (;;) {
        const long long time = elapsedTimeMs();
        const long long quietSince = std::max(start, drawing().lastFrameMs);
        if (!running() || time - quietSince >= quietMs)
            return true;
        if (time - start >= timeoutMs) {
            ADD_FAILURE() << "still drawing frame after frame " << timeoutMs / 1000
                          << " s on: the program never came to rest";
            return false;
        }
        readEvents(int(quietSince + quietMs - time));
    }
}

void AppUnderTest::waitForFramesOrRest(int count) {
    catchUp();
    const long since = drawing().frames;
    const long long start = elapsedTimeMs();
    for (;;) {
        const Drawing now = drawing();
        const long long time = elapsedTimeMs();
        const long long quietSince = std::max(start, now.lastFrameMs);
        if (!running() || now.frames - since >= count || time - quietSince >= restMs)
            return;
        readEvents(int(quietSince + restMs - time));
    }
}

RgbImage AppUnderTest::waitForPicture(const std::function<bool(const RgbImage&)>& done,
                                      const std::string& what, int timeoutMs) {
    catchUp();
    long seen = drawing().frames;
    RgbImage image = grab();
    const long long start = elapsedTimeMs();
    while (!done(image)) {
        if (!running()) {
            ADD_FAILURE() << "the program ended while the test waited for " << what;
            return image;
        }
        if (elapsedTimeMs() - start >= timeoutMs) {
            const std::string name = "timed-out-" + std::to_string(elapsedTimeMs()) + ".png";
            writePng(artifactPath(name), image);
            ADD_FAILURE() << "waited " << timeoutMs / 1000 << " s for " << what
                          << ", and it never came; the last picture is " << artifactPath(name);
            return image;
        }
        readEvents(100);
        // Only a new frame can change the picture.
        if (drawing().frames != seen) {
            seen = drawing().frames;
            image = grab();
        }
    }
    return image;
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
    // The usual 24-bit visual in 32-bit pixels is read straight from the bytes, which is many
    // times faster than a call for each pixel; anything else goes through XGetPixel.
    const bool direct = image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 &&
                        image->green_mask == 0xFF00 && image->blue_mask == 0xFF &&
                        image->byte_order == LSBFirst;
    for (int y = y0; y < y1; ++y) {
        const auto* row = reinterpret_cast<const unsigned char*>(image->data) +
                          size_t(y - y0) * size_t(image->bytes_per_line);
        for (int x = x0; x < x1; ++x) {
            const size_t i = (size_t(y - originY_) * size_t(width_) + size_t(x - originX_)) * 3;
            if (direct) {
                const unsigned char* p = row + size_t(x - x0) * 4;
                out.rgb[i] = p[2];
                out.rgb[i + 1] = p[1];
                out.rgb[i + 2] = p[0];
            } else {
                const unsigned long p = XGetPixel(image, x - x0, y - y0);
                out.rgb[i] = (p >> 16) & 0xFF;
                out.rgb[i + 1] = (p >> 8) & 0xFF;
                out.rgb[i + 2] = p & 0xFF;
            }
        }
    }
    XDestroyImage(image);
    return out;
}

std::string AppUnderTest::screenshot(const std::string& name) const {
    const std::string path = artifactPath(name);
    writePng(path, grab());
    return path;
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
    const long long start = elapsedTimeMs();
    while (running()) {
        if (elapsedTimeMs() - start > timeoutMs)
            return -1;
        pauseBetweenLooks(20);
    }
    return status_;
}

SnapRun snap(std::vector<std::string> args) {
    args.insert(args.begin(), programPath("diroraziv-snap"));
    SnapRun run;
    run.status = runProgram(args, &run.out, &run.err);
    return run;
}
