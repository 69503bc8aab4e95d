// The GL 1.1 front end: the entry points the drawing code calls, defined with GL's own names
// and prototypes (from <GL/gl.h>, so a mismatch is a compile error). Vertices are transformed
// and lit here on the CPU, as OpenGL 1.1 defines per-vertex lighting, and handed to the ES 2
// device as clip coordinates with a front and a back colour. The reasons: the same numbers are
// what feedback and selection must return, so one implementation serves drawing and those
// modes; and the shader stays trivial, so it compiles on any ES 2 or WebGL device.
#include <GL/gl.h>

#include "portable_gl/depth_readback.h"
#include "portable_gl/device.h"
#include "portable_gl/front.h"
#include "portable_gl/polygon_mode.h"
#include "portable_gl/refusal.h"
#include "portable_gl/selection_feedback.h"
#include "portable_gl/textures.h"
#include "portable_gl/wide_lines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace portable_gl {
namespace {

using Matrix = std::array<float, 16>; // column-major, as GL stores it

constexpr Matrix identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr int stackDepth = 32;
constexpr int lightCount = 8;

Matrix multiply(const Matrix& a, const Matrix& b) {
    Matrix m{};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a[k * 4 + row] * b[column * 4 + k];
            m[column * 4 + row] = sum;
        }
    return m;
}

void transform(const Matrix& m, const float in[4], float out[4]) {
    for (int row = 0; row < 4; ++row)
        out[row] = m[row] * in[0] + m[4 + row] * in[1] + m[8 + row] * in[2] + m[12 + row] * in[3];
}

// The matrix normals are multiplied by: the inverse transpose of the model-view's upper 3 x 3,
// stored row-major so that n' = N n.
std::array<float, 9> normalMatrix(const Matrix& m) {
    const float a = m[0], b = m[4], c = m[8];
    const float d = m[1], e = m[5], f = m[9];
    const float g = m[2], h = m[6], i = m[10];
    const float cofactor[9] = {e * i - f * h, f * g - d * i, d * h - e * g,
                               c * h - b * i, a * i - c * g, b * g - a * h,
                               b * f - c * e, c * d - a * f, a * e - b * d};
    const float determinant = a * cofactor[0] + b * cofactor[1] + c * cofactor[2];
    const float scale = determinant != 0 ? 1 / determinant : 0;
    // (M^-1)^T is the cofactor matrix over the determinant.
    std::array<float, 9> n{};
    for (int k = 0; k < 9; ++k)
        n[k] = cofactor[k] * scale;
    return n;
}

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

// Never destroyed: the drawing code's own static objects delete their lists and textures as
// the program ends, after a plain static here would be gone.
Context& gl = *new Context;

// Whether a call is to be recorded into the list being built. Calls made while a list is
// replayed belong to the list that is executing, not to the one being built.
bool recording() {
    return gl.compilingList != 0 && gl.replayDepth == 0;
}

void record(std::function<void()> call) {
    gl.building.push_back(std::move(call));
}

// How many values a vector parameter of glLightfv, glLightModelfv or glMaterialfv carries.
int valueCount(GLenum parameter) {
    switch (parameter) {
    case GL_SHININESS:
    case GL_CONSTANT_ATTENUATION:
    case GL_LINEAR_ATTENUATION:
    case GL_QUADRATIC_ATTENUATION:
    case GL_SPOT_EXPONENT:
    case GL_SPOT_CUTOFF:
    case GL_LIGHT_MODEL_TWO_SIDE:
    case GL_LIGHT_MODEL_LOCAL_VIEWER:
        return 1;
    case GL_SPOT_DIRECTION:
        return 3;
    default:
        return 4;
    }
}

// Records the call into the list being built, and returns unless the list is also executed.
#define PORTABLE_GL_RECORD(call)                                                                   \
    if (recording()) {                                                                             \
        record([=] { call; });                                                                     \
        if (gl.listMode == GL_COMPILE)                                                             \
            return;                                                                                \
    }

} // namespace

TextureUnit& textureUnit() {
    return gl.a.texture;
}

bool listTakes(std::function<void()> call) {
    if (!recording())
        return false;
    record(std::move(call));
    return gl.listMode == GL_COMPILE;
}

namespace {

void setError(GLenum error) {
    if (gl.error == GL_NO_ERROR)
        gl.error = error;
}

std::vector<Matrix>& currentStack() {
    switch (gl.a.matrixMode) {
    case GL_PROJECTION:
        return gl.stacks[1];
    case GL_TEXTURE:
        return gl.stacks[2];
    default:
        return gl.stacks[0];
    }
}

Matrix& modelView() {
    return gl.stacks[0].back();
}
Matrix& projection() {
    return gl.stacks[1].back();
}

void matrixChanged() {
    if (gl.a.matrixMode == GL_MODELVIEW)
        gl.normals = normalMatrix(modelView());
}

void multiplyCurrent(const Matrix& m) {
    Matrix& top = currentStack().back();
    top = multiply(top, m);
    matrixChanged();
}

void refuseCall(const std::string& call) {
    refuse(call.c_str());
}

std::string hexEnum(const char* call, GLenum value) {
    char text[64];
    std::snprintf(text, sizeof text, "%s(0x%04X)", call, unsigned(value));
    return text;
}

// ---- lighting ----

float dot3(const float a[3], const float b[3]) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

void normalise3(float v[3]) {
    const float length = std::sqrt(dot3(v, v));
    if (length > 0)
        for (int k = 0; k < 3; ++k)
            v[k] /= length;
}

// What lighting needs of each enabled light that is the same at every vertex: for a
// directional light its normalised direction and, without a local viewer, the half vector; for
// a positional one its position divided by w and, while only the constant attenuation is set,
// its attenuation. Worked out once after the lights or the light model change rather than at
// every vertex, with the same operations, so the colours are the same to the bit.
struct PreparedLight {
    const Light* light;
    bool directional, constantHalf;
    float toLight[3];
    float half[3];
    float position[3]; // a positional light's x, y, z over its w
    // Without linear and quadratic terms the attenuation 1 / (c + l d + q d^2) is the same at
    // every finite distance d (l d and q d^2 are zeros of the signs of l and q), so it is
    // worked out at d = 1.
    bool constantAttenuation;
    float attenuation;
};

struct PreparedLights {
    bool valid = false;
    int count = 0;
    PreparedLight lights[lightCount];
};

PreparedLights prepared;

void lightWaiting();

// Called by everything that changes a light, the enables or the light model, before it does:
// vertices waiting to be lit are lit with the state they were given under.
void lightsChanged() {
    lightWaiting();
    prepared.valid = false;
}

const PreparedLights& preparedLights() {
    if (prepared.valid)
        return prepared;
    const Attributes& a = gl.a;
    prepared.count = 0;
    for (const Light& light : a.lights) {
        if (!light.enabled)
            continue;
        PreparedLight& p = prepared.lights[prepared.count++];
        p.light = &light;
        p.directional = light.position[3] == 0;
        p.constantHalf = p.directional && !a.localViewer;
        if (p.directional) {
            std::memcpy(p.toLight, light.position, sizeof p.toLight);
            normalise3(p.toLight);
        } else {
            for (int k = 0; k < 3; ++k)
                p.position[k] = light.position[k] / light.position[3];
        }
        if (p.constantHalf) {
            const float toEye[3] = {0, 0, 1};
            for (int k = 0; k < 3; ++k)
                p.half[k] = p.toLight[k] + toEye[k];
            normalise3(p.half);
        }
        p.constantAttenuation = light.linear == 0 && light.quadratic == 0;
        const float one = 1;
        p.attenuation = 1 / (light.constant + light.linear * one + light.quadratic * one * one);
    }
    prepared.valid = true;
    return prepared;
}

// Lighting works on four vertices at a time, one in each lane of these vectors: every lane
// goes through the operations the scalar formula makes, in its order, each rounded as IEEE
// single precision rounds it, so that a colour does not depend on its neighbours in the group.
typedef float Lanes __attribute__((vector_size(16)));
typedef int LaneMask __attribute__((vector_size(16)));
constexpr int laneCount = 4;

Lanes broadcast(float value) {
    return Lanes{value, value, value, value};
}

// `yes` in the lanes where `mask` is set, `no` elsewhere.
Lanes select(LaneMask mask, Lanes yes, Lanes no) {
    return reinterpret_cast<Lanes>((reinterpret_cast<LaneMask>(yes) & mask) |
                                   (reinterpret_cast<LaneMask>(no) & ~mask));
}

Lanes laneSqrt(Lanes v) {
    Lanes out = v;
    for (int lane = 0; lane < laneCount; ++lane)
        out[lane] = std::sqrt(v[lane]);
    return out;
}

// dot3 and normalise3, lane by lane.
Lanes dot3(const Lanes a[3], const Lanes b[3]) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Also gives the length it divided by.
Lanes normalise3(Lanes v[3]) {
    const Lanes length = laneSqrt(dot3(v, v));
    const LaneMask positive = length > 0;
    for (int k = 0; k < 3; ++k)
        v[k] = select(positive, v[k] / length, v[k]);
    return length;
}

// std::clamp(v, 0, 1), lane by lane.
Lanes clampUnit(Lanes v) {
    const Lanes zero = broadcast(0), one = broadcast(1);
    return select(v < zero, zero, select(one < v, one, v));
}

// Vertices emitted with lighting on, waiting to be lit as a group: their places in gl.vertices,
// eye positions and eye normals (not yet normalised). Lit when the group is full, and before
// anything that lighting reads changes or the colours are used (lightWaiting()).
struct Unlit {
    int count = 0;
    size_t at[laneCount];
    float eye[3][laneCount];
    float normal[3][laneCount];
};

Unlit unlit;

// The lit colours of the waiting vertices, as OpenGL 1.1 defines them (no spot lights: the
// code uses none): the front face's with eye normal n and the front material, and under
// two-sided lighting the back face's with -n and the back material. What the two faces share
// (the directions to the eye and to each light, the distance and the half vector) is worked out
// once, with the operations each face's own computation would make; only the face a light falls
// on raises the power.
void lightWaiting() {
    const int count = unlit.count;
    if (count == 0)
        return;
    unlit.count = 0;
    // Unused lanes repeat the first vertex; their colours are not kept.
    for (int k = 0; k < 3; ++k)
        for (int lane = count; lane < laneCount; ++lane) {
            unlit.eye[k][lane] = unlit.eye[k][0];
            unlit.normal[k][lane] = unlit.normal[k][0];
        }
    const Attributes& a = gl.a;
    const bool twoSide = a.twoSide;
    const int faces = twoSide ? 2 : 1;
    Lanes eye[3], normals[2][3];
    for (int k = 0; k < 3; ++k) {
        std::memcpy(&eye[k], unlit.eye[k], sizeof eye[k]);
        std::memcpy(&normals[0][k], unlit.normal[k], sizeof normals[0][k]);
    }
    if (a.normalize)
        normalise3(normals[0]);
    for (int k = 0; k < 3; ++k)
        normals[1][k] = -normals[0][k];
    const Material* materials[2] = {&a.material[0], &a.material[1]};
    Lanes c[2][3];
    for (int face = 0; face < faces; ++face)
        for (int k = 0; k < 3; ++k)
            c[face][k] = broadcast(materials[face]->emission[k] +
                                   materials[face]->ambient[k] * a.modelAmbient[k]);
    Lanes toEye[3] = {broadcast(0), broadcast(0), broadcast(1)};
    if (a.localViewer) {
        for (int k = 0; k < 3; ++k)
            toEye[k] = -eye[k];
        normalise3(toEye);
    }
    const PreparedLights& lights = preparedLights();
    for (int index = 0; index < lights.count; ++index) {
        const PreparedLight& p = lights.lights[index];
        const Light& light = *p.light;
        Lanes toLight[3];
        Lanes attenuation = broadcast(1);
        if (!p.directional) {
            for (int k = 0; k < 3; ++k)
                toLight[k] = broadcast(p.position[k]) - eye[k];
            // The length normalising divides by is the distance.
            const Lanes distance = normalise3(toLight);
            const Lanes general =
                broadcast(1) / (broadcast(light.constant) + broadcast(light.linear) * distance +
                                broadcast(light.quadratic) * distance * distance);
            attenuation = p.constantAttenuation
                              ? select(distance <= broadcast(std::numeric_limits<float>::max()),
                                       broadcast(p.attenuation), general)
                              : general;
        } else {
            for (int k = 0; k < 3; ++k)
                toLight[k] = broadcast(p.toLight[k]);
        }
        Lanes half[3];
        if (p.constantHalf) {
            for (int k = 0; k < 3; ++k)
                half[k] = broadcast(p.half[k]);
        } else {
            for (int k = 0; k < 3; ++k)
                half[k] = toLight[k] + toEye[k];
            normalise3(half);
        }
        for (int face = 0; face < faces; ++face) {
            const Material& m = *materials[face];
            const Lanes* normal = normals[face];
            Lanes term[3];
            for (int k = 0; k < 3; ++k)
                term[k] = broadcast(m.ambient[k] * light.ambient[k]);
            const Lanes nDotL = dot3(normal, toLight);
            const LaneMask lit = nDotL > broadcast(0);
            const Lanes nDotH = dot3(normal, half);
            Lanes shine = broadcast(0);
            for (int lane = 0; lane < laneCount; ++lane)
                if (lit[lane] && nDotH[lane] > 0)
                    shine[lane] = std::pow(nDotH[lane], m.shininess);
            for (int k = 0; k < 3; ++k)
                term[k] = select(
                    lit,
                    term[k] + (nDotL * broadcast(m.diffuse[k]) * broadcast(light.diffuse[k]) +
                               shine * broadcast(m.specular[k]) * broadcast(light.specular[k])),
                    term[k]);
            for (int k = 0; k < 3; ++k)
                c[face][k] += attenuation * term[k];
        }
    }
    for (int face = 0; face < faces; ++face) {
        Lanes out[3];
        for (int k = 0; k < 3; ++k)
            out[k] = clampUnit(c[face][k]);
        const float alpha = std::clamp(materials[face]->diffuse[3], 0.0f, 1.0f);
        for (int lane = 0; lane < count; ++lane) {
            DeviceVertex& v = gl.vertices[unlit.at[lane]];
            float* colour = face == 0 ? v.front : v.back;
            for (int k = 0; k < 3; ++k)
                colour[k] = out[k][lane];
            colour[3] = alpha;
            if (!twoSide)
                std::memcpy(v.back, v.front, sizeof v.back);
        }
    }
}

// While colour material is on, the current colour is the material's chosen property.
void applyColorMaterial() {
    Attributes& a = gl.a;
    if (!a.colorMaterial)
        return;
    lightWaiting();
    for (int face = 0; face < 2; ++face) {
        if ((face == 0 && a.colorMaterialFace == GL_BACK) ||
            (face == 1 && a.colorMaterialFace == GL_FRONT))
            continue;
        Material& m = a.material[face];
        switch (a.colorMaterialMode) {
        case GL_AMBIENT:
            std::memcpy(m.ambient, a.colour, sizeof m.ambient);
            break;
        case GL_DIFFUSE:
            std::memcpy(m.diffuse, a.colour, sizeof m.diffuse);
            break;
        case GL_SPECULAR:
            std::memcpy(m.specular, a.colour, sizeof m.specular);
            break;
        case GL_EMISSION:
            std::memcpy(m.emission, a.colour, sizeof m.emission);
            break;
        case GL_AMBIENT_AND_DIFFUSE:
            std::memcpy(m.ambient, a.colour, sizeof m.ambient);
            std::memcpy(m.diffuse, a.colour, sizeof m.diffuse);
            break;
        default:
            break;
        }
    }
}

void setColour(float r, float g, float b, float alpha) {
    gl.a.colour[0] = r, gl.a.colour[1] = g, gl.a.colour[2] = b, gl.a.colour[3] = alpha;
    applyColorMaterial();
}

void emitVertex(float x, float y, float z, float w) {
    if (!gl.inside) {
        // Outside glBegin/glEnd a vertex means nothing in GL either.
        return;
    }
    const float object[4] = {x, y, z, w};
    DeviceVertex v;
    // From the object straight to clip coordinates through the product of the two matrices,
    // as the driver's vertex program does: through the eye coordinates, the last bit differs,
    // and a pixel centre on an edge two primitives share can fall to the other one.
    transform(gl.modelViewProjection, object, v.clip);
    const Attributes& a = gl.a;
    const bool lit = a.lighting;
    if (lit) {
        // Lit with the next vertices, as a group; the colours are filled in then.
        float eye[4];
        transform(modelView(), object, eye);
        const std::array<float, 9>& N = gl.normals;
        const int lane = unlit.count++;
        unlit.at[lane] = gl.vertices.size();
        for (int row = 0; row < 3; ++row) {
            unlit.eye[row][lane] = eye[row];
            unlit.normal[row][lane] = N[row * 3] * a.normal[0] + N[row * 3 + 1] * a.normal[1] +
                                      N[row * 3 + 2] * a.normal[2];
        }
    } else {
        for (int k = 0; k < 4; ++k)
            v.front[k] = v.back[k] = std::clamp(a.colour[k], 0.0f, 1.0f);
    }
    // Texture coordinates through the texture matrix, as GL sends them; without a texture
    // nothing reads them.
    if (a.texture.enabled) {
        float texture[4];
        transform(gl.stacks[2].back(), a.texCoord, texture);
        const float q = texture[3] != 0 ? texture[3] : 1;
        v.texture[0] = texture[0] / q, v.texture[1] = texture[1] / q;
    } else {
        v.texture[0] = v.texture[1] = 0;
    }
    gl.vertices.push_back(v);
    if (lit && unlit.count == laneCount)
        lightWaiting();
}

// ---- assembly: the primitive kinds ES 2 lacks become triangles and lines ----

// The primitive split into triangles or lines as indices into gl.vertices, each with its
// provoking vertex: drawn through these indices while smooth shading leaves every vertex its
// own colours, or made into gl.assembled, a vertex per corner, for everything else.
void triangle(int i, int j, int k, int provoking, EdgeFlags edges = 7) {
    gl.indices.push_back(unsigned(i));
    gl.indices.push_back(unsigned(j));
    gl.indices.push_back(unsigned(k));
    gl.provoking.push_back(provoking);
    gl.edges.push_back(edges);
}

void line(int i, int j, int provoking) {
    gl.indices.push_back(unsigned(i));
    gl.indices.push_back(unsigned(j));
    gl.provoking.push_back(provoking);
}

// Whether any of the first n vertices lies outside the view volume, where the driver clips.
bool anyVertexOutsideTheView(int n) {
    for (int i = 0; i < n; ++i) {
        const float* c = gl.vertices[size_t(i)].clip;
        for (int k = 0; k < 3; ++k)
            if (c[k] > c[3] || c[k] < -c[3])
                return true;
    }
    return false;
}

// Splits the primitive into triangles or lines the way Mesa's own rasteriser splits it, so
// that colours are interpolated across the same diagonals; the provoking vertex is the one
// OpenGL 1.1 names for flat shading.
void split(GLenum kind, int n, unsigned& esKind) {
    gl.indices.clear();
    gl.provoking.clear();
    gl.edges.clear();
    esKind = GL_TRIANGLES;
    switch (kind) {
    case GL_TRIANGLES:
        for (int i = 0; i + 2 < n; i += 3)
            triangle(i, i + 1, i + 2, i + 2);
        break;
    case GL_TRIANGLE_STRIP:
        for (int i = 0; i + 2 < n; ++i)
            if (i % 2 == 0)
                triangle(i, i + 1, i + 2, i + 2);
            else
                triangle(i + 1, i, i + 2, i + 2);
        break;
    case GL_TRIANGLE_FAN:
        for (int i = 1; i + 1 < n; ++i)
            triangle(0, i, i + 1, i + 1);
        break;
    case GL_QUADS:
        for (int i = 0; i + 3 < n; i += 4) {
            triangle(i, i + 1, i + 3, i + 3, 0b101);
            triangle(i + 1, i + 2, i + 3, i + 3, 0b011);
        }
        break;
    case GL_QUAD_STRIP: {
        // Mesa gives a quad's two triangles in one order when its rasteriser takes the strip
        // as it is, and in the other when its primitive pipeline splits it: for selection and
        // feedback, polygons drawn as lines, and a strip it clips (it has no guard band, so
        // any vertex outside the view volume). Where a folded quad's triangles overlap under
        // blending, the order decides the colour: the other one changed 63 pixels of the
        // translucent twisted strip by up to 13 levels.
        const bool pipeline = !rendering() || gl.a.polygonModes[0] != GL_FILL ||
                              gl.a.polygonModes[1] != GL_FILL || anyVertexOutsideTheView(n);
        for (int i = 0; i + 3 < n; i += 2) {
            if (pipeline)
                triangle(i + 2, i, i + 3, i + 3, 0b101);
            triangle(i, i + 1, i + 3, i + 3, 0b011);
            if (!pipeline)
                triangle(i + 2, i, i + 3, i + 3, 0b101);
        }
        break;
    }
    case GL_POLYGON:
        for (int i = 1; i + 1 < n; ++i)
            triangle(i, i + 1, 0, 0, EdgeFlags(1 | (i + 2 == n ? 2 : 0) | (i == 1 ? 4 : 0)));
        break;
    case GL_LINES:
        esKind = GL_LINES;
        for (int i = 0; i + 1 < n; i += 2)
            line(i, i + 1, i + 1);
        break;
    case GL_LINE_STRIP:
    case GL_LINE_LOOP:
        esKind = GL_LINES;
        for (int i = 0; i + 1 < n; ++i)
            line(i, i + 1, i + 1);
        if (kind == GL_LINE_LOOP && n > 1)
            line(n - 1, 0, 0);
        break;
    default:
        break;
    }
}

// gl.assembled from the split: under flat shading every corner takes its provoking vertex's
// colours.
void expand(unsigned esKind) {
    gl.assembled.clear();
    const size_t corners = esKind == GL_LINES ? 2 : 3;
    const bool flat = gl.a.shadeModel == GL_FLAT;
    for (size_t at = 0; at < gl.indices.size(); ++at) {
        DeviceVertex v = gl.vertices[gl.indices[at]];
        if (flat) {
            const DeviceVertex& p = gl.vertices[size_t(gl.provoking[at / corners])];
            std::memcpy(v.front, p.front, sizeof v.front);
            std::memcpy(v.back, p.back, sizeof v.back);
        }
        gl.assembled.push_back(v);
    }
    // Lines have no facing: GL colours them with the front colour whatever the light model, and
    // not every ES 2 driver calls a line's fragments front-facing.
    if (esKind == GL_LINES)
        for (DeviceVertex& v : gl.assembled)
            std::memcpy(v.back, v.front, sizeof v.back);
}

void assemble(GLenum kind, int n, unsigned& esKind) {
    split(kind, n, esKind);
    expand(esKind);
}

// Lines as GL draws them: 1 pixel wide by ES itself, wider as triangles, which are never
// culled: lines have no facing.
void drawLines(const std::vector<DeviceVertex>& lines) {
    if (rasterLineWidth(gl.a.lineWidth) <= 1) {
        deviceDraw(GL_LINES, lines.data(), int(lines.size()));
        return;
    }
    static std::vector<DeviceVertex> triangles;
    triangles.clear();
    widenLines(lines, rasterLineWidth(gl.a.lineWidth), gl.a.viewport, triangles);
    if (gl.a.cullFace)
        deviceEnable(GL_CULL_FACE, false);
    deviceDraw(GL_TRIANGLES, triangles.data(), int(triangles.size()));
    if (gl.a.cullFace)
        deviceEnable(GL_CULL_FACE, true);
}

// Polygons whose face is drawn in GL_LINE mode as their edges; the others filled.
void drawPolygonLines() {
    const Attributes& a = gl.a;
    const bool cullFront =
        a.cullFace && (a.cullFaceMode == GL_FRONT || a.cullFaceMode == GL_FRONT_AND_BACK);
    const bool cullBack =
        a.cullFace && (a.cullFaceMode == GL_BACK || a.cullFaceMode == GL_FRONT_AND_BACK);
    const PolygonModes modes = {a.polygonModes[0] == GL_LINE,
                                a.polygonModes[1] == GL_LINE,
                                a.frontFace == GL_CCW,
                                cullFront,
                                cullBack,
                                a.viewport};
    static std::vector<DeviceVertex> filled, lines;
    filled.clear();
    lines.clear();
    polygonLines(gl.assembled, gl.edges, modes, filled, lines);
    deviceDraw(GL_TRIANGLES, filled.data(), int(filled.size()));
    drawLines(lines);
}

bool knownPrimitive(GLenum kind) {
    switch (kind) {
    case GL_TRIANGLES:
    case GL_TRIANGLE_STRIP:
    case GL_TRIANGLE_FAN:
    case GL_QUADS:
    case GL_QUAD_STRIP:
    case GL_POLYGON:
    case GL_LINES:
    case GL_LINE_STRIP:
    case GL_LINE_LOOP:
        return true;
    default:
        return false;
    }
}

// ---- state that the device keeps ----

void syncDevice() {
    const Attributes& a = gl.a;
    deviceEnable(GL_DEPTH_TEST, a.depthTest);
    deviceEnable(GL_BLEND, a.blend);
    deviceEnable(GL_CULL_FACE, a.cullFace);
    deviceEnable(GL_SCISSOR_TEST, a.scissorTest);
    deviceEnable(GL_DITHER, a.dither);
    deviceDepthFunc(a.depthFunc);
    deviceDepthMask(a.depthMask);
    deviceBlendFunc(a.blendSource, a.blendDestination);
    deviceCullFace(a.cullFaceMode);
    deviceFrontFace(a.frontFace);
    deviceColorMask(a.colourMask[0], a.colourMask[1], a.colourMask[2], a.colourMask[3]);
    deviceClearColor(a.clearColour[0], a.clearColour[1], a.clearColour[2], a.clearColour[3]);
    deviceClearDepth(a.clearDepth);
    deviceViewport(a.viewport[0], a.viewport[1], a.viewport[2], a.viewport[3]);
    deviceScissor(a.scissorBox[0], a.scissorBox[1], a.scissorBox[2], a.scissorBox[3]);
}

// The capabilities that are off by default and that the layer cannot turn on: turning them
// off again asks for nothing it lacks.
bool offByDefault(GLenum capability) {
    switch (capability) {
    case GL_FOG:
    case GL_TEXTURE_1D:
    case GL_ALPHA_TEST:
    case GL_STENCIL_TEST:
    case GL_POLYGON_OFFSET_FILL:
    case GL_LINE_STIPPLE:
    case GL_POLYGON_STIPPLE:
    case GL_TEXTURE_GEN_S:
    case GL_TEXTURE_GEN_T:
        return true;
    default:
        return false;
    }
}

bool* flagOf(GLenum capability) {
    Attributes& a = gl.a;
    if (capability >= GL_LIGHT0 && capability < GL_LIGHT0 + lightCount)
        return &a.lights[capability - GL_LIGHT0].enabled;
    switch (capability) {
    case GL_LIGHTING:
        return &a.lighting;
    case GL_COLOR_MATERIAL:
        return &a.colorMaterial;
    case GL_NORMALIZE:
        return &a.normalize;
    case GL_DEPTH_TEST:
        return &a.depthTest;
    case GL_BLEND:
        return &a.blend;
    case GL_CULL_FACE:
        return &a.cullFace;
    case GL_SCISSOR_TEST:
        return &a.scissorTest;
    case GL_DITHER:
        return &a.dither;
    case GL_AUTO_NORMAL:
        return &a.autoNormal;
    case GL_TEXTURE_2D:
        return &a.texture.enabled;
    default:
        return nullptr;
    }
}

void setCapability(GLenum capability, bool on) {
    bool* flag = flagOf(capability);
    if (!flag) {
        if (on || !offByDefault(capability))
            refuseCall(hexEnum(on ? "glEnable" : "glDisable", capability));
        return;
    }
    // Lighting reads the enables (lighting, lights, normalising).
    lightWaiting();
    *flag = on;
    if (capability >= GL_LIGHT0 && capability < GL_LIGHT0 + lightCount)
        lightsChanged();
    if (capability == GL_COLOR_MATERIAL)
        applyColorMaterial();
    syncDevice();
}

float* materialParameter(Material& m, GLenum parameter) {
    switch (parameter) {
    case GL_AMBIENT:
        return m.ambient;
    case GL_DIFFUSE:
        return m.diffuse;
    case GL_SPECULAR:
        return m.specular;
    case GL_EMISSION:
        return m.emission;
    default:
        return nullptr;
    }
}

void material(GLenum face, GLenum parameter, const float* values) {
    lightWaiting();
    for (int index = 0; index < 2; ++index) {
        if ((index == 0 && face == GL_BACK) || (index == 1 && face == GL_FRONT))
            continue;
        Material& m = gl.a.material[index];
        if (parameter == GL_SHININESS) {
            m.shininess = values[0];
        } else if (parameter == GL_AMBIENT_AND_DIFFUSE) {
            std::memcpy(m.ambient, values, sizeof m.ambient);
            std::memcpy(m.diffuse, values, sizeof m.diffuse);
        } else if (float* target = materialParameter(m, parameter)) {
            std::memcpy(target, values, 4 * sizeof(float));
        } else {
            refuseCall(hexEnum("glMaterial", parameter));
            return;
        }
    }
}

void lightParameter(GLenum which, GLenum parameter, const float* values) {
    if (which < GL_LIGHT0 || which >= GL_LIGHT0 + lightCount) {
        setError(GL_INVALID_ENUM);
        return;
    }
    Light& light = gl.a.lights[which - GL_LIGHT0];
    lightsChanged();
    switch (parameter) {
    case GL_AMBIENT:
        std::memcpy(light.ambient, values, sizeof light.ambient);
        break;
    case GL_DIFFUSE:
        std::memcpy(light.diffuse, values, sizeof light.diffuse);
        break;
    case GL_SPECULAR:
        std::memcpy(light.specular, values, sizeof light.specular);
        break;
    case GL_POSITION:
        transform(modelView(), values, light.position);
        break;
    case GL_CONSTANT_ATTENUATION:
        light.constant = values[0];
        break;
    case GL_LINEAR_ATTENUATION:
        light.linear = values[0];
        break;
    case GL_QUADRATIC_ATTENUATION:
        light.quadratic = values[0];
        break;
    default:
        refuseCall(hexEnum("glLight", parameter));
        break;
    }
}

void lightModel(GLenum parameter, const float* values) {
    lightsChanged();
    switch (parameter) {
    case GL_LIGHT_MODEL_AMBIENT:
        std::memcpy(gl.a.modelAmbient, values, sizeof gl.a.modelAmbient);
        break;
    case GL_LIGHT_MODEL_TWO_SIDE:
        gl.a.twoSide = values[0] != 0;
        break;
    case GL_LIGHT_MODEL_LOCAL_VIEWER:
        gl.a.localViewer = values[0] != 0;
        break;
    default:
        refuseCall(hexEnum("glLightModel", parameter));
        break;
    }
}

Matrix fromDoubles(const GLdouble* m) {
    Matrix out;
    for (int k = 0; k < 16; ++k)
        out[size_t(k)] = float(m[k]);
    return out;
}

// A rotation as the driver builds it, so that matrices agree to the last bit: the angle turned
// to radians in double precision, exact entries for a turn about an axis, and the general
// formula in its order of operations.
Matrix rotation(float angle, float x, float y, float z) {
    const float s = std::sin(float(angle * M_PI / 180.0));
    const float c = std::cos(float(angle * M_PI / 180.0));
    Matrix m = identity;
    const auto at = [&m](int row, int column) -> float& { return m[size_t(column * 4 + row)]; };
    if (x == 0 && y == 0 && z != 0) {
        at(0, 0) = c, at(1, 1) = c;
        at(0, 1) = z < 0 ? s : -s;
        at(1, 0) = z < 0 ? -s : s;
        return m;
    }
    if (x == 0 && z == 0 && y != 0) {
        at(0, 0) = c, at(2, 2) = c;
        at(0, 2) = y < 0 ? -s : s;
        at(2, 0) = y < 0 ? s : -s;
        return m;
    }
    if (y == 0 && z == 0 && x != 0) {
        at(1, 1) = c, at(2, 2) = c;
        at(1, 2) = x < 0 ? s : -s;
        at(2, 1) = x < 0 ? -s : s;
        return m;
    }
    const float length = std::sqrt(x * x + y * y + z * z);
    if (length <= 1.0e-4f)
        return identity;
    x /= length, y /= length, z /= length;
    const float xx = x * x, yy = y * y, zz = z * z, xy = x * y, yz = y * z, zx = z * x;
    const float xs = x * s, ys = y * s, zs = z * s, t = 1 - c;
    at(0, 0) = t * xx + c, at(0, 1) = t * xy - zs, at(0, 2) = t * zx + ys;
    at(1, 0) = t * xy + zs, at(1, 1) = t * yy + c, at(1, 2) = t * yz - xs;
    at(2, 0) = t * zx - ys, at(2, 1) = t * yz + xs, at(2, 2) = t * zz + c;
    return m;
}

// Restores the groups of `saved` that `mask` names.
void restoreAttributes(const SavedAttributes& saved) {
    Attributes& a = gl.a;
    const Attributes& s = saved.values;
    const GLbitfield mask = saved.mask;
    lightsChanged();
    if (mask & GL_CURRENT_BIT) {
        std::memcpy(a.colour, s.colour, sizeof a.colour);
        std::memcpy(a.normal, s.normal, sizeof a.normal);
        std::memcpy(a.texCoord, s.texCoord, sizeof a.texCoord);
    }
    if (mask & GL_ENABLE_BIT) {
        a.lighting = s.lighting, a.colorMaterial = s.colorMaterial, a.normalize = s.normalize;
        a.depthTest = s.depthTest, a.blend = s.blend, a.cullFace = s.cullFace;
        a.scissorTest = s.scissorTest, a.dither = s.dither, a.autoNormal = s.autoNormal;
        for (int k = 0; k < lightCount; ++k)
            a.lights[k].enabled = s.lights[k].enabled;
        a.texture.enabled = s.texture.enabled;
    }
    if (mask & GL_TEXTURE_BIT)
        a.texture = s.texture;
    if (mask & GL_LIGHTING_BIT) {
        std::copy(std::begin(s.lights), std::end(s.lights), std::begin(a.lights));
        std::copy(std::begin(s.material), std::end(s.material), std::begin(a.material));
        std::memcpy(a.modelAmbient, s.modelAmbient, sizeof a.modelAmbient);
        a.twoSide = s.twoSide, a.localViewer = s.localViewer;
        a.lighting = s.lighting, a.colorMaterial = s.colorMaterial;
        a.colorMaterialFace = s.colorMaterialFace, a.colorMaterialMode = s.colorMaterialMode;
        a.shadeModel = s.shadeModel;
    }
    if (mask & GL_COLOR_BUFFER_BIT) {
        a.blend = s.blend, a.dither = s.dither;
        a.blendSource = s.blendSource, a.blendDestination = s.blendDestination;
        std::memcpy(a.clearColour, s.clearColour, sizeof a.clearColour);
        std::memcpy(a.colourMask, s.colourMask, sizeof a.colourMask);
    }
    if (mask & GL_DEPTH_BUFFER_BIT) {
        a.depthTest = s.depthTest, a.depthFunc = s.depthFunc, a.depthMask = s.depthMask;
        a.clearDepth = s.clearDepth;
    }
    if (mask & GL_POLYGON_BIT) {
        a.cullFace = s.cullFace, a.cullFaceMode = s.cullFaceMode, a.frontFace = s.frontFace;
        a.polygonModes[0] = s.polygonModes[0], a.polygonModes[1] = s.polygonModes[1];
    }
    if (mask & GL_LINE_BIT)
        a.lineWidth = s.lineWidth;
    if (mask & GL_SCISSOR_BIT) {
        a.scissorTest = s.scissorTest;
        std::memcpy(a.scissorBox, s.scissorBox, sizeof a.scissorBox);
    }
    if (mask & GL_VIEWPORT_BIT)
        std::memcpy(a.viewport, s.viewport, sizeof a.viewport);
    if (mask & GL_TRANSFORM_BIT) {
        a.matrixMode = s.matrixMode, a.normalize = s.normalize;
    }
    syncDevice();
}

} // namespace

bool compiledOnly(const std::function<void()>& call) {
    if (!recording())
        return false;
    record(call);
    return gl.listMode == GL_COMPILE;
}

bool insideBeginEnd() {
    return gl.inside;
}

void frontError(unsigned error) {
    setError(error);
}

DepthState depthState() {
    const Attributes& a = gl.a;
    return {a.depthTest,
            a.depthFunc,
            a.depthMask,
            a.scissorTest,
            {a.scissorBox[0], a.scissorBox[1], a.scissorBox[2], a.scissorBox[3]}};
}

ClipState clipState() {
    const Attributes& a = gl.a;
    return {{a.viewport[0], a.viewport[1], a.viewport[2], a.viewport[3]},
            a.cullFace,
            a.cullFaceMode,
            a.frontFace};
}

void frontInitialViewport(int width, int height) {
    gl.a.viewport[0] = gl.a.viewport[1] = 0;
    gl.a.viewport[2] = width, gl.a.viewport[3] = height;
    gl.a.scissorBox[0] = gl.a.scissorBox[1] = 0;
    gl.a.scissorBox[2] = width, gl.a.scissorBox[3] = height;
    syncDevice();
}

} // namespace portable_gl

using namespace portable_gl;

extern "C" {

// ---- immediate mode ----

void glBegin(GLenum mode) {
    PORTABLE_GL_RECORD(glBegin(mode));
    if (gl.inside || !knownPrimitive(mode)) {
        if (!knownPrimitive(mode))
            refuseCall(hexEnum("glBegin", mode));
        setError(GL_INVALID_OPERATION);
        return;
    }
    // Nothing waits to be lit outside glBegin/glEnd; made sure of before the vertices go.
    lightWaiting();
    gl.inside = true;
    gl.primitive = mode;
    gl.modelViewProjection = multiply(projection(), modelView());
    gl.vertices.clear();
}

void glEnd() {
    PORTABLE_GL_RECORD(glEnd());
    if (!gl.inside) {
        setError(GL_INVALID_OPERATION);
        return;
    }
    gl.inside = false;
    lightWaiting();
    unsigned esKind = 0;
    if (!rendering()) {
        // Selected or fed back instead of drawn, from the same transformed and lit vertices.
        // Each vertex keeps its own colour under flat shading, as the driver feeds it back:
        // flat shading happens when it rasterises.
        const bool polygons = gl.primitive != GL_LINES && gl.primitive != GL_LINE_STRIP &&
                              gl.primitive != GL_LINE_LOOP && gl.primitive != GL_POINTS;
        if (polygons && (gl.a.polygonModes[0] != GL_FILL || gl.a.polygonModes[1] != GL_FILL)) {
            // Nothing selects or feeds back outlined polygons; their edge tokens are not made.
            refuseCall("selection or feedback of polygons drawn as lines");
            return;
        }
        const GLenum shadeModel = gl.a.shadeModel;
        gl.a.shadeModel = GL_SMOOTH;
        assemble(gl.primitive, int(gl.vertices.size()), esKind);
        gl.a.shadeModel = shadeModel;
        selectOrFeedBack(esKind == GL_LINES, gl.assembled.data(), int(gl.assembled.size()),
                         clipState());
        return;
    }
    split(gl.primitive, int(gl.vertices.size()), esKind);
    const bool filled = gl.a.polygonModes[0] == GL_FILL && gl.a.polygonModes[1] == GL_FILL;
    if (esKind == GL_TRIANGLES && filled && gl.a.shadeModel == GL_SMOOTH && !keepingDepth()) {
        // Each vertex once, as it was lit, and the triangles as indices: ES then neither
        // receives nor processes a vertex once per triangle that shares it.
        textureForDraw();
        deviceDrawIndexed(esKind, gl.vertices.data(), int(gl.vertices.size()), gl.indices.data(),
                          int(gl.indices.size()));
        return;
    }
    expand(esKind);
    if (keepingDepth())
        depthDrawn(esKind == GL_LINES, gl.assembled.data(), int(gl.assembled.size()), clipState(),
                   depthState());
    textureForDraw();
    if (esKind == GL_LINES) {
        drawLines(gl.assembled);
        return;
    }
    if (gl.a.polygonModes[0] == GL_LINE || gl.a.polygonModes[1] == GL_LINE) {
        drawPolygonLines();
        return;
    }
    deviceDraw(esKind, gl.assembled.data(), int(gl.assembled.size()));
}

void glVertex2d(GLdouble x, GLdouble y) {
    PORTABLE_GL_RECORD(glVertex2d(x, y));
    emitVertex(float(x), float(y), 0, 1);
}
void glVertex3d(GLdouble x, GLdouble y, GLdouble z) {
    PORTABLE_GL_RECORD(glVertex3d(x, y, z));
    emitVertex(float(x), float(y), float(z), 1);
}
void glVertex3dv(const GLdouble* v) {
    if (recording()) {
        std::array<GLdouble, 3> copied3{};
        std::copy(v, v + 3, copied3.begin());
        record([=] { glVertex3dv(copied3.data()); });
        if (gl.listMode == GL_COMPILE)
            return;
    }
    emitVertex(float(v[0]), float(v[1]), float(v[2]), 1);
}
void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    PORTABLE_GL_RECORD(glVertex3f(x, y, z));
    emitVertex(x, y, z, 1);
}

void glNormal3d(GLdouble x, GLdouble y, GLdouble z) {
    PORTABLE_GL_RECORD(glNormal3d(x, y, z));
    gl.a.normal[0] = float(x), gl.a.normal[1] = float(y), gl.a.normal[2] = float(z);
}
void glNormal3dv(const GLdouble* v) {
    glNormal3d(v[0], v[1], v[2]);
}

void glNormal3f(GLfloat x, GLfloat y, GLfloat z) {
    PORTABLE_GL_RECORD(glNormal3f(x, y, z));
    gl.a.normal[0] = x, gl.a.normal[1] = y, gl.a.normal[2] = z;
}

void glColor3d(GLdouble r, GLdouble g, GLdouble b) {
    PORTABLE_GL_RECORD(glColor3d(r, g, b));
    setColour(float(r), float(g), float(b), 1);
}
void glColor3f(GLfloat r, GLfloat g, GLfloat b) {
    PORTABLE_GL_RECORD(glColor3f(r, g, b));
    setColour(r, g, b, 1);
}
void glColor4d(GLdouble r, GLdouble g, GLdouble b, GLdouble a) {
    PORTABLE_GL_RECORD(glColor4d(r, g, b, a));
    setColour(float(r), float(g), float(b), float(a));
}
void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    PORTABLE_GL_RECORD(glColor4f(r, g, b, a));
    setColour(r, g, b, a);
}
void glColor3ub(GLubyte r, GLubyte g, GLubyte b) {
    PORTABLE_GL_RECORD(glColor3ub(r, g, b));
    setColour(r / 255.0f, g / 255.0f, b / 255.0f, 1);
}

void glTexCoord2d(GLdouble s, GLdouble t) {
    PORTABLE_GL_RECORD(glTexCoord2d(s, t));
    gl.a.texCoord[0] = float(s), gl.a.texCoord[1] = float(t);
    gl.a.texCoord[2] = 0, gl.a.texCoord[3] = 1;
}

// GL defines a rectangle as a polygon; the driver draws it as a quad, which splits it along
// the same diagonal but gives feedback other triangles. Feedback follows the driver.
void glRectd(GLdouble x1, GLdouble y1, GLdouble x2, GLdouble y2) {

    glBegin(GL_QUADS);
    glVertex2d(x1, y1);
    glVertex2d(x2, y1);
    glVertex2d(x2, y2);
    glVertex2d(x1, y2);
    glEnd();
}

// ---- matrices ----

void glMatrixMode(GLenum mode) {
    PORTABLE_GL_RECORD(glMatrixMode(mode));
    if (mode != GL_MODELVIEW && mode != GL_PROJECTION && mode != GL_TEXTURE) {
        setError(GL_INVALID_ENUM);
        return;
    }
    gl.a.matrixMode = mode;
}

void glLoadIdentity() {
    PORTABLE_GL_RECORD(glLoadIdentity());
    currentStack().back() = identity;
    matrixChanged();
}
void glLoadMatrixd(const GLdouble* m) {
    if (recording()) {
        std::array<GLdouble, 16> copied16{};
        std::copy(m, m + 16, copied16.begin());
        record([=] { glLoadMatrixd(copied16.data()); });
        if (gl.listMode == GL_COMPILE)
            return;
    }
    currentStack().back() = fromDoubles(m);
    matrixChanged();
}
void glLoadMatrixf(const GLfloat* m) {
    if (recording()) {
        std::array<GLfloat, 16> copied16{};
        std::copy(m, m + 16, copied16.begin());
        record([=] { glLoadMatrixf(copied16.data()); });
        if (gl.listMode == GL_COMPILE)
            return;
    }
    std::copy(m, m + 16, currentStack().back().begin());
    matrixChanged();
}
void glMultMatrixd(const GLdouble* m) {
    if (recording()) {
        std::array<GLdouble, 16> copied16{};
        std::copy(m, m + 16, copied16.begin());
        record([=] { glMultMatrixd(copied16.data()); });
        if (gl.listMode == GL_COMPILE)
            return;
    }
    multiplyCurrent(fromDoubles(m));
}
void glMultMatrixf(const GLfloat* m) {
    if (recording()) {
        std::array<GLfloat, 16> copied16{};
        std::copy(m, m + 16, copied16.begin());
        record([=] { glMultMatrixf(copied16.data()); });
        if (gl.listMode == GL_COMPILE)
            return;
    }
    Matrix matrix;
    std::copy(m, m + 16, matrix.begin());
    multiplyCurrent(matrix);
}

void glPushMatrix() {
    PORTABLE_GL_RECORD(glPushMatrix());
    std::vector<Matrix>& stack = currentStack();
    if (int(stack.size()) >= stackDepth) {
        setError(GL_STACK_OVERFLOW);
        return;
    }
    stack.push_back(stack.back());
}
void glPopMatrix() {
    PORTABLE_GL_RECORD(glPopMatrix());
    std::vector<Matrix>& stack = currentStack();
    if (stack.size() <= 1) {
        setError(GL_STACK_UNDERFLOW);
        return;
    }
    stack.pop_back();
    matrixChanged();
}

void glTranslated(GLdouble x, GLdouble y, GLdouble z) {
    PORTABLE_GL_RECORD(glTranslated(x, y, z));
    Matrix m = identity;
    m[12] = float(x), m[13] = float(y), m[14] = float(z);
    multiplyCurrent(m);
}
void glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
    glTranslated(x, y, z);
}

void glScaled(GLdouble x, GLdouble y, GLdouble z) {
    PORTABLE_GL_RECORD(glScaled(x, y, z));
    Matrix m = identity;
    m[0] = float(x), m[5] = float(y), m[10] = float(z);
    multiplyCurrent(m);
}
void glScalef(GLfloat x, GLfloat y, GLfloat z) {
    glScaled(x, y, z);
}

void glRotated(GLdouble angle, GLdouble x, GLdouble y, GLdouble z) {
    PORTABLE_GL_RECORD(glRotated(angle, x, y, z));
    multiplyCurrent(rotation(float(angle), float(x), float(y), float(z)));
}
void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
    PORTABLE_GL_RECORD(glRotatef(angle, x, y, z));
    multiplyCurrent(rotation(angle, x, y, z));
}
// Ortho and frustum matrices computed in single precision from single-precision bounds, as the
// driver computes them.
void glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble near,
             GLdouble far) {
    PORTABLE_GL_RECORD(glOrtho(left, right, bottom, top, near, far));
    const float l = float(left), r = float(right), b = float(bottom), t = float(top);
    const float n = float(near), f = float(far);
    Matrix m = identity;
    m[0] = 2.0f / (r - l);
    m[5] = 2.0f / (t - b);
    m[10] = -2.0f / (f - n);
    m[12] = -(r + l) / (r - l);
    m[13] = -(t + b) / (t - b);
    m[14] = -(f + n) / (f - n);
    multiplyCurrent(m);
}
void glFrustum(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble near,
               GLdouble far) {
    PORTABLE_GL_RECORD(glFrustum(left, right, bottom, top, near, far));
    const float l = float(left), r = float(right), b = float(bottom), t = float(top);
    const float n = float(near), f = float(far);
    Matrix m{};
    m[0] = (2.0f * n) / (r - l);
    m[5] = (2.0f * n) / (t - b);
    m[8] = (r + l) / (r - l);
    m[9] = (t + b) / (t - b);
    m[10] = -(f + n) / (f - n);
    m[11] = -1;
    m[14] = -(2.0f * f * n) / (f - n);
    multiplyCurrent(m);
}

// ---- lighting state ----

void glLightfv(GLenum light, GLenum parameter, const GLfloat* values) {
    if (recording()) {
        std::array<GLfloat, 4> copied4{};
        std::copy(values, values + valueCount(parameter), copied4.begin());
        record([=] { glLightfv(light, parameter, copied4.data()); });
        if (gl.listMode == GL_COMPILE)
            return;
    }
    lightParameter(light, parameter, values);
}
// The scalar forms pass four values, so a vector parameter named by mistake reads no further.
void glLightf(GLenum light, GLenum parameter, GLfloat value) {
    PORTABLE_GL_RECORD(glLightf(light, parameter, value));
    const GLfloat values[4] = {value, 0, 0, 0};
    lightParameter(light, parameter, values);
}
void glLightModelf(GLenum parameter, GLfloat value) {
    PORTABLE_GL_RECORD(glLightModelf(parameter, value));
    const GLfloat values[4] = {value, 0, 0, 0};
    lightModel(parameter, values);
}
void glLightModelfv(GLenum parameter, const GLfloat* values) {
    if (recording()) {
        std::array<GLfloat, 4> copied4{};
        std::copy(values, values + valueCount(parameter), copied4.begin());
        record([=] { glLightModelfv(parameter, copied4.data()); });
        if (gl.listMode == GL_COMPILE)
            return;
    }
    lightModel(parameter, values);
}
void glMaterialf(GLenum face, GLenum parameter, GLfloat value) {
    PORTABLE_GL_RECORD(glMaterialf(face, parameter, value));
    const GLfloat values[4] = {value, 0, 0, 0};
    material(face, parameter, values);
}
void glMaterialfv(GLenum face, GLenum parameter, const GLfloat* values) {
    if (recording()) {
        std::array<GLfloat, 4> copied4{};
        std::copy(values, values + valueCount(parameter), copied4.begin());
        record([=] { glMaterialfv(face, parameter, copied4.data()); });
        if (gl.listMode == GL_COMPILE)
            return;
    }
    material(face, parameter, values);
}
void glColorMaterial(GLenum face, GLenum mode) {
    PORTABLE_GL_RECORD(glColorMaterial(face, mode));
    gl.a.colorMaterialFace = face;
    gl.a.colorMaterialMode = mode;
    applyColorMaterial();
}
void glShadeModel(GLenum mode) {
    PORTABLE_GL_RECORD(glShadeModel(mode));
    gl.a.shadeModel = mode;
}

// ---- per-fragment state and buffers ----

void glEnable(GLenum capability) {
    PORTABLE_GL_RECORD(glEnable(capability));
    setCapability(capability, true);
}
void glDisable(GLenum capability) {
    PORTABLE_GL_RECORD(glDisable(capability));
    setCapability(capability, false);
}
GLboolean glIsEnabled(GLenum capability) {
    const bool* flag = flagOf(capability);
    if (!flag && !offByDefault(capability))
        refuseCall(hexEnum("glIsEnabled", capability));
    return flag && *flag ? GL_TRUE : GL_FALSE;
}

void glDepthFunc(GLenum func) {
    PORTABLE_GL_RECORD(glDepthFunc(func));
    gl.a.depthFunc = func;
    deviceDepthFunc(func);
}
void glDepthMask(GLboolean flag) {
    PORTABLE_GL_RECORD(glDepthMask(flag));
    gl.a.depthMask = flag != GL_FALSE;
    deviceDepthMask(gl.a.depthMask);
}
void glBlendFunc(GLenum source, GLenum destination) {
    PORTABLE_GL_RECORD(glBlendFunc(source, destination));
    gl.a.blendSource = source, gl.a.blendDestination = destination;
    deviceBlendFunc(source, destination);
}
void glCullFace(GLenum face) {
    PORTABLE_GL_RECORD(glCullFace(face));
    gl.a.cullFaceMode = face;
    deviceCullFace(face);
}
void glFrontFace(GLenum mode) {
    PORTABLE_GL_RECORD(glFrontFace(mode));
    gl.a.frontFace = mode;
    deviceFrontFace(mode);
}
void glColorMask(GLboolean r, GLboolean g, GLboolean b, GLboolean a) {
    PORTABLE_GL_RECORD(glColorMask(r, g, b, a));
    gl.a.colourMask[0] = r, gl.a.colourMask[1] = g, gl.a.colourMask[2] = b;
    gl.a.colourMask[3] = a;
    deviceColorMask(r, g, b, a);
}
void glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a) {
    PORTABLE_GL_RECORD(glClearColor(r, g, b, a));
    gl.a.clearColour[0] = r, gl.a.clearColour[1] = g, gl.a.clearColour[2] = b;
    gl.a.clearColour[3] = a;
    deviceClearColor(r, g, b, a);
}
void glClearDepth(GLclampd depth) {
    PORTABLE_GL_RECORD(glClearDepth(depth));
    gl.a.clearDepth = float(depth);
    deviceClearDepth(gl.a.clearDepth);
}
void glClear(GLbitfield mask) {
    PORTABLE_GL_RECORD(glClear(mask));
    // Selection and feedback touch no buffer.
    if (!rendering())
        return;
    deviceClear(mask);
    if (mask & GL_DEPTH_BUFFER_BIT)
        depthCleared(depthState(), gl.a.clearDepth);
}
void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    PORTABLE_GL_RECORD(glViewport(x, y, width, height));
    gl.a.viewport[0] = x, gl.a.viewport[1] = y, gl.a.viewport[2] = width;
    gl.a.viewport[3] = height;
    deviceViewport(x, y, width, height);
}
void glScissor(GLint x, GLint y, GLsizei width, GLsizei height) {
    PORTABLE_GL_RECORD(glScissor(x, y, width, height));
    gl.a.scissorBox[0] = x, gl.a.scissorBox[1] = y, gl.a.scissorBox[2] = width;
    gl.a.scissorBox[3] = height;
    deviceScissor(x, y, width, height);
}
void glLineWidth(GLfloat width) {
    PORTABLE_GL_RECORD(glLineWidth(width));
    // ES keeps its 1-pixel lines; wider ones are drawn as quads (wide_lines.cpp).
    gl.a.lineWidth = width;
}
void glPolygonMode(GLenum face, GLenum mode) {
    PORTABLE_GL_RECORD(glPolygonMode(face, mode));
    // GL_POINT is not drawn by the code, and not provided.
    if (mode != GL_FILL && mode != GL_LINE) {
        refuseCall(hexEnum("glPolygonMode", mode));
        return;
    }
    if (face != GL_FRONT && face != GL_BACK && face != GL_FRONT_AND_BACK) {
        setError(GL_INVALID_ENUM);
        return;
    }
    if (face != GL_BACK)
        gl.a.polygonModes[0] = mode;
    if (face != GL_FRONT)
        gl.a.polygonModes[1] = mode;
}
void glFinish() {
    deviceFinish();
}

void glFlush() {
    deviceFlush();
}

// A pbuffer has one colour buffer, which is both what is drawn and what is read.
void glDrawBuffer(GLenum mode) {
    PORTABLE_GL_RECORD(glDrawBuffer(mode));
    if (mode != GL_BACK)
        refuseCall(hexEnum("glDrawBuffer", mode));
}
void glReadBuffer(GLenum mode) {
    PORTABLE_GL_RECORD(glReadBuffer(mode));
    if (mode != GL_BACK)
        refuseCall(hexEnum("glReadBuffer", mode));
}

void glPixelStorei(GLenum parameter, GLint value) {

    if (parameter == GL_PACK_ALIGNMENT)
        gl.client.packAlignment = value;
    else if (parameter == GL_UNPACK_ALIGNMENT)
        gl.client.unpackAlignment = value;
    else
        refuseCall(hexEnum("glPixelStorei", parameter));
}

void glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                  GLvoid* pixels) {

    if (format == GL_DEPTH_COMPONENT && type == GL_FLOAT) {
        // ES 2 cannot read depth: answered from the triangles kept since the depth clear.
        if (width > 0 && height > 0 &&
            !readDepth(x, y, width, height, static_cast<GLfloat*>(pixels)))
            refuseCall("glReadPixels(GL_DEPTH_COMPONENT) outside a small scissor box");
        return;
    }
    if ((format != GL_RGB && format != GL_RGBA) || type != GL_UNSIGNED_BYTE) {
        refuseCall(hexEnum("glReadPixels", format));
        return;
    }
    if (width <= 0 || height <= 0)
        return;
    // ES 2 reads RGBA bytes for sure; the caller's format and row alignment are made here.
    std::vector<unsigned char> rgba(size_t(width) * size_t(height) * 4);
    deviceReadRgba(x, y, width, height, rgba.data());
    const int channels = format == GL_RGB ? 3 : 4;
    const size_t alignment = size_t(std::max(1, gl.client.packAlignment));
    const size_t row = (size_t(width) * size_t(channels) + alignment - 1) / alignment * alignment;
    auto* out = static_cast<unsigned char*>(pixels);
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
            std::memcpy(out + size_t(j) * row + size_t(i) * size_t(channels),
                        &rgba[(size_t(j) * size_t(width) + size_t(i)) * 4], size_t(channels));
}

// ---- display lists ----

GLuint glGenLists(GLsizei range) {
    if (range <= 0)
        return 0;
    // The first of `range` consecutive names that no list holds.
    GLuint first = 1;
    for (const auto& list : gl.lists) {
        if (list.first >= first + GLuint(range))
            break;
        if (list.first >= first)
            first = list.first + 1;
    }
    for (GLuint name = first; name < first + GLuint(range); ++name)
        gl.lists[name];
    return first;
}

void glDeleteLists(GLuint list, GLsizei range) {
    for (GLsizei k = 0; k < range; ++k)
        gl.lists.erase(list + GLuint(k));
}

void glNewList(GLuint list, GLenum mode) {
    if (list == 0 || (mode != GL_COMPILE && mode != GL_COMPILE_AND_EXECUTE)) {
        setError(list == 0 ? GL_INVALID_VALUE : GL_INVALID_ENUM);
        return;
    }
    if (gl.compilingList != 0 || gl.inside) {
        setError(GL_INVALID_OPERATION);
        return;
    }
    gl.compilingList = list;
    gl.listMode = mode;
    gl.building.clear();
}

void glEndList() {
    if (gl.compilingList == 0 || gl.replayDepth > 0) {
        setError(GL_INVALID_OPERATION);
        return;
    }
    gl.lists[gl.compilingList] =
        std::make_shared<const std::vector<std::function<void()>>>(std::move(gl.building));
    gl.building.clear();
    gl.compilingList = 0;
}

void glCallList(GLuint list) {
    PORTABLE_GL_RECORD(glCallList(list));
    // GL's limit on lists calling lists, which also stops a list that calls itself.
    if (gl.replayDepth >= 64)
        return;
    const auto found = gl.lists.find(list);
    if (found == gl.lists.end() || !found->second)
        return;
    const auto calls = found->second;
    ++gl.replayDepth;
    for (const auto& call : *calls)
        call();
    --gl.replayDepth;
}

// ---- attribute stacks ----

void glPushAttrib(GLbitfield mask) {
    PORTABLE_GL_RECORD(glPushAttrib(mask));
    if (gl.attributeStack.size() >= 16) {
        setError(GL_STACK_OVERFLOW);
        return;
    }
    gl.attributeStack.push_back({mask, gl.a});
}
void glPopAttrib() {
    PORTABLE_GL_RECORD(glPopAttrib());
    if (gl.attributeStack.empty()) {
        setError(GL_STACK_UNDERFLOW);
        return;
    }
    const SavedAttributes saved = gl.attributeStack.back();
    gl.attributeStack.pop_back();
    restoreAttributes(saved);
}
void glPushClientAttrib(GLbitfield mask) {
    if (gl.clientStack.size() >= 16) {
        setError(GL_STACK_OVERFLOW);
        return;
    }
    gl.clientStack.push_back({mask, gl.client});
}
void glPopClientAttrib() {
    if (gl.clientStack.empty()) {
        setError(GL_STACK_UNDERFLOW);
        return;
    }
    const SavedClientState saved = gl.clientStack.back();
    gl.clientStack.pop_back();
    if (saved.mask & GL_CLIENT_PIXEL_STORE_BIT) {
        gl.client.packAlignment = saved.values.packAlignment;
        gl.client.unpackAlignment = saved.values.unpackAlignment;
    }
    if (saved.mask & GL_CLIENT_VERTEX_ARRAY_BIT) {
        gl.client.vertices = saved.values.vertices;
        gl.client.normals = saved.values.normals;
    }
}

// ---- vertex arrays ----

ClientArray* clientArray(GLenum array) {
    switch (array) {
    case GL_VERTEX_ARRAY:
        return &gl.client.vertices;
    case GL_NORMAL_ARRAY:
        return &gl.client.normals;
    default:
        return nullptr;
    }
}

void glEnableClientState(GLenum array) {
    if (ClientArray* found = clientArray(array))
        found->enabled = true;
    else
        refuseCall(hexEnum("glEnableClientState", array));
}
void glDisableClientState(GLenum array) {
    if (ClientArray* found = clientArray(array))
        found->enabled = false;
    else
        refuseCall(hexEnum("glDisableClientState", array));
}
void glVertexPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer) {
    if ((size < 2 || size > 4) || (type != GL_FLOAT && type != GL_DOUBLE)) {
        refuseCall(hexEnum("glVertexPointer", type));
        return;
    }
    gl.client.vertices = {gl.client.vertices.enabled, size, type, stride, pointer};
}
void glNormalPointer(GLenum type, GLsizei stride, const GLvoid* pointer) {
    if (type != GL_FLOAT && type != GL_DOUBLE) {
        refuseCall(hexEnum("glNormalPointer", type));
        return;
    }
    gl.client.normals = {gl.client.normals.enabled, 3, type, stride, pointer};
}

// As GL defines it: the elements given one by one between glBegin and glEnd. A list keeps the
// values the arrays held when it was compiled.
void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    const ClientArray& vertices = gl.client.vertices;
    const ClientArray& normals = gl.client.normals;
    if (!vertices.enabled || count <= 0)
        return;
    std::vector<float> values; // per element: the normal if any, then x, y, z, w
    const int stride = normals.enabled ? 7 : 4;
    values.reserve(size_t(count) * size_t(stride));
    for (GLint i = first; i < first + count; ++i) {
        if (normals.enabled)
            for (int k = 0; k < 3; ++k)
                values.push_back(normals.at(i, k));
        for (int k = 0; k < 4; ++k)
            values.push_back(k < vertices.size ? vertices.at(i, k) : (k == 3 ? 1.0f : 0.0f));
    }
    auto draw = [mode, stride, values = std::move(values)] {
        glBegin(mode);
        for (size_t at = 0; at < values.size(); at += size_t(stride)) {
            const float* v = &values[at];
            if (stride == 7) {
                glNormal3f(v[0], v[1], v[2]);
                v += 3;
            }
            emitVertex(v[0], v[1], v[2], v[3]);
        }
        glEnd();
    };
    if (recording()) {
        record(draw);
        if (gl.listMode == GL_COMPILE)
            return;
    }
    // The calls it makes are this one's own, never recorded on their own.
    ++gl.replayDepth;
    draw();
    --gl.replayDepth;
}

// ---- queries ----

void glGetIntegerv(GLenum name, GLint* values) {

    switch (name) {
    case GL_VIEWPORT:
        std::copy(gl.a.viewport, gl.a.viewport + 4, values);
        break;
    case GL_SCISSOR_BOX:
        std::copy(gl.a.scissorBox, gl.a.scissorBox + 4, values);
        break;
    case GL_MAX_VIEWPORT_DIMS:
        deviceMaxViewport(values);
        break;
    case GL_MAX_LIGHTS:
        values[0] = lightCount;
        break;
    case GL_PACK_ALIGNMENT:
        values[0] = gl.client.packAlignment;
        break;
    case GL_UNPACK_ALIGNMENT:
        values[0] = gl.client.unpackAlignment;
        break;
    case GL_COLOR_MATERIAL_FACE:
        values[0] = GLint(gl.a.colorMaterialFace);
        break;
    case GL_COLOR_MATERIAL_PARAMETER:
        values[0] = GLint(gl.a.colorMaterialMode);
        break;
    case GL_MATRIX_MODE:
        values[0] = GLint(gl.a.matrixMode);
        break;
    case GL_SHADE_MODEL:
        values[0] = GLint(gl.a.shadeModel);
        break;
    case GL_DEPTH_FUNC:
        values[0] = GLint(gl.a.depthFunc);
        break;
    case GL_MODELVIEW_STACK_DEPTH:
        values[0] = GLint(gl.stacks[0].size());
        break;
    case GL_PROJECTION_STACK_DEPTH:
        values[0] = GLint(gl.stacks[1].size());
        break;
    case GL_ATTRIB_STACK_DEPTH:
        values[0] = GLint(gl.attributeStack.size());
        break;
    case GL_TEXTURE_BINDING_2D:
        values[0] = GLint(gl.a.texture.bound);
        break;
    case GL_POLYGON_MODE:
        values[0] = GLint(gl.a.polygonModes[0]);
        values[1] = GLint(gl.a.polygonModes[1]);
        break;
    default:
        refuseCall(hexEnum("glGetIntegerv", name));
        break;
    }
}

void glGetFloatv(GLenum name, GLfloat* values) {

    switch (name) {
    case GL_MODELVIEW_MATRIX:
        std::copy(modelView().begin(), modelView().end(), values);
        break;
    case GL_PROJECTION_MATRIX:
        std::copy(projection().begin(), projection().end(), values);
        break;
    case GL_CURRENT_COLOR:
        std::copy(gl.a.colour, gl.a.colour + 4, values);
        break;
    case GL_CURRENT_NORMAL:
        std::copy(gl.a.normal, gl.a.normal + 3, values);
        break;
    case GL_LINE_WIDTH:
        values[0] = gl.a.lineWidth;
        break;
    case GL_COLOR_CLEAR_VALUE:
        std::copy(gl.a.clearColour, gl.a.clearColour + 4, values);
        break;
    default:
        refuseCall(hexEnum("glGetFloatv", name));
        break;
    }
}

void glGetDoublev(GLenum name, GLdouble* values) {

    GLfloat floats[16];
    int count = 0;
    switch (name) {
    case GL_MODELVIEW_MATRIX:
    case GL_PROJECTION_MATRIX:
        count = 16;
        break;
    case GL_CURRENT_COLOR:
    case GL_COLOR_CLEAR_VALUE:
        count = 4;
        break;
    case GL_CURRENT_NORMAL:
        count = 3;
        break;
    case GL_LINE_WIDTH:
        count = 1;
        break;
    default:
        refuseCall(hexEnum("glGetDoublev", name));
        return;
    }
    glGetFloatv(name, floats);
    std::copy(floats, floats + count, values);
}

GLenum glGetError() {
    const GLenum error = gl.error;
    gl.error = GL_NO_ERROR;
    return error;
}

const GLubyte* glGetString(GLenum name) {
    static std::string text;
    switch (name) {
    case GL_VENDOR:
        text = "Diroraziv portable_gl";
        break;
    case GL_RENDERER:
        text = std::string("portable_gl on ") + deviceVersion();
        break;
    case GL_VERSION:
        text = "1.1 portable_gl";
        break;
    case GL_EXTENSIONS:
        text = "";
        break; // none: callers fall back to what 1.1 has
    default:
        setError(GL_INVALID_ENUM);
        return nullptr;
    }
    return reinterpret_cast<const GLubyte*>(text.c_str());
}

} // extern "C"
