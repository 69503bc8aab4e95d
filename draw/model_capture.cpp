// The model capture through GL feedback: a wide pass to find the drawing, a fitted pass to
// record it.
#include "draw/model_capture.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>

#include "draw/feedback_walker.h"

namespace {

const double wideHalfSize = 10000.0;
const size_t firstBufferFloats = size_t(1) << 22;
const size_t mostBufferFloats = size_t(1) << 27;

// Where feedback positions come back and how to read them in model coordinates.
struct Box {
    Vec3 centre;
    double half = 1.0; // the cube from centre - half to centre + half in every coordinate
    int viewport = 1;
    // Seen in a mirror (x reversed), so that faces a drawing culls as turned away in one pass
    // face the viewer in the other.
    bool mirrored = false;
};

struct Pass {
    std::vector<DrawnTriangle> triangles;
    int linesAndPoints = 0;
    bool overflowed = false;
    bool malformed = false; // the feedback did not read as GL writes it
};

ModelColour colourOf(const GLfloat* rgba[3]) {
    unsigned char channel[4];
    for (int c = 0; c < 4; ++c) {
        const double mean = (rgba[0][c] + rgba[1][c] + rgba[2][c]) / 3.0;
        channel[c] = (unsigned char)(std::lround(std::clamp(mean, 0.0, 1.0) * 255.0));
    }
    return {channel[0], channel[1], channel[2], channel[3]};
}

// Lit colours come out as the material's emission plus its ambient colour: the whole ambient
// light, and every light source made positional and attenuated to nothing. A scene that sets
// a light's colours or position while it draws cannot undo the attenuation, which none sets;
// only a light it turned directional would still shine.
void neutraliseLights() {
    const GLfloat white[4] = {1, 1, 1, 1};
    const GLfloat black[4] = {0, 0, 0, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, white);
    GLint lights = 8;
    glGetIntegerv(GL_MAX_LIGHTS, &lights);
    for (GLint i = 0; i < lights; ++i) {
        const GLenum light = GLenum(GL_LIGHT0 + i);
        glLightfv(light, GL_AMBIENT, black);
        glLightfv(light, GL_DIFFUSE, black);
        glLightfv(light, GL_SPECULAR, black);
        const GLfloat atOrigin[4] = {0, 0, 0, 1};
        glLightfv(light, GL_POSITION, atOrigin);
        glLightf(light, GL_CONSTANT_ATTENUATION, 1e30f);
        glLightf(light, GL_LINEAR_ATTENUATION, 0.0f);
        glLightf(light, GL_QUADRATIC_ATTENUATION, 0.0f);
    }
}

// Runs the drawing once in feedback mode; the buffer grows if the drawing overflows it.
std::vector<GLfloat> feedback(const std::function<void()>& draw, const Box& box, bool& full) {
    std::vector<GLfloat> buffer;
    GLint used = -1;
    for (size_t floats = firstBufferFloats; used < 0 && floats <= mostBufferFloats; floats *= 2) {
        buffer.assign(floats, 0.0f);
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        neutraliseLights();
        glViewport(0, 0, box.viewport, box.viewport);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        // The viewer looks down -z: near and far are distances in front of it.
        const Vec3& c = box.centre;
        const double left = box.mirrored ? c.x + box.half : c.x - box.half;
        glOrtho(left, 2 * c.x - left, c.y - box.half, c.y + box.half, -(c.z + box.half),
                -(c.z - box.half));
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glFeedbackBuffer(GLsizei(floats), GL_3D_COLOR, buffer.data());
        glRenderMode(GL_FEEDBACK);
        draw();
        used = glRenderMode(GL_RENDER);
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glPopAttrib();
    }
    full = used < 0;
    buffer.resize(used < 0 ? 0 : size_t(used));
    return buffer;
}

Pass record(const std::function<void()>& draw, const Box& box) {
    Pass pass;
    const std::vector<GLfloat> buffer = feedback(draw, box, pass.overflowed);
    const double toModel = 2.0 * box.half / box.viewport;
    auto position = [&](const GLfloat* vertex) {
        // Window x = (ndc + 1) * size / 2; depth runs from the near face (0) to the far one.
        const Vec3& c = box.centre;
        const double x = vertex[0] * toModel;
        return Vec3{box.mirrored ? c.x + box.half - x : c.x - box.half + x,
                    c.y - box.half + vertex[1] * toModel,
                    c.z + box.half - 2.0 * box.half * vertex[2]};
    };
    // Each vertex: x, y, z, then red, green, blue, alpha.
    pass.malformed = !walkFeedback(
        buffer.data(), buffer.size(), GL_3D_COLOR, [&](const FeedbackPrimitive& primitive) {
            if (primitive.token == GL_LINE_TOKEN || primitive.token == GL_LINE_RESET_TOKEN ||
                primitive.token == GL_POINT_TOKEN)
                ++pass.linesAndPoints;
            if (primitive.token != GL_POLYGON_TOKEN)
                return;
            // Clipped polygons are convex, so a fan from the first corner covers them.
            for (size_t k = 1; k + 1 < primitive.vertexCount; ++k) {
                const GLfloat* at[3] = {primitive.vertex(0), primitive.vertex(k),
                                        primitive.vertex(k + 1)};
                DrawnTriangle triangle;
                const GLfloat* rgba[3];
                for (int c = 0; c < 3; ++c) {
                    triangle.corners[c] = position(at[c]);
                    rgba[c] = at[c] + 3;
                }
                triangle.colour = colourOf(rgba);
                pass.triangles.push_back(triangle);
            }
        });
    return pass;
}

// Why a pass holds less than the whole drawing, or "".
std::string unrecorded(const Pass& pass) {
    if (pass.overflowed)
        return "the drawing is too large to record";
    return pass.malformed ? "the drawing's feedback could not be read" : "";
}

bool boundsOf(const std::vector<DrawnTriangle>& triangles, Vec3& low, Vec3& high) {
    if (triangles.empty())
        return false;
    low = high = triangles[0].corners[0];
    for (const DrawnTriangle& t : triangles)
        for (const Vec3& p : t.corners) {
            low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
        }
    return true;
}

} // namespace

ModelCapture captureModel(const std::function<void()>& draw) {
    ModelCapture capture;
    GLint largest[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, largest);
    Box wide;
    wide.half = wideHalfSize;
    // Feedback positions are snapped to a fraction of a pixel: a large viewport makes that
    // fraction smaller than the rounding of single floats.
    wide.viewport = std::max(1, std::min({8192, int(largest[0]), int(largest[1])}));

    const Pass first = record(draw, wide);
    capture.error = unrecorded(first);
    if (!capture.error.empty())
        return capture;
    Vec3 low, high;
    if (!boundsOf(first.triangles, low, high)) {
        capture.linesAndPoints = first.linesAndPoints;
        return capture;
    }
    const double reach = std::max({-low.x, -low.y, -low.z, high.x, high.y, high.z});
    if (reach > 0.999 * wideHalfSize) {
        capture.error = "the drawing reaches beyond the recorded space";
        return capture;
    }

    // The wide pass places points within a few single-float steps of the wide box; the margin
    // covers them.
    Box fitted = wide;
    fitted.centre = 0.5 * (low + high);
    const Vec3 size = high - low;
    const double half = 0.5 * std::max({size.x, size.y, size.z});
    fitted.half = 1.01 * half + 4e-7 * wideHalfSize;
    Pass second = record(draw, fitted);
    if (second.overflowed || second.triangles.size() != first.triangles.size()) {
        capture.error = "the drawing changed while it was recorded";
        return capture;
    }
    capture.error = unrecorded(second);
    if (!capture.error.empty())
        return capture;
    // Where nothing is culled the mirrored pass repeats every triangle, and the mesh leaves
    // the repeats out; where faces are culled it brings those turned away the first time.
    Box mirror = fitted;
    mirror.mirrored = true;
    const Pass mirrored = record(draw, mirror);
    capture.error = unrecorded(mirrored);
    if (!capture.error.empty())
        return capture;
    second.triangles.insert(second.triangles.end(), mirrored.triangles.begin(),
                            mirrored.triangles.end());
    capture.linesAndPoints = second.linesAndPoints;
    // Single floats carry the positions; a scene's own transforms add a few steps of
    // rounding. Points much closer than any tessellation draws them are the same point.
    const double tolerance = 1e-5 * std::max(fitted.half, 1e-3);
    capture.mesh = buildModelMesh(second.triangles, tolerance);
    orientConsistently(capture.mesh);
    return capture;
}
