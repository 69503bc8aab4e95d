// Where the snapshot renderer draws: its own window's back buffer when the picture fits it,
// otherwise a framebuffer object where the driver offers one, or the window in tiles.
#pragma once

#include <vector>

class OffscreenTarget {
public:
    OffscreenTarget() = default;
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
    unsigned framebuffer_ = 0;
    unsigned renderbuffers_[2] = {0, 0};
    int tileWidth_ = 0;
    int tileHeight_ = 0;
};

// The side of a tile: no more than `limit` and, when smaller than `side`, a multiple of
// `multiple` (assumed no more than limit), so that supersampled blocks never straddle tiles.
int tileSide(int side, int limit, int multiple);
