// The texture calls by their GL names. The images live on the device; sampling is done by the
// device's shader with GL 1.1's rules, so GL_REPEAT works on images of any size (ES 2 and WebGL
// repeat only powers of two) and GL_CLAMP blends with its black border (ES 2 has none).
#include <GL/gl.h>

#include "portable_gl/device.h"
#include "portable_gl/display_lists.h"
#include "portable_gl/refusal.h"
#include "portable_gl/textures.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace portable_gl {
namespace {

struct Texture {
    unsigned device = 0;
    int width = 0, height = 0;
    GLenum minFilter = GL_NEAREST_MIPMAP_LINEAR, magFilter = GL_LINEAR;
    GLenum wrapS = GL_REPEAT, wrapT = GL_REPEAT;
};

// Every texture by name, the default one (0) included.
std::map<GLuint, Texture>& textures() {
    // Never destroyed: scenes delete their textures from static destructors at exit.
    static auto* all = new std::map<GLuint, Texture>;
    return *all;
}

Texture& bound() {
    return textures()[textureUnit().bound];
}

void refuseEnum(const char* call, GLenum value) {
    char text[64];
    std::snprintf(text, sizeof text, "%s(0x%04X)", call, unsigned(value));
    refuse(text);
}

// Rows of RGB bytes as the caller lays them out (each row padded to the unpack alignment)
// into tight rows.
std::shared_ptr<std::vector<unsigned char>> unpack(int width, int height, const GLvoid* pixels) {
    auto tight = std::make_shared<std::vector<unsigned char>>(size_t(width) * size_t(height) * 3);
    if (!pixels)
        return tight; // GL leaves the image undefined; zeros will do
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    const size_t row = size_t(width) * 3;
    const size_t step = (row + size_t(alignment) - 1) / size_t(alignment) * size_t(alignment);
    const auto* in = static_cast<const unsigned char*>(pixels);
    for (int j = 0; j < height; ++j)
        std::memcpy(tight->data() + size_t(j) * row, in + size_t(j) * step, row);
    return tight;
}

void upload(int width, int height, const std::vector<unsigned char>& rgb) {
    Texture& texture = bound();
    if (texture.device == 0)
        texture.device = deviceCreateTexture();
    texture.width = width, texture.height = height;
    deviceTextureImage(texture.device, width, height, rgb.data());
}

bool wrapMode(GLint value) {
    return value == GL_REPEAT || value == GL_CLAMP;
}

bool filterMode(GLint value) {
    switch (value) {
    case GL_NEAREST:
    case GL_LINEAR:
    case GL_NEAREST_MIPMAP_NEAREST:
    case GL_LINEAR_MIPMAP_NEAREST:
    case GL_NEAREST_MIPMAP_LINEAR:
    case GL_LINEAR_MIPMAP_LINEAR:
        return true;
    default:
        return false;
    }
}

} // namespace

void textureForDraw() {
    const TextureUnit& unit = textureUnit();
    if (!unit.enabled) {
        deviceUseTexture(nullptr);
        return;
    }
    const Texture& texture = bound();
    // Without mipmaps only these minifying filters leave the texture complete; an incomplete
    // texture is as if texturing were off.
    const bool complete = texture.width > 0 && texture.height > 0 &&
                          (texture.minFilter == GL_NEAREST || texture.minFilter == GL_LINEAR);
    if (!complete) {
        deviceUseTexture(nullptr);
        return;
    }
    if (texture.minFilter != texture.magFilter) {
        // GL would choose per fragment by the footprint, which ES 2 cannot tell the shader.
        refuse("a texture whose minifying and magnifying filters differ");
    }
    const DeviceSampling sampling = {texture.device,
                                     texture.width,
                                     texture.height,
                                     texture.wrapS == GL_REPEAT,
                                     texture.wrapT == GL_REPEAT,
                                     texture.magFilter == GL_LINEAR};
    deviceUseTexture(&sampling);
}

} // namespace portable_gl

using namespace portable_gl;

extern "C" {

void glGenTextures(GLsizei count, GLuint* names) {
    GLuint candidate = 1;
    for (GLsizei k = 0; k < count; ++k) {
        while (textures().count(candidate))
            ++candidate;
        textures()[candidate];
        names[k] = candidate;
    }
}

void glDeleteTextures(GLsizei count, const GLuint* names) {
    for (GLsizei k = 0; k < count; ++k) {
        const GLuint name = names[k];
        if (name == 0)
            continue; // the default texture stays
        const auto found = textures().find(name);
        if (found == textures().end())
            continue;
        deviceDeleteTexture(found->second.device);
        textures().erase(found);
        // A deleted texture that is bound leaves the default one bound.
        if (textureUnit().bound == name)
            textureUnit().bound = 0;
    }
}

void glBindTexture(GLenum target, GLuint name) {
    if (listTakes([=] { glBindTexture(target, name); }))
        return;
    if (target != GL_TEXTURE_2D) {
        refuseEnum("glBindTexture", target);
        return;
    }
    textures()[name]; // a name first bound is a new texture
    textureUnit().bound = name;
}

void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                  GLint border, GLenum format, GLenum type, const GLvoid* pixels) {
    if (target != GL_TEXTURE_2D || level != 0 || border != 0 || format != GL_RGB ||
        type != GL_UNSIGNED_BYTE || (internalFormat != 3 && internalFormat != GL_RGB)) {
        refuse("glTexImage2D other than one level of RGB bytes");
        return;
    }
    if (width <= 0 || height <= 0)
        return;
    // Unpacked now, as GL does, whether it is drawn now or from a list.
    const auto rgb = unpack(width, height, pixels);
    if (listTakes([=] { upload(width, height, *rgb); }))
        return;
    upload(width, height, *rgb);
}

void glTexParameteri(GLenum target, GLenum parameter, GLint value) {
    if (listTakes([=] { glTexParameteri(target, parameter, value); }))
        return;
    Texture& texture = bound();
    const bool wrap = parameter == GL_TEXTURE_WRAP_S || parameter == GL_TEXTURE_WRAP_T;
    const bool filter = parameter == GL_TEXTURE_MIN_FILTER || parameter == GL_TEXTURE_MAG_FILTER;
    if (target != GL_TEXTURE_2D || !(wrap || filter) || (wrap && !wrapMode(value)) ||
        (filter && !filterMode(value)) ||
        (parameter == GL_TEXTURE_MAG_FILTER && value != GL_NEAREST && value != GL_LINEAR)) {
        refuseEnum("glTexParameteri", GLenum(wrap || filter ? value : parameter));
        return;
    }
    switch (parameter) {
    case GL_TEXTURE_WRAP_S:
        texture.wrapS = GLenum(value);
        break;
    case GL_TEXTURE_WRAP_T:
        texture.wrapT = GLenum(value);
        break;
    case GL_TEXTURE_MIN_FILTER:
        texture.minFilter = GLenum(value);
        break;
    default:
        texture.magFilter = GLenum(value);
        break;
    }
}

void glTexEnvi(GLenum target, GLenum parameter, GLint value) {
    if (listTakes([=] { glTexEnvi(target, parameter, value); }))
        return;
    if (target != GL_TEXTURE_ENV || parameter != GL_TEXTURE_ENV_MODE || value != GL_MODULATE) {
        refuseEnum("glTexEnvi", GLenum(value));
        return;
    }
    textureUnit().envMode = GLenum(value);
}

} // extern "C"
