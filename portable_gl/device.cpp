// The ES 2 device. It includes ES 2's header for its types and enums only: no prototypes, so
// nothing here is named like the GL 1.1 entry points the front end defines. Every ES call goes
// through a pointer found at run time in a library opened with RTLD_LOCAL.
#define GL_GLES_PROTOTYPES 0
#include <GLES2/gl2.h>

#include "portable_gl/device.h"
#include "portable_gl/shader_sources.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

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
    X(PFNGLDRAWARRAYSPROC, glDrawArrays)                                                           \
    X(PFNGLDRAWELEMENTSPROC, glDrawElements)                                                       \
    X(PFNGLGENTEXTURESPROC, glGenTextures)                                                         \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                                                   \
    X(PFNGLBINDTEXTUREPROC, glBindTexture)                                                         \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                                                           \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                                                     \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                                           \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                                                             \
    X(PFNGLUNIFORM2FPROC, glUniform2f)

struct Es2 {
#define PORTABLE_GL_MEMBER(type, name) type name = nullptr;
    PORTABLE_GL_ES_FUNCTIONS(PORTABLE_GL_MEMBER)
#undef PORTABLE_GL_MEMBER
};

Es2 es;
bool loaded = false;
GLuint program = 0;         // untextured drawing
GLuint texturedProgram = 0; // drawing that modulates with a texture
GLuint programInUse = 0;
GLuint buffer = 0;

// Attribute slots, bound before linking so no lookup is needed when drawing.
enum : GLuint { positionSlot = 0, frontSlot = 1, backSlot = 2, textureSlot = 3 };

// The shader's texture uniforms.
struct {
    GLint image = -1, imageSize = -1, repeats = -1, linear = -1;
} uniforms;

// Draws wait here while the state they are drawn with holds, and go to ES as one draw: on
// llvmpipe every draw call costs a buffer upload and a state validation, and the exhibits make
// hundreds of small glBegin/glEnd pairs a frame. Every call below that changes what a draw
// means (state, bindings, clears, reads, finishing) sends them first. A batch is either
// vertices drawn in order (glDrawArrays) or vertices and the indices of the primitives' corners
// (glDrawElements, 16-bit indices as WebGL 1 has them); vertices drawn in order join an indexed
// batch with indices of their own.
// Never destroyed: static objects of the drawing code delete textures as the program ends.
std::vector<DeviceVertex>& pending = *new std::vector<DeviceVertex>;
std::vector<GLushort>& pendingIndices = *new std::vector<GLushort>;
unsigned pendingKind = 0;
bool pendingIndexed = false;
constexpr size_t batchVertices = 1024;
constexpr size_t indexLimit = 65536; // vertices a batch of 16-bit indices can name
bool attributesSet = false;
GLuint indexBuffer = 0;

void sendPending() {
    if (pending.empty())
        return;
    // Streamed through a buffer rather than client memory: WebGL has no client arrays.
    es.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof(DeviceVertex) * pending.size()),
                    pending.data(), GL_STREAM_DRAW);
    if (!attributesSet) {
        // The one buffer stays bound, so the layout given once holds for every upload.
        const GLsizei stride = sizeof(DeviceVertex);
        es.glEnableVertexAttribArray(positionSlot);
        es.glEnableVertexAttribArray(frontSlot);
        es.glEnableVertexAttribArray(backSlot);
        es.glEnableVertexAttribArray(textureSlot);
        es.glVertexAttribPointer(positionSlot, 4, GL_FLOAT, GL_FALSE, stride,
                                 reinterpret_cast<const void*>(offsetof(DeviceVertex, clip)));
        es.glVertexAttribPointer(frontSlot, 4, GL_FLOAT, GL_FALSE, stride,
                                 reinterpret_cast<const void*>(offsetof(DeviceVertex, front)));
        es.glVertexAttribPointer(backSlot, 4, GL_FLOAT, GL_FALSE, stride,
                                 reinterpret_cast<const void*>(offsetof(DeviceVertex, back)));
        es.glVertexAttribPointer(textureSlot, 2, GL_FLOAT, GL_FALSE, stride,
                                 reinterpret_cast<const void*>(offsetof(DeviceVertex, texture)));
        attributesSet = true;
    }
    if (pendingIndexed) {
        es.glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                        GLsizeiptr(sizeof(GLushort) * pendingIndices.size()), pendingIndices.data(),
                        GL_STREAM_DRAW);
        es.glDrawElements(pendingKind, GLsizei(pendingIndices.size()), GL_UNSIGNED_SHORT, nullptr);
    } else {
        es.glDrawArrays(pendingKind, 0, GLsizei(pending.size()));
    }
    pending.clear();
    pendingIndices.clear();
}

// The state last given to ES, so that a call repeating it neither reaches ES nor breaks a
// batch: the front end restores its whole state on every glEnable and glPopAttrib.
struct Shadow {
    static constexpr int capabilities = 5;
    unsigned enabledCapability[capabilities] = {GL_DEPTH_TEST, GL_BLEND, GL_CULL_FACE,
                                                GL_SCISSOR_TEST, GL_DITHER};
    int enabled[capabilities] = {-1, -1, -1, -1, -1}; // -1: not known yet
    unsigned depthFunc = 0, blendSource = ~0u, blendDestination = ~0u, cullFace = 0, frontFace = 0;
    int depthMask = -1;
    int colourMask[4] = {-1, -1, -1, -1};
    // Not a number: unequal to any value given, so the first always reaches ES.
    float clearColour[4] = {NAN, NAN, NAN, NAN};
    float clearDepth = NAN;
    int viewport[4] = {-1, -1, -1, -1};
    int scissor[4] = {-1, -1, -1, -1};
    bool samplingKnown = false;
    DeviceSampling sampling{};
};
Shadow shadow;

// Whether `value` differs from what ES holds; if so, the batch is sent and `held` updated.
template <typename T> bool changes(T& held, T value) {
    if (held == value)
        return false;
    sendPending();
    held = value;
    return true;
}

template <typename T, size_t n> bool changesAll(T (&held)[n], const T (&values)[n]) {
    if (std::equal(values, values + n, held))
        return false;
    sendPending();
    std::copy(values, values + n, held);
    return true;
}

void useProgram(GLuint which) {
    if (programInUse != which) {
        sendPending();
        es.glUseProgram(which);
    }
    programInUse = which;
}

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

namespace {

GLuint link(const char* vertexSource, const char* fragmentSource, std::string& error) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex)
        return 0;
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment)
        return 0;
    const GLuint linked = es.glCreateProgram();
    es.glAttachShader(linked, vertex);
    es.glAttachShader(linked, fragment);
    es.glBindAttribLocation(linked, positionSlot, "position");
    es.glBindAttribLocation(linked, frontSlot, "frontColour");
    es.glBindAttribLocation(linked, backSlot, "backColour");
    es.glBindAttribLocation(linked, textureSlot, "textureCoordinate");
    es.glLinkProgram(linked);
    GLint ok = 0;
    es.glGetProgramiv(linked, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[512] = "";
        es.glGetProgramInfoLog(linked, sizeof log, nullptr, log);
        error = "portable_gl: the drawing shader does not link: " + firstLine(log);
        return 0;
    }
    return linked;
}

} // namespace

bool buildProgram(std::string& error) {
    if (!loaded) {
        error = "portable_gl: OpenGL ES 2 is not loaded";
        return false;
    }
    const ShaderSources plain = shaderSources(false);
    program = link(plain.vertex.c_str(), plain.fragment.c_str(), error);
    if (!program)
        return false;
    const ShaderSources textured = shaderSources(true);
    texturedProgram = link(textured.vertex.c_str(), textured.fragment.c_str(), error);
    if (!texturedProgram) {
        program = 0;
        return false;
    }
    es.glUseProgram(texturedProgram);
    uniforms.image = es.glGetUniformLocation(texturedProgram, "image");
    uniforms.imageSize = es.glGetUniformLocation(texturedProgram, "imageSize");
    uniforms.repeats = es.glGetUniformLocation(texturedProgram, "repeats");
    uniforms.linear = es.glGetUniformLocation(texturedProgram, "linear");
    es.glUniform1i(uniforms.image, 0);
    es.glUseProgram(program);
    programInUse = program;
    // A new context: nothing of the last one's state or pending draws holds for it.
    pending.clear();
    pendingIndices.clear();
    attributesSet = false;
    shadow = Shadow{};
    es.glGenBuffers(1, &buffer);
    es.glBindBuffer(GL_ARRAY_BUFFER, buffer);
    es.glGenBuffers(1, &indexBuffer);
    es.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    // The layer owns the pack alignment: read-back converts to the caller's layout itself.
    es.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    return true;
}

bool deviceReady() {
    return loaded && program != 0;
}

namespace {

// Only lists of whole primitives can be joined. A batch is kept small enough that the driver's
// copy of it reuses freed memory: Mesa maps and clears fresh pages for each upload of a few
// hundred kilobytes, which made whole-list batches slower than none.
bool joinable(unsigned kind) {
    return kind == GL_TRIANGLES || kind == GL_LINES;
}

void sendIfFull() {
    if (pending.size() >= batchVertices)
        sendPending();
}

} // namespace

void deviceDraw(unsigned kind, const DeviceVertex* vertices, int count) {
    if (!deviceReady() || count <= 0)
        return;
    if (kind != pendingKind)
        sendPending();
    pendingKind = kind;
    if (pendingIndexed && !pending.empty() && joinable(kind) &&
        pending.size() + size_t(count) <= indexLimit) {
        // Joins the indexed batch: its corners are its vertices in order.
        const size_t base = pending.size();
        pending.insert(pending.end(), vertices, vertices + count);
        for (int k = 0; k < count; ++k)
            pendingIndices.push_back(GLushort(base + size_t(k)));
        sendIfFull();
        return;
    }
    if (pendingIndexed)
        sendPending();
    pendingIndexed = false;
    pending.insert(pending.end(), vertices, vertices + count);
    if (!joinable(kind))
        sendPending();
    else
        sendIfFull();
}

void deviceDrawIndexed(unsigned kind, const DeviceVertex* vertices, int vertexCount,
                       const unsigned* indices, int indexCount) {
    if (!deviceReady() || vertexCount <= 0 || indexCount <= 0)
        return;
    if (size_t(vertexCount) > indexLimit) {
        // More vertices than 16-bit indices name: each corner sent as a vertex of its own.
        std::vector<DeviceVertex> corners;
        corners.reserve(size_t(indexCount));
        for (int k = 0; k < indexCount; ++k)
            corners.push_back(vertices[indices[k]]);
        deviceDraw(kind, corners.data(), indexCount);
        return;
    }
    if (kind != pendingKind || !pendingIndexed || pending.size() + size_t(vertexCount) > indexLimit)
        sendPending();
    if (pending.empty()) {
        pendingKind = kind;
        pendingIndexed = true;
    }
    const size_t base = pending.size();
    pending.insert(pending.end(), vertices, vertices + vertexCount);
    for (int k = 0; k < indexCount; ++k)
        pendingIndices.push_back(GLushort(base + indices[k]));
    sendIfFull();
}

unsigned deviceCreateTexture() {
    if (!deviceReady())
        return 0;
    sendPending();
    shadow.samplingKnown = false;
    GLuint name = 0;
    es.glGenTextures(1, &name);
    es.glBindTexture(GL_TEXTURE_2D, name);
    // Texel by texel: the shader filters and wraps as GL 1.1 does. These two settings are the
    // ones ES 2 allows for images of any size.
    es.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    es.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    es.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    es.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

void deviceDeleteTexture(unsigned name) {
    if (deviceReady() && name != 0) {
        sendPending();
        shadow.samplingKnown = false;
        es.glDeleteTextures(1, &name);
    }
}

void deviceTextureImage(unsigned name, int width, int height, const unsigned char* rgb) {
    if (!deviceReady() || name == 0)
        return;
    sendPending();
    shadow.samplingKnown = false;
    es.glBindTexture(GL_TEXTURE_2D, name);
    es.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    es.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb);
}

void deviceUseTexture(const DeviceSampling* sampling) {
    if (!deviceReady())
        return;
    if (!sampling) {
        useProgram(program);
        return;
    }
    useProgram(texturedProgram);
    const DeviceSampling& held = shadow.sampling;
    if (shadow.samplingKnown && held.name == sampling->name && held.width == sampling->width &&
        held.height == sampling->height && held.repeatS == sampling->repeatS &&
        held.repeatT == sampling->repeatT && held.linear == sampling->linear)
        return;
    sendPending();
    shadow.sampling = *sampling;
    shadow.samplingKnown = true;
    es.glBindTexture(GL_TEXTURE_2D, sampling->name);
    es.glUniform2f(uniforms.imageSize, float(sampling->width), float(sampling->height));
    es.glUniform2f(uniforms.repeats, sampling->repeatS ? 1.0f : 0.0f,
                   sampling->repeatT ? 1.0f : 0.0f);
    es.glUniform1i(uniforms.linear, sampling->linear ? 1 : 0);
}

void deviceEnable(unsigned capability, bool on) {
    if (!loaded)
        return;
    for (int k = 0; k < Shadow::capabilities; ++k)
        if (shadow.enabledCapability[k] == capability && !changes(shadow.enabled[k], int(on)))
            return;
    sendPending();
    (on ? es.glEnable : es.glDisable)(capability);
}
void deviceDepthFunc(unsigned func) {
    if (loaded && changes(shadow.depthFunc, func))
        es.glDepthFunc(func);
}
void deviceDepthMask(bool on) {
    if (loaded && changes(shadow.depthMask, int(on)))
        es.glDepthMask(on ? GL_TRUE : GL_FALSE);
}
void deviceBlendFunc(unsigned source, unsigned destination) {
    if (!loaded)
        return;
    const unsigned values[2] = {source, destination};
    unsigned held[2] = {shadow.blendSource, shadow.blendDestination};
    if (!changesAll(held, values))
        return;
    shadow.blendSource = source, shadow.blendDestination = destination;
    es.glBlendFunc(source, destination);
}
void deviceCullFace(unsigned face) {
    if (loaded && changes(shadow.cullFace, face))
        es.glCullFace(face);
}
void deviceFrontFace(unsigned mode) {
    if (loaded && changes(shadow.frontFace, mode))
        es.glFrontFace(mode);
}
void deviceColorMask(bool r, bool g, bool b, bool a) {
    const int values[4] = {int(r), int(g), int(b), int(a)};
    if (loaded && changesAll(shadow.colourMask, values))
        es.glColorMask(GLboolean(r), GLboolean(g), GLboolean(b), GLboolean(a));
}
void deviceClearColor(float r, float g, float b, float a) {
    const float values[4] = {r, g, b, a};
    if (loaded && changesAll(shadow.clearColour, values))
        es.glClearColor(r, g, b, a);
}
void deviceClearDepth(float depth) {
    if (loaded && changes(shadow.clearDepth, depth))
        es.glClearDepthf(depth);
}
void deviceClear(unsigned mask) {
    if (!loaded)
        return;
    sendPending();
    es.glClear(mask);
}
void deviceViewport(int x, int y, int width, int height) {
    const int values[4] = {x, y, width, height};
    if (loaded && changesAll(shadow.viewport, values))
        es.glViewport(x, y, width, height);
}
void deviceScissor(int x, int y, int width, int height) {
    const int values[4] = {x, y, width, height};
    if (loaded && changesAll(shadow.scissor, values))
        es.glScissor(x, y, width, height);
}
void deviceFinish() {
    if (!loaded)
        return;
    sendPending();
    es.glFinish();
}
void deviceFlush() {
    if (!loaded)
        return;
    sendPending();
    es.glFlush();
}
void deviceMaxViewport(int dims[2]) {
    dims[0] = dims[1] = 0;
    if (loaded)
        es.glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dims);
}
void deviceReadRgba(int x, int y, int width, int height, unsigned char* out) {
    if (!loaded)
        return;
    sendPending();
    es.glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out);
}
const char* deviceVersion() {
    return loaded ? reinterpret_cast<const char*>(es.glGetString(GL_VERSION)) : "";
}

} // namespace portable_gl
