// GL test helpers.
#include "support/gl_context.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include "draw/feedback_walker.h"

namespace gltest {

void resetState() {
    glViewport(0, 0, windowWidth, windowHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glColor4d(1, 1, 1, 1);
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

std::array<int, 3> readPixel(int x, int y) {
    unsigned char rgb[3] = {0, 0, 0};
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return {rgb[0], rgb[1], rgb[2]};
}

std::array<double, 16> readMatrix(GLenum which) {
    std::array<double, 16> m{};
    glGetDoublev(which, m.data());
    return m;
}

int readInteger(GLenum which) {
    GLint value = 0;
    glGetIntegerv(which, &value);
    return value;
}

bool isEnabled(GLenum capability) {
    return glIsEnabled(capability) == GL_TRUE;
}

std::vector<CapturedPrimitive> captureGeometry(const std::function<void()>& draw, double extent) {
    // Feedback reports window coordinates; under an orthographic projection of the cube the
    // way back to model coordinates is a scale and a shift. A large viewport keeps the
    // rasteriser's sub-pixel snapping small in model units.
    const int viewportSize = 8192;
    const double scale = 2.0 / viewportSize;
    // One buffer for every capture: zeroing 32 MB anew each time was most of a layout test's
    // run, and GL writes every float it reports.
    static std::vector<GLfloat> buffer(1 << 23);
    GLint savedViewport[4];
    glGetIntegerv(GL_VIEWPORT, savedViewport);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-extent, extent, -extent, extent, extent, -extent);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glViewport(0, 0, viewportSize, viewportSize);
    glFeedbackBuffer(GLsizei(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint used = glRenderMode(GL_RENDER);
    glViewport(savedViewport[0], savedViewport[1], savedViewport[2], savedViewport[3]);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();

    if (used < 0) {
        ADD_FAILURE() << "the drawing overflowed the feedback buffer of " << buffer.size()
                      << " floats";
        return {};
    }
    auto vertexAt = [&](const GLfloat* v) {
        // Window x = (ndc + 1) * size / 2; depth in 0..1 maps back from the reversed z range.
        return Vec3{(v[0] * scale - 1.0) * extent, (v[1] * scale - 1.0) * extent,
                    (v[2] * 2.0 - 1.0) * extent};
    };
    std::vector<CapturedPrimitive> primitives;
    // Each vertex: x, y, z, then red, green, blue, alpha.
    const bool whole = walkFeedback(buffer.data(), size_t(used), GL_3D_COLOR,
                                    [&](const FeedbackPrimitive& primitive) {
                                        switch (primitive.token) {
                                        case GL_POLYGON_TOKEN:
                                        case GL_LINE_TOKEN:
                                        case GL_LINE_RESET_TOKEN:
                                        case GL_POINT_TOKEN:
                                            break;
                                        default:
                                            return;
                                        }
                                        CapturedPrimitive captured{primitive.token, {}, {}};
                                        for (size_t k = 0; k < primitive.vertexCount; ++k) {
                                            const GLfloat* v = primitive.vertex(k);
                                            captured.vertices.push_back(vertexAt(v));
                                            captured.colours.push_back(Vec3{v[3], v[4], v[5]});
                                        }
                                        primitives.push_back(captured);
                                    });
    if (!whole)
        ADD_FAILURE() << "the feedback buffer did not read as GL writes it";
    return primitives;
}

std::vector<Vec3> allVertices(const std::vector<CapturedPrimitive>& primitives) {
    std::vector<Vec3> out;
    for (const auto& p : primitives)
        out.insert(out.end(), p.vertices.begin(), p.vertices.end());
    return out;
}

} // namespace gltest
