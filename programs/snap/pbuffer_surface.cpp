// The pbuffer comes from the layer, which also loads ES 2 and builds its shader there.
#include "programs/snap/pbuffer_surface.h"

#include "portable_gl/portable_gl.h"

PbufferSurface::~PbufferSurface() {
    if (open_)
        portable_gl::closePbuffer();
}

std::string PbufferSurface::refusedCalls() const {
    std::string names;
    for (const auto& call : portable_gl::refusedCalls())
        names += (names.empty() ? "" : ", ") + call.first;
    return names;
}

std::string PbufferSurface::open(int width, int height, int& drawableWidth, int& drawableHeight) {
    std::string error;
    open_ = portable_gl::openPbuffer(width, height, error);
    if (!open_)
        return error;
    drawableWidth = width;
    drawableHeight = height;
    return "";
}
