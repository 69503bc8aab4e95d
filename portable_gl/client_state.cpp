// The client's state: the vertex and normal arrays and glDrawArrays, the pixel storage modes,
// and the client attribute stack that saves them.
#include "portable_gl/front_state.h"
#include "portable_gl/lighting.h"

#include <utility>
#include <vector>

namespace portable_gl::front {
namespace {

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

} // namespace
} // namespace portable_gl::front

using namespace portable_gl;
using namespace portable_gl::front;

extern "C" {

// ---- vertex arrays ----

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
    if (recording() && listTakes(draw))
        return;
    // The calls it makes are this one's own, never recorded on their own.
    ++gl.replayDepth;
    draw();
    --gl.replayDepth;
}

// ---- pixel storage ----

void glPixelStorei(GLenum parameter, GLint value) {

    if (parameter == GL_PACK_ALIGNMENT)
        gl.client.packAlignment = value;
    else if (parameter == GL_UNPACK_ALIGNMENT)
        gl.client.unpackAlignment = value;
    else
        refuseCall(hexEnum("glPixelStorei", parameter));
}

// ---- the client attribute stack ----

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

} // extern "C"
