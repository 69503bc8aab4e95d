#include "portable_gl/selection_feedback.h"

#include <GL/gl.h>

#include "portable_gl/display_lists.h"
#include "portable_gl/front.h"
#include "portable_gl/refusal.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace portable_gl {
namespace {

constexpr int nameStackDepth = 64; // as deep as the driver's

struct Selection {
    GLuint* buffer = nullptr;
    GLsizei size = 0;
    GLsizei written = 0; // values written, or that would have been: more than size is overflow
    GLint hits = 0;
    GLuint names[nameStackDepth] = {};
    int depth = 0;
    bool hit = false;
    float nearest = 1, farthest = 0;
};

struct Feedback {
    GLfloat* buffer = nullptr;
    GLsizei size = 0;
    GLenum type = GL_3D_COLOR;
    GLsizei written = 0;
};

struct Modes {
    GLenum mode = GL_RENDER;
    Selection select;
    Feedback feedback;
    std::vector<WindowVertex> clipped;
};

// Never destroyed: drawing may come from static destructors at exit.
Modes& modes = *new Modes;

void writeSelect(GLuint value) {
    Selection& s = modes.select;
    if (s.written < s.size)
        s.buffer[s.written] = value;
    ++s.written;
}

// Depth 0..1 as a 32-bit unsigned, 0 to 2^32 - 1, scaled in single precision as the driver
// scales it: depths closer than its step (256 near the far end) come out equal, and picking
// breaks such ties by drawing order, so a finer scale would pick other names.
GLuint scaledDepth(float z) {
    const float scaled = 4294967295.0f * std::clamp(z, 0.0f, 1.0f);
    return scaled >= 4294967295.0f ? 0xFFFFFFFFu : GLuint(scaled);
}

// The record of the hits since the name stack last changed: name count, nearest and farthest
// depth, the names from the bottom of the stack.
void writeHitRecord() {
    Selection& s = modes.select;
    writeSelect(GLuint(s.depth));
    writeSelect(scaledDepth(s.nearest));
    writeSelect(scaledDepth(s.farthest));
    for (int k = 0; k < s.depth; ++k)
        writeSelect(s.names[k]);
    ++s.hits;
    s.hit = false;
    s.nearest = 1, s.farthest = 0;
}

// A name-stack change closes the record of the hits before it.
void closeRecordIfHit() {
    if (modes.select.hit)
        writeHitRecord();
}

void hitAt(float z) {
    Selection& s = modes.select;
    s.hit = true;
    s.nearest = std::min(s.nearest, z);
    s.farthest = std::max(s.farthest, z);
}

void writeFeedback(float value) {
    Feedback& f = modes.feedback;
    if (f.written < f.size)
        f.buffer[f.written] = value;
    ++f.written;
}

void feedVertex(const WindowVertex& v) {
    writeFeedback(v.x);
    writeFeedback(v.y);
    if (modes.feedback.type != GL_2D)
        writeFeedback(v.z);
    if (modes.feedback.type == GL_3D_COLOR)
        for (float c : v.colour)
            writeFeedback(c);
}

bool knownFeedbackType(GLenum type) {
    return type == GL_2D || type == GL_3D || type == GL_3D_COLOR;
}

} // namespace

bool rendering() {
    return modes.mode == GL_RENDER;
}

void selectOrFeedBack(bool lines, const DeviceVertex* vertices, int count, const ClipState& state) {
    std::vector<WindowVertex>& clipped = modes.clipped;
    clipped.clear();
    if (lines)
        clipLines(vertices, count, state, clipped);
    else
        clipTriangles(vertices, count, state, clipped);
    if (modes.mode == GL_SELECT) {
        for (const WindowVertex& v : clipped)
            hitAt(v.z);
        return;
    }
    if (!lines) {
        for (size_t k = 0; k + 2 < clipped.size(); k += 3) {
            writeFeedback(float(GL_POLYGON_TOKEN));
            writeFeedback(3);
            for (size_t c = 0; c < 3; ++c)
                feedVertex(clipped[k + c]);
        }
        return;
    }
    // Without line stipple (the layer has none) no line is marked as a reset, as the driver
    // marks none.
    for (size_t k = 0; k + 1 < clipped.size(); k += 2) {
        writeFeedback(float(GL_LINE_TOKEN));
        feedVertex(clipped[k]);
        feedVertex(clipped[k + 1]);
    }
}

} // namespace portable_gl

using namespace portable_gl;

extern "C" {

GLint glRenderMode(GLenum mode) {
    if (insideBeginEnd()) {
        frontError(GL_INVALID_OPERATION);
        return 0;
    }
    if (mode != GL_RENDER && mode != GL_SELECT && mode != GL_FEEDBACK) {
        frontError(GL_INVALID_ENUM);
        return 0;
    }
    GLint result = 0;
    if (modes.mode == GL_SELECT) {
        Selection& s = modes.select;
        closeRecordIfHit();
        result = s.written > s.size ? -1 : s.hits;
        s.written = 0, s.hits = 0, s.depth = 0;
        s.hit = false, s.nearest = 1, s.farthest = 0;
    } else if (modes.mode == GL_FEEDBACK) {
        Feedback& f = modes.feedback;
        result = f.written > f.size ? -1 : f.written;
        f.written = 0;
    }
    // Entering a mode without its buffer is an error, and the mode is entered all the same.
    if ((mode == GL_SELECT && modes.select.buffer == nullptr) ||
        (mode == GL_FEEDBACK && modes.feedback.buffer == nullptr))
        frontError(GL_INVALID_OPERATION);
    modes.mode = mode;
    return result;
}

void glSelectBuffer(GLsizei size, GLuint* buffer) {
    if (modes.mode == GL_SELECT || insideBeginEnd()) {
        frontError(GL_INVALID_OPERATION);
        return;
    }
    if (size < 0) {
        frontError(GL_INVALID_VALUE);
        return;
    }
    modes.select.buffer = buffer;
    modes.select.size = size;
    modes.select.written = 0, modes.select.hits = 0;
}

void glFeedbackBuffer(GLsizei size, GLenum type, GLfloat* buffer) {
    if (modes.mode == GL_FEEDBACK || insideBeginEnd()) {
        frontError(GL_INVALID_OPERATION);
        return;
    }
    if (size < 0) {
        frontError(GL_INVALID_VALUE);
        return;
    }
    if (!knownFeedbackType(type)) {
        // GL_3D_COLOR_TEXTURE and GL_4D_COLOR_TEXTURE: nothing draws with textures here yet.
        refuse("glFeedbackBuffer(with texture coordinates)");
        return;
    }
    modes.feedback.buffer = buffer;
    modes.feedback.size = size;
    modes.feedback.type = type;
    modes.feedback.written = 0;
}

// The name calls are compiled into display lists, as GL does; outside selection they do
// nothing.
void glInitNames() {
    if (listTakes([] { glInitNames(); }) || modes.mode != GL_SELECT)
        return;
    closeRecordIfHit();
    modes.select.depth = 0;
}

void glLoadName(GLuint name) {
    if (listTakes([name] { glLoadName(name); }) || modes.mode != GL_SELECT)
        return;
    Selection& s = modes.select;
    if (s.depth == 0) {
        frontError(GL_INVALID_OPERATION);
        return;
    }
    closeRecordIfHit();
    s.names[s.depth - 1] = name;
}

void glPushName(GLuint name) {
    if (listTakes([name] { glPushName(name); }) || modes.mode != GL_SELECT)
        return;
    Selection& s = modes.select;
    closeRecordIfHit();
    if (s.depth >= nameStackDepth) {
        frontError(GL_STACK_OVERFLOW);
        return;
    }
    s.names[s.depth++] = name;
}

void glPopName() {
    if (listTakes([] { glPopName(); }) || modes.mode != GL_SELECT)
        return;
    Selection& s = modes.select;
    closeRecordIfHit();
    if (s.depth == 0) {
        frontError(GL_STACK_UNDERFLOW);
        return;
    }
    --s.depth;
}

} // extern "C"
