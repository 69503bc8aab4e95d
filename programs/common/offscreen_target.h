// Where the snapshot renderer draws: its own window's back buffer when the picture fits it,
// otherwise a framebuffer object where the driver offers one, or the window in tiles.
#pragma once

#include <vector>

// Where a GL's extension functions are found (glutGetProcAddress on the driver); the target
// takes no window toolkit of its own, so that programs drawing through the portable layer,
// which has no framebuffer objects, can use it without one.
using GlProc = void (*)();
using GlProcLookup = GlProc (*)(const char* name);

class OffscreenTarget {
public:
    // `framebufferFunctions` may be null: then only the window is drawn on, in tiles.
    explicit OffscreenTarget(GlProcLookup framebufferFunctions) : lookup_(framebufferFunctions) {}
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // Prepares to draw pictures of width x height pixels, in tiles whose sides are multiples
    // of `multiple`. Needs the current GL context, whose window is windowWidth x
    // windowHeight. A picture larger than the window goes to a framebuffer object (tiles of up
    // to 4096 pixels a side); without one, or when `forceWindowTiles` is set, the tiles are
    // the window's size.
    void open(int width, int height, int multiple, int windowWidth, int windowHeight,
              bool forceWindowTiles);

    bool usesFramebufferObject() const { return framebuffer_ != 0; }
    int tileWidth() const { return tileWidth_; }
    int tileHeight() const { return tileHeight_; }

    // Makes the target the destination of drawing and reading.
    void bind();
    // Reads the bottom-left width x height pixels: RGB, rows from the bottom.
    void read(int width, int height, std::vector<unsigned char>& out);

private:
    GlProcLookup lookup_;
    unsigned framebuffer_ = 0;
    unsigned renderbuffers_[2] = {0, 0};
    int tileWidth_ = 0;
    int tileHeight_ = 0;
};

// The side of a tile: no more than `limit` and, when smaller than `side`, a multiple of
// `multiple` (assumed no more than limit), so that supersampled blocks never straddle tiles.
int tileSide(int side, int limit, int multiple);
