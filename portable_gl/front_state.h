// The GL 1.1 front end's own state, shared by the files that define its entry points (matrices,
// lighting, immediate mode, client state, render state, display lists, queries) and by no other
// part of the layer. Vertices are transformed and lit on the CPU, as OpenGL 1.1 defines
// per-vertex lighting, and handed to the ES 2 device as clip coordinates with a front and a
// back colour: the same numbers are what feedback and selection must return, so one
// implementation serves drawing and those modes, and the shader stays trivial, so it compiles
// on any ES 2 or WebGL device.
#pragma once

#include <GL/gl.h>

#include "portable_gl/clipping.h"
#include "portable_gl/depth_readback.h"
#include "portable_gl/device.h"
#include "portable_gl/display_lists.h"
#include "portable_gl/matrix.h"
#include "portable_gl/polygon_mode.h"
#include "portable_gl/textures.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace portable_gl::front {

constexpr int lightCount = 8;

struct Material {
    float ambient[4] = {0.2f, 0.2f, 0.2f, 1};
    float diffuse[4] = {0.8f, 0.8f, 0.8f, 1};
    float specular[4] = {0, 0, 0, 1};
    float emission[4] = {0, 0, 0, 1};
    float shininess = 0;
};

struct Light {
    bool enabled = false;
    float ambient[4] = {0, 0, 0, 1};
    float diffuse[4] = {0, 0, 0, 1};
    float specular[4] = {0, 0, 0, 1};
    float position[4] = {0, 0, 1, 0}; // eye coordinates
    float constant = 1, linear = 0, quadratic = 0;
};

// Everything glPushAttrib can save; the matrix stacks live beside it.
struct Attributes {
    float colour[4] = {1, 1, 1, 1};
    float normal[3] = {0, 0, 1};
    float texCoord[4] = {0, 0, 0, 1};
    bool lighting = false, colorMaterial = false, normalize = false;
    bool depthTest = false, blend = false, cullFace = false, scissorTest = false, dither = true;
    // Kept for glIsEnabled and the attribute stack only: it acts on evaluators, which no
    // drawing uses.
    bool autoNormal = false;
    Light lights[lightCount];
    Material material[2]; // front, back
    float modelAmbient[4] = {0.2f, 0.2f, 0.2f, 1};
    bool twoSide = false, localViewer = false;
    GLenum colorMaterialFace = GL_FRONT_AND_BACK, colorMaterialMode = GL_AMBIENT_AND_DIFFUSE;
    GLenum shadeModel = GL_SMOOTH;
    GLenum depthFunc = GL_LESS;
    bool depthMask = true;
    GLenum blendSource = GL_ONE, blendDestination = GL_ZERO;
    GLenum cullFaceMode = GL_BACK, frontFace = GL_CCW;
    float clearColour[4] = {0, 0, 0, 0};
    float clearDepth = 1;
    bool colourMask[4] = {true, true, true, true};
    int viewport[4] = {0, 0, 0, 0};
    int scissorBox[4] = {0, 0, 0, 0};
    float lineWidth = 1;
    GLenum matrixMode = GL_MODELVIEW;
    TextureUnit texture;
    GLenum polygonModes[2] = {GL_FILL, GL_FILL}; // front, back

    Attributes() {
        const float white[4] = {1, 1, 1, 1};
        std::memcpy(lights[0].diffuse, white, sizeof white);
        std::memcpy(lights[0].specular, white, sizeof white);
    }
};

// One client array: where its values are and how they are laid out.
struct ClientArray {
    bool enabled = false;
    GLint size = 3;
    GLenum type = GL_FLOAT;
    GLsizei stride = 0;
    const GLvoid* pointer = nullptr;

    // Component k of element i, as a float.
    float at(GLint i, int k) const {
        const size_t component = type == GL_DOUBLE ? sizeof(GLdouble) : sizeof(GLfloat);
        const size_t step = stride ? size_t(stride) : component * size_t(size);
        const auto* base = static_cast<const unsigned char*>(pointer) + step * size_t(i);
        if (type == GL_DOUBLE)
            return float(reinterpret_cast<const GLdouble*>(base)[k]);
        return reinterpret_cast<const GLfloat*>(base)[k];
    }
};

struct ClientState {
    ClientArray vertices, normals;
    int packAlignment = 4, unpackAlignment = 4;
};

struct SavedClientState {
    GLbitfield mask;
    ClientState values;
};

struct SavedAttributes {
    GLbitfield mask;
    Attributes values;
};

struct Context {
    Attributes a;
    std::vector<SavedAttributes> attributeStack;
    std::vector<SavedClientState> clientStack;
    ClientState client;
    std::vector<Matrix> stacks[3] = {{identity}, {identity}, {identity}};
    std::array<float, 9> normals = normalMatrix(identity);
    Matrix modelViewProjection = identity; // set at each glBegin: no matrix changes inside
    GLenum error = GL_NO_ERROR;
    bool inside = false;
    GLenum primitive = GL_POINTS;
    std::vector<DeviceVertex> vertices;
    std::vector<unsigned> indices; // the primitive's triangles or lines, into `vertices`
    std::vector<int> provoking;    // per triangle or line: the vertex flat shading colours it by
    std::vector<DeviceVertex> assembled;
    std::vector<EdgeFlags> edges; // per assembled triangle: which of its edges are the polygon's
    // Display lists: each a sequence of recorded calls, replayed through the entry points.
    // Shared, so that a replay holds the list it runs without copying its calls (the list may
    // be deleted or replaced while it runs).
    std::map<GLuint, std::shared_ptr<const std::vector<std::function<void()>>>> lists;
    GLuint compilingList = 0;
    GLenum listMode = GL_COMPILE;
    std::vector<std::function<void()>> building;
    int replayDepth = 0;
};

// The one context. Never destroyed: the drawing code's own static objects delete their lists
// and textures as the program ends, after a plain static would be gone.
extern Context& gl;

// Whether a call is to be recorded into the list being built. Calls made while a list is
// replayed belong to the list that is executing, not to the one being built.
inline bool recording() {
    return gl.compilingList != 0 && gl.replayDepth == 0;
}

// Records the call into the list being built, and returns unless the list is also executed.
#define PORTABLE_GL_RECORD(call)                                                                   \
    if (recording() && listTakes([=] { call; }))                                                   \
        return;

// Sets GL's error flag unless it holds an earlier error.
void setError(GLenum error);

inline Matrix& modelView() {
    return gl.stacks[0].back();
}
inline Matrix& projection() {
    return gl.stacks[1].back();
}

// A call the layer does not provide, by its name and the enum that is not provided.
void refuseCall(const std::string& call);
std::string hexEnum(const char* call, GLenum value);

// What depth read-back and clipping need of the current state.
DepthState depthState();
ClipState clipState();

} // namespace portable_gl::front
