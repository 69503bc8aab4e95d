// Framebuffer objects through the EXT extension, and the window's back buffer as a fallback.
#include "programs/common/offscreen_target.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <algorithm>
#include <string>
#include <type_traits>

namespace {

// Larger framebuffer objects gain nothing but memory: pictures beyond are drawn in tiles.
const int largestTile = 4096;

// One global set is shared by every target. Each `open` that tries a framebuffer object loads it
// again.
struct FramebufferFunctions {
    PFNGLGENFRAMEBUFFERSEXTPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSEXTPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFEREXTPROC bindFramebuffer = nullptr;
    PFNGLGENRENDERBUFFERSEXTPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSEXTPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFEREXTPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEEXTPROC renderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC framebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC checkFramebufferStatus = nullptr;

    bool load(GlProcLookup lookup) {
        if (!lookup)
            return false;
        const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        // Spaces are added around the list and the name, so only a whole entry matches, never a
        // longer name that contains it.
        const std::string list = std::string(" ") + (extensions ? extensions : "") + " ";
        if (list.find(" GL_EXT_framebuffer_object ") == std::string::npos)
            return false;
        // Each lookup result is cast to the exact pointer type of the member it fills.
        auto get = [lookup](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(lookup(name));
        };
        get(genFramebuffers, "glGenFramebuffersEXT");
        get(deleteFramebuffers, "glDeleteFramebuffersEXT");
        get(bindFramebuffer, "glBindFramebufferEXT");
        get(genRenderbuffers, "glGenRenderbuffersEXT");
        get(deleteRenderbuffers, "glDeleteRenderbuffersEXT");
        get(bindRenderbuffer, "glBindRenderbufferEXT");
        get(renderbufferStorage, "glRenderbufferStorageEXT");
        get(framebufferRenderbuffer, "glFramebufferRenderbufferEXT");
        get(checkFramebufferStatus, "glCheckFramebufferStatusEXT");
        // The extension counts only when all nine functions were found.
        return genFramebuffers && deleteFramebuffers && bindFramebuffer && genRenderbuffers &&
               deleteRenderbuffers && bindRenderbuffer && renderbufferStorage &&
               framebufferRenderbuffer && checkFramebufferStatus;
    }
};

FramebufferFunctions fbo;

} // namespace

// A side within the limit is returned as it is, even if it is not a multiple. With a side of
// 10000, a limit of 4096 and a multiple of 3, the result is 1365 × 3 = 4095.
int tileSide(int side, int limit, int multiple) {
    if (side <= limit)
        return side;
    return limit / multiple * multiple;
}

OffscreenTarget::~OffscreenTarget() {
    // Names exist only when a complete framebuffer object was kept. The default framebuffer is
    // bound again before they are deleted.
    if (framebuffer_) {
        fbo.bindFramebuffer(GL_FRAMEBUFFER_EXT, 0);
        fbo.deleteRenderbuffers(2, renderbuffers_);
        fbo.deleteFramebuffers(1, &framebuffer_);
    }
}

void OffscreenTarget::open(int width, int height, int multiple, int windowWidth, int windowHeight,
                           bool forceWindowTiles) {
    // A picture the window holds whole is drawn there, exactly as the window shows it (a
    // framebuffer object's depth buffer may settle coplanar faces differently).
    const bool fitsWindow = width <= windowWidth && height <= windowHeight;
    // The framebuffer object is used only for a picture larger than the window, when tiles are not
    // forced and the extension loads.
    if (!forceWindowTiles && !fitsWindow && fbo.load(lookup_)) {
        GLint maxRenderbuffer = 0, maxViewport[2] = {0, 0};
        glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE_EXT, &maxRenderbuffer);
        glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
        // The tile limit is the smallest of the four. With a renderbuffer maximum of 8192 and a
        // viewport maximum of 16384, it is 4096.
        const int limit =
            std::min({largestTile, int(maxRenderbuffer), int(maxViewport[0]), int(maxViewport[1])});
        // If no tile side could be a multiple within the limit, the window path below is used.
        if (limit >= multiple) {
            tileWidth_ = tileSide(width, limit, multiple);
            tileHeight_ = tileSide(height, limit, multiple);
            fbo.genFramebuffers(1, &framebuffer_);
            fbo.genRenderbuffers(2, renderbuffers_);
            fbo.bindFramebuffer(GL_FRAMEBUFFER_EXT, framebuffer_);
            fbo.bindRenderbuffer(GL_RENDERBUFFER_EXT, renderbuffers_[0]);
            // Renderbuffer 0 holds RGBA8 colour and renderbuffer 1 holds 24-bit depth, both at the
            // tile's size.
            fbo.renderbufferStorage(GL_RENDERBUFFER_EXT, GL_RGBA8, tileWidth_, tileHeight_);
            fbo.framebufferRenderbuffer(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT,
                                        GL_RENDERBUFFER_EXT, renderbuffers_[0]);
            fbo.bindRenderbuffer(GL_RENDERBUFFER_EXT, renderbuffers_[1]);
            fbo.renderbufferStorage(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT24, tileWidth_,
                                    tileHeight_);
            fbo.framebufferRenderbuffer(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT,
                                        GL_RENDERBUFFER_EXT, renderbuffers_[1]);
            fbo.bindRenderbuffer(GL_RENDERBUFFER_EXT, 0);
            const bool complete =
                fbo.checkFramebufferStatus(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT;
            // Drawing goes back to the window until `bind` picks the target.
            fbo.bindFramebuffer(GL_FRAMEBUFFER_EXT, 0);
            if (complete)
                return;
            // The driver named the extension but cannot give these buffers: use the window.
            fbo.deleteRenderbuffers(2, renderbuffers_);
            fbo.deleteFramebuffers(1, &framebuffer_);
            // Zeroing the name makes `usesFramebufferObject` false and makes the destructor skip
            // deletion.
            framebuffer_ = 0;
        }
    }
    // Here the tiles are the window's size. With an 800 × 600 window, a 2000 × 1000 picture and a
    // multiple of 3, they are 798 × 600. Taking the larger of the window and the multiple keeps a
    // tile at least one multiple wide, even in a tiny window.
    tileWidth_ = tileSide(width, std::max(windowWidth, multiple), multiple);
    tileHeight_ = tileSide(height, std::max(windowHeight, multiple), multiple);
}

void OffscreenTarget::bind() {
    if (framebuffer_) {
        fbo.bindFramebuffer(GL_FRAMEBUFFER_EXT, framebuffer_);
        // Both drawing and reading use the colour attachment, so `read` takes what was drawn.
        glDrawBuffer(GL_COLOR_ATTACHMENT0_EXT);
        glReadBuffer(GL_COLOR_ATTACHMENT0_EXT);
    } else {
        glDrawBuffer(GL_BACK);
        glReadBuffer(GL_BACK);
    }
}

void OffscreenTarget::read(int width, int height, std::vector<unsigned char>& out) {
    // Three bytes per pixel. The sizes are widened before multiplying so that large pictures do
    // not overflow int.
    out.resize(size_t(width) * size_t(height) * 3);
    glFinish();
    // Rows are read tightly packed. A width of 101 gives 303 bytes per row, not padded to 304,
    // which matches the size reserved above.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, out.data());
}
