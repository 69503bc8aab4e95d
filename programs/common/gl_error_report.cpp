// The frame handler that checks for GL errors after every frame.
#include "programs/common/gl_error_report.h"

#include <GL/gl.h>
#include <cstdio>

#include "shell/event_dispatch.h"
#include "stage/scene.h"
#include "stage/scene_registry.h"

void onDisplayReportingGlErrors() {
    // The window's usual handler draws first, so the errors read afterwards include that frame's.
    onDisplay();
    reportGlErrors();
}

void reportGlErrors() {
    // The count is shared by both entry points and goes up once per call, starting at 1.
    static long long frame = 0;
    ++frame;
    // All pending errors are drained, each on its own line under the same frame number.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        Scene* scene = SceneRegistry::instance().current();
        std::fprintf(stderr, "GL error 0x%04x after frame %lld in %s\n", unsigned(error), frame,
                     scene ? scene->key().c_str() : "no scene");
    }
}
