// What a program reads back: state (glGet*), the error flag, the strings, and pixels.
#include "portable_gl/front_state.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace portable_gl;
using namespace portable_gl::front;

extern "C" {

void glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                  GLvoid* pixels) {

    // A zero or negative width or height writes nothing. When readDepth cannot answer, the call is
    // refused and `pixels` is left untouched.
    if (format == GL_DEPTH_COMPONENT && type == GL_FLOAT) {
        // ES 2 cannot read depth: answered from the triangles kept since the depth clear.
        if (width > 0 && height > 0 &&
            !readDepth(x, y, width, height, static_cast<GLfloat*>(pixels)))
            refuseCall("glReadPixels(GL_DEPTH_COMPONENT) outside a small scissor box");
        return;
    }
    // Colour is read back only as unsigned bytes in RGB or RGBA. Any other request is refused
    // before anything is read.
    if ((format != GL_RGB && format != GL_RGBA) || type != GL_UNSIGNED_BYTE) {
        refuseCall(hexEnum("glReadPixels", format));
        return;
    }
    if (width <= 0 || height <= 0)
        return;
    // ES 2 reads RGBA bytes for sure; the caller's format and row alignment are made here.
    std::vector<unsigned char> rgba(size_t(width) * size_t(height) * 4);
    // The device's rows are tightly packed at 4 bytes a pixel, with no padding.
    deviceReadRgba(x, y, width, height, rgba.data());
    const int channels = format == GL_RGB ? 3 : 4;
    const size_t alignment = size_t(std::max(1, gl.client.packAlignment));
    // The row length is rounded up to the pack alignment. For example, 5 RGB pixels with alignment
    // 4 take 15 bytes, padded to 16, and the padding bytes are not written. The max with 1 keeps
    // an alignment of 0 from dividing by zero.
    const size_t row = (size_t(width) * size_t(channels) + alignment - 1) / alignment * alignment;
    auto* out = static_cast<unsigned char*>(pixels);
    // Rows keep the device's order. Each pixel's first `channels` bytes are copied, so RGB drops
    // alpha.
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
            std::memcpy(out + size_t(j) * row + size_t(i) * size_t(channels),
                        &rgba[(size_t(j) * size_t(width) + size_t(i)) * 4], size_t(channels));
}

// Names not listed are refused and `values` is left untouched. GL_VIEWPORT and GL_SCISSOR_BOX fill
// four entries and GL_POLYGON_MODE fills two (front, then back).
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
    // The stack sizes include the current matrix, so they never report less than 1.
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

// Matrices come back as 16 floats in column-major order, as they are stored.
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

// Each case in this switch must also be answered by glGetFloatv, which fills the 16-float buffer;
// only the first `count` values are widened into `values`.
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

// There is a single error flag: reading it also resets it to GL_NO_ERROR.
GLenum glGetError() {
    const GLenum error = gl.error;
    gl.error = GL_NO_ERROR;
    return error;
}

const GLubyte* glGetString(GLenum name) {
    // Every answer shares one static string, so a returned pointer stays valid only until the next
    // glGetString call overwrites it.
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
        // An empty extension list.
        text = "";
        break; // none: callers fall back to what 1.1 has
    default:
        // An unknown name sets GL_INVALID_ENUM and returns null rather than a string.
        setError(GL_INVALID_ENUM);
        return nullptr;
    }
    return reinterpret_cast<const GLubyte*>(text.c_str());
}

} // extern "C"
