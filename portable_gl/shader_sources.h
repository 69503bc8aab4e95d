// The GLSL (ES 2, WebGL 1) of the device's two drawing programs. Both draw what the front end
// already transformed and lit; the textured one also samples a texture as GL 1.1 does. They are
// written once, with the textured program's parts under TEXTURED, which only its sources define.
#pragma once

#include <string>

namespace portable_gl {

struct ShaderSources {
    std::string vertex, fragment;
};

// The textured program's sources, or the untextured one's. Both take the attributes position,
// frontColour, backColour and textureCoordinate (read by the textured one only).
ShaderSources shaderSources(bool textured);

} // namespace portable_gl
