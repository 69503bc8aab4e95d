// The off-screen ES 2 context: an EGL pbuffer. EGL is opened at run time like ES 2 itself, so
// a machine without it gets a one-line message rather than a program that does not start.
#define EGL_EGL_PROTOTYPES 0
#include <EGL/egl.h>

#include "portable_gl/device.h"
#include "portable_gl/front.h"
#include "portable_gl/portable_gl.h"

#include <dlfcn.h>

#include <type_traits>

namespace portable_gl {
namespace {

struct Egl {
    PFNEGLGETPROCADDRESSPROC getProcAddress = nullptr;
    PFNEGLGETDISPLAYPROC getDisplay = nullptr;
    PFNEGLINITIALIZEPROC initialize = nullptr;
    PFNEGLBINDAPIPROC bindApi = nullptr;
    PFNEGLCHOOSECONFIGPROC chooseConfig = nullptr;
    PFNEGLCREATEPBUFFERSURFACEPROC createPbuffer = nullptr;
    PFNEGLCREATECONTEXTPROC createContext = nullptr;
    PFNEGLMAKECURRENTPROC makeCurrent = nullptr;
    PFNEGLDESTROYCONTEXTPROC destroyContext = nullptr;
    PFNEGLDESTROYSURFACEPROC destroySurface = nullptr;
    PFNEGLTERMINATEPROC terminate = nullptr;
};

// File-scope EGL state shared by openPbuffer and closePbuffer; a display of EGL_NO_DISPLAY means
// no pbuffer is open, so closePbuffer does nothing.
Egl egl;
EGLDisplay display = EGL_NO_DISPLAY;
EGLSurface surface = EGL_NO_SURFACE;
EGLContext context = EGL_NO_CONTEXT;

// Opens libEGL.so.1 with every symbol bound at once, then resolves each entry point by name;
// `find` casts the dlsym result to the pointer's own type and keeps going after a miss, but
// `error` names only the first missing entry point.
bool loadEgl(std::string& error) {
    void* library = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        error = "portable_gl: EGL is missing: cannot open libEGL.so.1";
        return false;
    }
    bool complete = true;
    auto find = [&](auto& pointer, const char* name) {
        pointer =
            reinterpret_cast<std::remove_reference_t<decltype(pointer)>>(dlsym(library, name));
        if (!pointer && complete) {
            complete = false;
            error = std::string("portable_gl: EGL entry point ") + name + " is missing";
        }
    };
    find(egl.getProcAddress, "eglGetProcAddress");
    find(egl.getDisplay, "eglGetDisplay");
    find(egl.initialize, "eglInitialize");
    find(egl.bindApi, "eglBindAPI");
    find(egl.chooseConfig, "eglChooseConfig");
    find(egl.createPbuffer, "eglCreatePbufferSurface");
    find(egl.createContext, "eglCreateContext");
    find(egl.makeCurrent, "eglMakeCurrent");
    find(egl.destroyContext, "eglDestroyContext");
    find(egl.destroySurface, "eglDestroySurface");
    find(egl.terminate, "eglTerminate");
    return complete;
}

// Adapts EGL's lookup, which returns a function pointer, to the plain void* form that loadEs2
// takes.
void* procAddress(const char* name) {
    return reinterpret_cast<void*>(egl.getProcAddress(name));
}

} // namespace

// Order matters: EGL is loaded, the display initialised and ES bound before a config is chosen,
// and the context is made current before loadEs2 and buildProgram, which work in the current
// context; the front end's viewport is set last, to the pbuffer's size.
bool openPbuffer(int width, int height, std::string& error) {
    // A non-null getDisplay marks EGL as loaded already, so a later open skips dlopen.
    if (!egl.getDisplay && !loadEgl(error))
        return false;
    display = egl.getDisplay(EGL_DEFAULT_DISPLAY);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !egl.initialize(display, &major, &minor)) {
        error = "portable_gl: EGL has no display to open (is DISPLAY set?)";
        return false;
    }
    if (!egl.bindApi(EGL_OPENGL_ES_API)) {
        error = "portable_gl: EGL does not offer OpenGL ES";
        return false;
    }
    // Asks for a pbuffer-capable config that ES 2 can render to, with at least 8 bits per colour
    // channel and a 24-bit depth buffer; only the first match is taken.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_DEPTH_SIZE,
                                       24,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    if (!egl.chooseConfig(display, configAttributes, &config, 1, &configs) || configs < 1) {
        error = "portable_gl: EGL has no OpenGL ES 2 pbuffer with 8-bit colour and a depth buffer";
        return false;
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    surface = egl.createPbuffer(display, config, surfaceAttributes);
    // Client version 2 requests an ES 2 context rather than ES 1.
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context = egl.createContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    // Both creations are attempted before either result is checked, so one message covers a failed
    // surface, context or makeCurrent.
    if (surface == EGL_NO_SURFACE || context == EGL_NO_CONTEXT ||
        !egl.makeCurrent(display, surface, surface, context)) {
        error = "portable_gl: EGL cannot make an OpenGL ES 2 context on a pbuffer";
        return false;
    }
    if (!loadEs2(procAddress, error) || !buildProgram(error))
        return false;
    frontInitialViewport(width, height);
    return true;
}

// The context is released from the current thread before it and the surface are destroyed; the
// handles are reset so a second call returns at once and openPbuffer can start again.
void closePbuffer() {
    if (display == EGL_NO_DISPLAY)
        return;
    egl.makeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context != EGL_NO_CONTEXT)
        egl.destroyContext(display, context);
    if (surface != EGL_NO_SURFACE)
        egl.destroySurface(display, surface);
    egl.terminate(display);
    display = EGL_NO_DISPLAY;
    surface = EGL_NO_SURFACE;
    context = EGL_NO_CONTEXT;
}

} // namespace portable_gl
