// Reading what GL's feedback mode hands back: a buffer of tokens, each followed by its values.
#pragma once

#include <GL/gl.h>
#include <cstddef>
#include <functional>

// One entry of a feedback buffer: a primitive with its vertices, or a pass-through marker.
struct FeedbackPrimitive {
    // GL_POLYGON_TOKEN, GL_LINE_TOKEN, GL_LINE_RESET_TOKEN, GL_POINT_TOKEN, GL_BITMAP_TOKEN,
    // GL_DRAW_PIXEL_TOKEN, GL_COPY_PIXEL_TOKEN or GL_PASS_THROUGH_TOKEN.
    GLenum token = 0;
    // A polygon's corners, a line's two ends, the one vertex of a point, bitmap or pixel
    // rectangle; none for a pass-through marker.
    size_t vertexCount = 0;
    size_t floatsPerVertex = 0;
    const GLfloat* values = nullptr; // the vertices, one after the other, inside the buffer
    GLfloat passThrough = 0;         // the value a pass-through marker carries
    const GLfloat* vertex(size_t k) const { return values + k * floatsPerVertex; }
};

// The floats of one vertex in feedback of `type` (GL_2D, GL_3D, GL_3D_COLOR,
// GL_3D_COLOR_TEXTURE, GL_4D_COLOR_TEXTURE) in RGBA mode; 0 for any other type.
size_t feedbackVertexFloats(GLenum type);

// Hands each entry of the first `used` floats of a feedback buffer of `type` to `take`, in
// order. Returns true when the whole buffer was read. An unknown token, a polygon count that
// is not a whole number, or an entry that runs past `used` makes it stop there and return
// false, every whole entry before it handed on; so does a type it does not know.
bool walkFeedback(const GLfloat* buffer, size_t used, GLenum type,
                  const std::function<void(const FeedbackPrimitive&)>& take);
