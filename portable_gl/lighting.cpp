// Lighting: the light, material and light-model calls, and each vertex transformed and lit on
// the CPU with OpenGL 1.1's formula, computed as the driver's vertex program computes it (plain
// single-precision products and sums), so that colours and positions agree with it.
#include "portable_gl/lighting.h"

#include "portable_gl/front_state.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace portable_gl::front {
namespace {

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

} // namespace

void lightsChanged() {
    lightWaiting();
    prepared.valid = false;
}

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

namespace {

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

} // namespace
} // namespace portable_gl::front

using namespace portable_gl;
using namespace portable_gl::front;

extern "C" {

void glLightfv(GLenum light, GLenum parameter, const GLfloat* values) {
    if (recording()) {
        std::array<GLfloat, 4> copied4{};
        std::copy(values, values + valueCount(parameter), copied4.begin());
        if (listTakes([=] { glLightfv(light, parameter, copied4.data()); }))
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
        if (listTakes([=] { glLightModelfv(parameter, copied4.data()); }))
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
        if (listTakes([=] { glMaterialfv(face, parameter, copied4.data()); }))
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

} // extern "C"
