// The snapshot tool's surface on the portable layer: an EGL pbuffer with an ES 2 context,
// made the size of the picture (or of its tiles), since the layer offers no framebuffer
// objects.
#pragma once

#include "programs/snap/snapshot_surface.h"

class PbufferSurface : public SnapshotSurface {
public:
    ~PbufferSurface() override;

    const char* programName() const override { return "diroraziv-snap-es"; }
    std::string open(int width, int height, int& drawableWidth, int& drawableHeight) override;
    // As large as the driver's framebuffer objects are made.
    int largestDrawable() const override { return 4096; }
    GlProcLookup framebufferFunctions() const override { return nullptr; }
    std::string refusedCalls() const override;

private:
    bool open_ = false;
};
