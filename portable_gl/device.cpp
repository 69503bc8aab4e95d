// The ES 2 device. It includes ES 2's header for its types and enums only: no prototypes, so
// nothing here is named like the GL 1.1 entry points the front end defines. Every ES call goes
// through a pointer found at run time in a library opened with RTLD_LOCAL.
#define GL_GLES_PROTOTYPES 0
#include <GLES2/gl2.h>

#include "portable_gl/device.h"

#include <dlfcn.h>

#include <cstddef>
#include <cstdlib>
#include <string>

namespace portable_gl {
namespace {

#define PORTABLE_GL_ES_FUNCTIONS(X)                                                                \
    X(PFNGLENABLEPROC, glEnable)                                                                   \
    X(PFNGLDISABLEPROC, glDisable)                                                                 \
    X(PFNGLDEPTHFUNCPROC, glDepthFunc)                                                             \
    X(PFNGLDEPTHMASKPROC, glDepthMask)                                                             \
    X(PFNGLBLENDFUNCPROC, glBlendFunc)                                                             \
    X(PFNGLCULLFACEPROC, glCullFace)                                                               \
    X(PFNGLFRONTFACEPROC, glFrontFace)                                                             \
    X(PFNGLCOLORMASKPROC, glColorMask)                                                             \
    X(PFNGLCLEARCOLORPROC, glClearColor)                                                           \
    X(PFNGLCLEARDEPTHFPROC, glClearDepthf)                                                         \
    X(PFNGLCLEARPROC, glClear)                                                                     \
    X(PFNGLVIEWPORTPROC, glViewport)                                                               \
    X(PFNGLSCISSORPROC, glScissor)                                                                 \
    X(PFNGLLINEWIDTHPROC, glLineWidth)                                                             \
    X(PFNGLFINISHPROC, glFinish)                                                                   \
    X(PFNGLFLUSHPROC, glFlush)                                                                     \
    X(PFNGLGETINTEGERVPROC, glGetIntegerv)                                                         \
    X(PFNGLGETSTRINGPROC, glGetString)                                                             \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)                                                         \
    X(PFNGLREADPIXELSPROC, glReadPixels)                                                           \
    X(PFNGLCREATESHADERPROC, glCreateShader)                                                       \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                                                       \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                                                     \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                                         \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                                               \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                                                     \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                                                       \
    X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation)                                           \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                                         \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                                       \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                                             \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                                                           \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                                                           \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                                                           \
    X(PFNGLBUFFERDATAPROC, glBufferData)                                                           \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                                         \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)                                 \
    X(PFNGLDRAWARRAYSPROC, glDrawArrays)

struct Es2 {
#define PORTABLE_GL_MEMBER(type, name) type name = nullptr;
    PORTABLE_GL_ES_FUNCTIONS(PORTABLE_GL_MEMBER)
#undef PORTABLE_GL_MEMBER
};

Es2 es;
bool loaded = false;
GLuint program = 0;
GLuint buffer = 0;

// Attribute slots, bound before linking so no lookup is needed when drawing.
enum : GLuint { positionSlot = 0, frontSlot = 1, backSlot = 2 };

const char* vertexSource = R"(
attribute vec4 position;
attribute vec4 frontColour;
attribute vec4 backColour;
varying vec4 front;
varying vec4 back;
void main() {
    gl_Position = position;
    front = frontColour;
    back = backColour;
}
)";

// Two-sided lighting picks a colour by the facing the rasteriser finds, as GL 1.1 does.
const char* fragmentSource = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec4 front;
varying vec4 back;
void main() {
    gl_FragColor = gl_FrontFacing ? front : back;
}
)";

std::string firstLine(const std::string& text) {
    const size_t end = text.find('\n');
    return end == std::string::npos ? text : text.substr(0, end);
}

GLuint compile(GLenum stage, const char* source, std::string& error) {
    const GLuint shader = es.glCreateShader(stage);
    es.glShaderSource(shader, 1, &source, nullptr);
    es.glCompileShader(shader);
    GLint ok = 0;
    es.glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = "";
        es.glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("portable_gl: the ") +
                (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader does not compile: " + firstLine(log);
        return 0;
    }
    return shader;
}

} // namespace

bool loadEs2(void* (*eglGetProcAddress)(const char*), std::string& error) {
#ifdef __EMSCRIPTEN__
    // WebGL is linked in, not a library to open: every entry point comes from the getter.
    const std::string libraryName = "WebGL";
    void* library = nullptr;
#else
    const char* override = std::getenv("PORTABLE_GL_ES_LIBRARY");
    const std::string libraryName = override && *override ? override : "libGLESv2.so.2";
    void* library = dlopen(libraryName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        error = "portable_gl: OpenGL ES 2 is missing: cannot open " + libraryName;
        return false;
    }
#endif
    auto find = [&](const char* function) -> void* {
        void* found = library ? dlsym(library, function) : nullptr;
        if (!found && eglGetProcAddress)
            found = eglGetProcAddress(function);
        return found;
    };
#define PORTABLE_GL_LOAD(type, name)                                                               \
    es.name = reinterpret_cast<type>(find(#name));                                                 \
    if (!es.name) {                                                                                \
        error = "portable_gl: OpenGL ES 2 entry point " #name " is missing from " + libraryName;   \
        return false;                                                                              \
    }
    PORTABLE_GL_ES_FUNCTIONS(PORTABLE_GL_LOAD)
#undef PORTABLE_GL_LOAD
    loaded = true;
    return true;
}

bool buildProgram(std::string& error) {
    if (!loaded) {
        error = "portable_gl: OpenGL ES 2 is not loaded";
        return false;
    }
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex)
        return false;
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment)
        return false;
    program = es.glCreateProgram();
    es.glAttachShader(program, vertex);
    es.glAttachShader(program, fragment);
    es.glBindAttribLocation(program, positionSlot, "position");
    es.glBindAttribLocation(program, frontSlot, "frontColour");
    es.glBindAttribLocation(program, backSlot, "backColour");
    es.glLinkProgram(program);
    GLint ok = 0;
    es.glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[512] = "";
        es.glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = "portable_gl: the drawing shader does not link: " + firstLine(log);
        program = 0;
        return false;
    }
    es.glUseProgram(program);
    es.glGenBuffers(1, &buffer);
    es.glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // The layer owns the pack alignment: read-back converts to the caller's layout itself.
    es.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    return true;
}

bool deviceReady() {
    return loaded && program != 0;
}

void deviceDraw(unsigned kind, const DeviceVertex* vertices, int count) {
    if (!deviceReady() || count <= 0)
        return;
    // Streamed through a buffer rather than client memory: WebGL has no client arrays.
    es.glBindBuffer(GL_ARRAY_BUFFER, buffer);
    es.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof(DeviceVertex)) * count, vertices,
                    GL_STREAM_DRAW);
    const GLsizei stride = sizeof(DeviceVertex);
    es.glEnableVertexAttribArray(positionSlot);
    es.glEnableVertexAttribArray(frontSlot);
    es.glEnableVertexAttribArray(backSlot);
    es.glVertexAttribPointer(positionSlot, 4, GL_FLOAT, GL_FALSE, stride,
                             reinterpret_cast<const void*>(offsetof(DeviceVertex, clip)));
    es.glVertexAttribPointer(frontSlot, 4, GL_FLOAT, GL_FALSE, stride,
                             reinterpret_cast<const void*>(offsetof(DeviceVertex, front)));
    es.glVertexAttribPointer(backSlot, 4, GL_FLOAT, GL_FALSE, stride,
                             reinterpret_cast<const void*>(offsetof(DeviceVertex, back)));
    es.glDrawArrays(kind, 0, count);
}

void deviceEnable(unsigned capability, bool on) {
    if (loaded)
        (on ? es.glEnable : es.glDisable)(capability);
}
void deviceDepthFunc(unsigned func) {
    if (loaded)
        es.glDepthFunc(func);
}
void deviceDepthMask(bool on) {
    if (loaded)
        es.glDepthMask(on ? GL_TRUE : GL_FALSE);
}
void deviceBlendFunc(unsigned source, unsigned destination) {
    if (loaded)
        es.glBlendFunc(source, destination);
}
void deviceCullFace(unsigned face) {
    if (loaded)
        es.glCullFace(face);
}
void deviceFrontFace(unsigned mode) {
    if (loaded)
        es.glFrontFace(mode);
}
void deviceColorMask(bool r, bool g, bool b, bool a) {
    if (loaded)
        es.glColorMask(GLboolean(r), GLboolean(g), GLboolean(b), GLboolean(a));
}
void deviceClearColor(float r, float g, float b, float a) {
    if (loaded)
        es.glClearColor(r, g, b, a);
}
void deviceClearDepth(float depth) {
    if (loaded)
        es.glClearDepthf(depth);
}
void deviceClear(unsigned mask) {
    if (loaded)
        es.glClear(mask);
}
void deviceViewport(int x, int y, int width, int height) {
    if (loaded)
        es.glViewport(x, y, width, height);
}
void deviceScissor(int x, int y, int width, int height) {
    if (loaded)
        es.glScissor(x, y, width, height);
}
void deviceLineWidth(float width) {
    if (loaded)
        es.glLineWidth(width);
}
void deviceFinish() {
    if (loaded)
        es.glFinish();
}
void deviceFlush() {
    if (loaded)
        es.glFlush();
}
void deviceMaxViewport(int dims[2]) {
    dims[0] = dims[1] = 0;
    if (loaded)
        es.glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dims);
}
void deviceReadRgba(int x, int y, int width, int height, unsigned char* out) {
    if (loaded)
        es.glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out);
}
const char* deviceVersion() {
    return loaded ? reinterpret_cast<const char*>(es.glGetString(GL_VERSION)) : "";
}

} // namespace portable_gl
