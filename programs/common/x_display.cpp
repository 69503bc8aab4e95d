#include "programs/common/x_display.h"

#include <cstdlib>
#include <ctime>

Display* openDisplayPatiently() {
    // Without a name there is nothing to wait for.
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        return nullptr;
    // Counted, not timed: the programs may be holding the clock still for a reproducible frame.
    const int attempts = 40;
    const timespec pause = {0, 50 * 1000 * 1000};
    for (int attempt = 1;; ++attempt) {
        if (Display* display = XOpenDisplay(nullptr))
            return display;
        if (attempt == attempts)
            return nullptr;
        nanosleep(&pause, nullptr);
    }
}
