// The WebGL context of the web edition. Built only by emscripten (web/CMakeLists.txt).
#include "portable_gl/web_context.h"

#include <emscripten/html5.h>

#include "portable_gl/device.h"
#include "portable_gl/front.h"

namespace portable_gl {

bool openCanvas(const char* selector, int width, int height, std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 1; // ES 2's semantics, which the layer is written against
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    // The desktop window is not multisampled; neither is the page, so pictures compare.
    attributes.antialias = EM_FALSE;
    // Read-back (tests, saving a picture) may come between frames.
    attributes.preserveDrawingBuffer = EM_TRUE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(selector, &attributes);
    if (context <= 0) {
        error = "portable_gl: this browser gives no WebGL context";
        return false;
    }
    if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        error = "portable_gl: the WebGL context cannot be made current";
        return false;
    }
    auto procAddress = [](const char* name) { return emscripten_webgl_get_proc_address(name); };
    if (!loadEs2(procAddress, error) || !buildProgram(error))
        return false;
    frontInitialViewport(width, height);
    return true;
}

} // namespace portable_gl
