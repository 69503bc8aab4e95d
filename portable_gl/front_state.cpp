// The front end's context and what the rest of the layer asks of it.
#include "portable_gl/front_state.h"

#include "portable_gl/front.h"
#include "portable_gl/refusal.h"

#include <cstdio>

namespace portable_gl {
namespace front {

// The reference binds to a heap object that is never freed, so it stays valid during static
// destruction.
Context& gl = *new Context;

void setError(GLenum error) {
    if (gl.error == GL_NO_ERROR)
        gl.error = error;
}

void refuseCall(const std::string& call) {
    refuse(call.c_str());
}

// Formats the call with the enum in hexadecimal, padded to at least four digits: glEnable with
// 0x0B50 gives "glEnable(0x0B50)"; longer text is cut to 63 characters.
std::string hexEnum(const char* call, GLenum value) {
    char text[64];
    std::snprintf(text, sizeof text, "%s(0x%04X)", call, unsigned(value));
    return text;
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

} // namespace front

using namespace front;

// Returns a reference into the live attributes, so changes land in what glPushAttrib saves.
TextureUnit& textureUnit() {
    return gl.a.texture;
}

bool insideBeginEnd() {
    return gl.inside;
}

void frontError(unsigned error) {
    setError(error);
}

} // namespace portable_gl
