// The snapshot tool's surface on the system's GL: a freeglut window, its back buffer and the
// driver's framebuffer objects.
#pragma once

#include "programs/snap/snapshot_surface.h"

class WindowSurface : public SnapshotSurface {
public:
    // argv0 is the program's own name, for the toolkit.
    explicit WindowSurface(char* argv0) : argv0_(argv0) {}

    const char* programName() const override { return "diroraziv-snap"; }
    std::string open(int width, int height, int& drawableWidth, int& drawableHeight) override;
    // Windows no larger than this serve as tiles when there is no framebuffer object.
    int largestDrawable() const override { return 1024; }
    GlProcLookup framebufferFunctions() const override;

private:
    char* argv0_;
};
