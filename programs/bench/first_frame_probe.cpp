// Preloaded into a program by the benchmark's startup timing: reports its first frame shown.
#include <GL/glx.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <unistd.h>

// The first buffer swap is the first frame on screen: once the server has the picture, the
// clock reading (monotonic nanoseconds, in decimal) goes to the descriptor named by
// DIRORAZIV_FIRST_FRAME_FD, and the program ends there, its start measured.
extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    using Swap = void (*)(Display*, GLXDrawable);
    static const Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    if (real)
        real(display, drawable);
    glXWaitGL();
    XSync(display, False);
    const char* fd = std::getenv("DIRORAZIV_FIRST_FRAME_FD");
    if (!fd)
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%lld\n",
                                     (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    if (length > 0 && write(std::atoi(fd), text, size_t(length)) < 0)
        _exit(1);
    _exit(0);
}
