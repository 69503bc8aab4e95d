// Walking a feedback buffer token by token, never reading past the part GL filled.
#include "draw/feedback_walker.h"

#include <cmath>

size_t feedbackVertexFloats(GLenum type) {
    // Position, then an RGBA colour, then a texture coordinate of four.
    switch (type) {
    case GL_2D:
        return 2;
    case GL_3D:
        return 3;
    case GL_3D_COLOR:
        return 3 + 4;
    case GL_3D_COLOR_TEXTURE:
        return 3 + 4 + 4;
    case GL_4D_COLOR_TEXTURE:
        return 4 + 4 + 4;
    default:
        return 0;
    }
}

namespace {

// The value as a whole number from 0 to `most`, or false.
bool wholeNumber(GLfloat value, double most, size_t& out) {
    if (!(value >= 0 && value <= most) || value != std::floor(value))
        return false;
    out = size_t(value);
    return true;
}

} // namespace

bool walkFeedback(const GLfloat* buffer, size_t used, GLenum type,
                  const std::function<void(const FeedbackPrimitive&)>& take) {
    const size_t perVertex = feedbackVertexFloats(type);
    if (perVertex == 0)
        return false;
    size_t i = 0;
    while (i < used) {
        size_t code = 0;
        if (!wholeNumber(buffer[i++], GL_LINE_RESET_TOKEN, code))
            return false;
        FeedbackPrimitive entry;
        entry.token = GLenum(code);
        entry.floatsPerVertex = perVertex;
        switch (entry.token) {
        case GL_POLYGON_TOKEN:
            // The count first; its corners must fit in what follows it.
            if (i == used)
                return false;
            ++i;
            if (!wholeNumber(buffer[i - 1], double(used - i) / double(perVertex),
                             entry.vertexCount))
                return false;
            break;
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN:
            entry.vertexCount = 2;
            break;
        case GL_POINT_TOKEN:
        case GL_BITMAP_TOKEN:
        case GL_DRAW_PIXEL_TOKEN:
        case GL_COPY_PIXEL_TOKEN:
            entry.vertexCount = 1;
            break;
        case GL_PASS_THROUGH_TOKEN:
            if (i == used)
                return false;
            entry.passThrough = buffer[i++];
            break;
        default:
            return false;
        }
        const size_t floats = entry.vertexCount * perVertex;
        if (floats > used - i)
            return false;
        entry.values = buffer + i;
        take(entry);
        i += floats;
    }
    return true;
}
