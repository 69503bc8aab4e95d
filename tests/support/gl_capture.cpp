// GL test helpers.
#include "support/gl_context.h"

#include <GL/glu.h>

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
    std::vector<GLfloat> buffer(1 << 23);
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

    auto vertexAt = [&](GLint i) {
        // Window x = (ndc + 1) * size / 2; depth in 0..1 maps back from the reversed z range.
        return Vec3{(buffer[size_t(i)] * scale - 1.0) * extent,
                    (buffer[size_t(i) + 1] * scale - 1.0) * extent,
                    (buffer[size_t(i) + 2] * 2.0 - 1.0) * extent};
    };
    auto colourAt = [&](GLint i) {
        return Vec3{buffer[size_t(i) + 3], buffer[size_t(i) + 4], buffer[size_t(i) + 5]};
    };
    std::vector<CapturedPrimitive> primitives;
    GLint i = 0;
    while (i < used) {
        const GLenum token = GLenum(buffer[size_t(i++)]);
        CapturedPrimitive primitive{token, {}, {}};
        int count = 0;
        switch (token) {
        case GL_POLYGON_TOKEN:
            count = int(buffer[size_t(i++)]);
            break;
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN:
            count = 2;
            break;
        case GL_POINT_TOKEN:
            count = 1;
            break;
        case GL_BITMAP_TOKEN:
        case GL_DRAW_PIXEL_TOKEN:
        case GL_COPY_PIXEL_TOKEN:
            i += 7;
            continue;
        case GL_PASS_THROUGH_TOKEN:
            i += 1;
            continue;
        default:
            return primitives;
        }
        // Each vertex: x, y, z, then red, green, blue, alpha.
        for (int k = 0; k < count; ++k, i += 7) {
            primitive.vertices.push_back(vertexAt(i));
            primitive.colours.push_back(colourAt(i));
        }
        primitives.push_back(primitive);
    }
    return primitives;
}

std::vector<Vec3> allVertices(const std::vector<CapturedPrimitive>& primitives) {
    std::vector<Vec3> out;
    for (const auto& p : primitives)
        out.insert(out.end(), p.vertices.begin(), p.vertices.end());
    return out;
}

} // namespace gltest
