#include "portable_gl/shader_sources.h"

namespace portable_gl {
namespace {

// Both programs pass on the clip position and the two colours; the textured one also its
// texture coordinates.
const char* vertexSource = R"(
attribute vec4 position;
attribute vec4 frontColour;
attribute vec4 backColour;
#ifdef TEXTURED
attribute vec2 textureCoordinate;
#endif
varying vec4 front;
varying vec4 back;
#ifdef TEXTURED
varying vec2 st;
#endif
void main() {
    gl_Position = position;
    front = frontColour;
    back = backColour;
#ifdef TEXTURED
    st = textureCoordinate;
#endif
}
)";

// Two-sided lighting picks a colour by the facing the rasteriser finds, as GL 1.1 does. The
// untextured program keeps nothing else, so that plain drawing stays as simple as it can be:
// with the sampling code in it, Mesa rounded plain colours differently from its own
// fixed-function path (0.9 came out 229 instead of 230).
const char* fragmentSource = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec4 front;
varying vec4 back;
#ifdef TEXTURED
varying vec2 st;
uniform sampler2D image; // read texel by texel: nearest, clamped to the edge
uniform vec2 imageSize;
uniform vec2 repeats;    // 1 where the axis repeats, 0 where GL_CLAMP holds it
uniform bool linear;

// A texel by its integer indices: wrapped where the axis repeats, GL_CLAMP's black border
// outside the image where it does not.
vec3 texel(vec2 at) {
    vec2 wrapped = mix(at, mod(at, imageSize), repeats);
    if (any(lessThan(wrapped, vec2(0.0))) || any(greaterThanEqual(wrapped, imageSize)))
        return vec3(0.0);
    return texture2D(image, (wrapped + 0.5) / imageSize).rgb;
}

// From a towards b, exactly a where the two are equal (mix need not be).
vec3 lerp(vec3 a, vec3 b, float t) {
    return a + (b - a) * t;
}

// GL 1.1's sampling of one level: the coordinate clamped to [0, 1] under GL_CLAMP, then the
// texel under it, or the four around it weighted by distance.
vec3 sampled() {
    vec2 u = mix(clamp(st, 0.0, 1.0), st, repeats) * imageSize;
    if (!linear)
        return texel(mix(min(floor(u), imageSize - 1.0), floor(u), repeats));
    u -= 0.5;
    vec2 i = floor(u);
    vec2 f = u - i;
    vec3 low = lerp(texel(i), texel(i + vec2(1.0, 0.0)), f.x);
    vec3 high = lerp(texel(i + vec2(0.0, 1.0)), texel(i + vec2(1.0, 1.0)), f.x);
    return lerp(low, high, f.y);
}

// GL_MODULATE with an RGB image: the colour times the texel, alpha as it was.
void main() {
    vec4 colour = gl_FrontFacing ? front : back;
    gl_FragColor = vec4(colour.rgb * sampled(), colour.a);
}
#else
void main() {
    gl_FragColor = gl_FrontFacing ? front : back;
}
#endif
)";

} // namespace

ShaderSources shaderSources(bool textured) {
    const std::string defines = textured ? "#define TEXTURED\n" : "";
    return {defines + vertexSource, defines + fragmentSource};
}

} // namespace portable_gl
