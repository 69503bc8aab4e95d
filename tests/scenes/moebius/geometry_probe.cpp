// Feedback capture of positions and normals: a normal shows as the colour it is lit with.
#include "geometry_probe.h"

#include <GL/gl.h>
#include <cmath>

#include "support/gl_context.h"

namespace probe {
namespace {

// Three lights, red along +x, green along +y, blue along +z (or the opposite axes): with no
// ambient or specular light a unit normal n is lit (max(0, n.x), max(0, n.y), max(0, n.z)).
std::vector<gltest::CapturedPrimitive> run(const std::function<void()>& draw, double extent,
                                           double sign) {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glEnable(GL_LIGHTING);
    glEnable(GL_NORMALIZE);
    glDisable(GL_CULL_FACE);
    glShadeModel(GL_SMOOTH);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    const GLfloat none[4] = {0, 0, 0, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
    for (int i = 0; i < 8; ++i)
        glDisable(GLenum(GL_LIGHT0 + i));
    // The lights are placed under the identity model-view that the capture draws with.
    glPushMatrix();
    glLoadIdentity();
    for (int axis = 0; axis < 3; ++axis) {
        const GLenum light = GLenum(GL_LIGHT0 + axis);
        GLfloat direction[4] = {0, 0, 0, 0};
        direction[axis] = GLfloat(sign);
        GLfloat colour[4] = {0, 0, 0, 1};
        colour[axis] = 1;
        glLightfv(light, GL_POSITION, direction);
        glLightfv(light, GL_DIFFUSE, colour);
        glLightfv(light, GL_AMBIENT, none);
        glLightfv(light, GL_SPECULAR, none);
        glEnable(light);
    }
    glPopMatrix();
    // Diffuse follows the current colour, and the drawing's own diffuse settings are ignored
    // while it does.
    glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glColor4f(1, 1, 1, 1);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, none);
    auto captured = gltest::captureGeometry(draw, extent);
    glPopAttrib();
    return captured;
}
} // namespace

std::vector<Primitive> capture(const std::function<void()>& draw, double extent) {
    const auto plus = run(draw, extent, 1.0);
    const auto minus = run(draw, extent, -1.0);
    std::vector<Primitive> out;
    for (size_t p = 0; p < plus.size() && p < minus.size(); ++p) {
        Primitive primitive;
        for (size_t k = 0; k < plus[p].vertices.size() && k < minus[p].colours.size(); ++k)
            primitive.push_back(
                {plus[p].vertices[k], normalised(plus[p].colours[k] - minus[p].colours[k])});
        out.push_back(primitive);
    }
    return out;
}

std::vector<Vertex> allVertices(const std::vector<Primitive>& primitives) {
    std::vector<Vertex> out;
    for (const auto& p : primitives)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

double distance(const Vec3& a, const Vec3& b) {
    return length(a - b);
}

} // namespace probe
