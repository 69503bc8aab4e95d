// The state drawing is done under that is not lighting's: the enables, the per-fragment state,
// the viewport and scissor box, clears, line width and polygon mode, and the attribute stack
// that saves and restores them all. The device is handed what ES 2 keeps with the same meaning.
#include "portable_gl/front.h"
#include "portable_gl/front_state.h"
#include "portable_gl/lighting.h"
#include "portable_gl/selection_feedback.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace portable_gl {
namespace front {
namespace {

// The state ES 2 keeps with the same meaning as GL 1.1, handed to the device.
void syncDevice() {
    // Sends the device only the state ES 2 shares with GL 1.1; lighting, colour material,
    // normalising, auto-normal, texturing, line width and polygon mode stay in gl.a for the front
    // end. Every value is sent again on each call, so after a restore or an enable the device
    // matches gl.a whatever changed.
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
    // Used so that glDisable and glIsEnabled accept these quietly, while glEnable of any of them
    // is still refused.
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

// Maps a capability to its flag in gl.a, or null when the layer keeps no flag for it. Lights take
// a range: GL_LIGHT0 + k gives lights[k].enabled for k below lightCount.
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
        // Example: glDisable(GL_FOG) returns here without a word, glEnable(GL_FOG) is refused, and
        // glDisable of a capability missing from both lists is refused too.
        if (on || !offByDefault(capability))
            refuseCall(hexEnum(on ? "glEnable" : "glDisable", capability));
        return;
    }
    // Lighting reads the enables (lighting, lights, normalising).
    lightWaiting();
    *flag = on;
    // Only a light's own enable marks the lights changed here; GL_LIGHTING and GL_NORMALIZE go
    // through lightWaiting alone.
    if (capability >= GL_LIGHT0 && capability < GL_LIGHT0 + lightCount)
        lightsChanged();
    // Called after the flag is stored, so the colour-material step runs with the new setting.
    if (capability == GL_COLOR_MATERIAL)
        applyColorMaterial();
    // Resent even for flags the device never sees, since it costs only the few calls in
    // syncDevice.
    syncDevice();
}

// Restores the groups of `saved` that `mask` names.
void restoreAttributes(const SavedAttributes& saved) {
    // Groups overlap (blend is in both GL_ENABLE_BIT and GL_COLOR_BUFFER_BIT), but every group
    // copies from the same snapshot, so the order of the blocks below does not change the result.
    Attributes& a = gl.a;
    const Attributes& s = saved.values;
    const GLbitfield mask = saved.mask;
    // Called before any group is copied and whatever the mask, so lighting is marked stale even
    // when no lighting state comes back.
    lightsChanged();
    if (mask & GL_CURRENT_BIT) {
        std::memcpy(a.colour, s.colour, sizeof a.colour);
        std::memcpy(a.normal, s.normal, sizeof a.normal);
        std::memcpy(a.texCoord, s.texCoord, sizeof a.texCoord);
    }
    // Only the on/off flags: a light's other parameters and the texture's settings come back only
    // under their own bits.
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
    // Whole lights, so their enables come back here too, not only under GL_ENABLE_BIT.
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
    // Matrices are not saved by any group here; only the mode and normalising come back.
    if (mask & GL_TRANSFORM_BIT) {
        a.matrixMode = s.matrixMode, a.normalize = s.normalize;
    }
    // One device update after all groups, rather than one per group.
    syncDevice();
}

} // namespace
} // namespace front

using namespace front;

// Example: a 640 by 480 surface gives viewport and scissor box {0, 0, 640, 480}.
void frontInitialViewport(int width, int height) {
    gl.a.viewport[0] = gl.a.viewport[1] = 0;
    gl.a.viewport[2] = width, gl.a.viewport[3] = height;
    gl.a.scissorBox[0] = gl.a.scissorBox[1] = 0;
    gl.a.scissorBox[2] = width, gl.a.scissorBox[3] = height;
    syncDevice();
}

} // namespace portable_gl

using namespace portable_gl;
using namespace portable_gl::front;

extern "C" {

void glEnable(GLenum capability) {
    PORTABLE_GL_RECORD(glEnable(capability));
    setCapability(capability, true);
}
void glDisable(GLenum capability) {
    PORTABLE_GL_RECORD(glDisable(capability));
    setCapability(capability, false);
}
// A capability the layer keeps no flag for reads as GL_FALSE; it is refused first unless it is off
// by default.
GLboolean glIsEnabled(GLenum capability) {
    const bool* flag = flagOf(capability);
    if (!flag && !offByDefault(capability))
        refuseCall(hexEnum("glIsEnabled", capability));
    return flag && *flag ? GL_TRUE : GL_FALSE;
}

void glDepthFunc(GLenum func) {
    PORTABLE_GL_RECORD(glDepthFunc(func));
    // Each setter stores the value in gl.a before handing it to the device, so syncDevice and a
    // pop later send the same value again.
    gl.a.depthFunc = func;
    deviceDepthFunc(func);
}
void glDepthMask(GLboolean flag) {
    PORTABLE_GL_RECORD(glDepthMask(flag));
    // Any nonzero GLboolean is stored as true.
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
    // Kept as a float, the precision the device call and depthCleared are given.
    gl.a.clearDepth = float(depth);
    deviceClearDepth(gl.a.clearDepth);
}
void glClear(GLbitfield mask) {
    PORTABLE_GL_RECORD(glClear(mask));
    // Selection and feedback touch no buffer.
    if (!rendering())
        return;
    deviceClear(mask);
    // Only when the depth buffer was cleared is depthCleared told, with the stored clear depth.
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
    // polygonModes[0] is the front mode and [1] the back; GL_FRONT_AND_BACK sets both.
    if (face != GL_BACK)
        gl.a.polygonModes[0] = mode;
    if (face != GL_FRONT)
        gl.a.polygonModes[1] = mode;
}
void glFinish() {
    // Passed straight to the device, without the recording the state calls do.
    deviceFinish();
}

void glFlush() {
    deviceFlush();
}

// A pbuffer has one colour buffer, which is both what is drawn and what is read.
void glDrawBuffer(GLenum mode) {
    PORTABLE_GL_RECORD(glDrawBuffer(mode));
    // Any buffer other than GL_BACK, GL_FRONT included, is refused; GL_BACK needs nothing done.
    if (mode != GL_BACK)
        refuseCall(hexEnum("glDrawBuffer", mode));
}
void glReadBuffer(GLenum mode) {
    PORTABLE_GL_RECORD(glReadBuffer(mode));
    if (mode != GL_BACK)
        refuseCall(hexEnum("glReadBuffer", mode));
}

// ---- the attribute stack ----

void glPushAttrib(GLbitfield mask) {
    PORTABLE_GL_RECORD(glPushAttrib(mask));
    // At most 16 entries: the 17th push sets GL_STACK_OVERFLOW and leaves the stack as it was.
    if (gl.attributeStack.size() >= 16) {
        setError(GL_STACK_OVERFLOW);
        return;
    }
    // The whole of gl.a is saved with the mask; the mask picks what comes back only at the pop.
    gl.attributeStack.push_back({mask, gl.a});
}
void glPopAttrib() {
    PORTABLE_GL_RECORD(glPopAttrib());
    if (gl.attributeStack.empty()) {
        setError(GL_STACK_UNDERFLOW);
        return;
    }
    // Copied out before pop_back, which would otherwise leave a reference to a destroyed entry.
    const SavedAttributes saved = gl.attributeStack.back();
    gl.attributeStack.pop_back();
    restoreAttributes(saved);
}

} // extern "C"
