// Feedback capture of positions and normals: a normal shows as the colour it is lit with.
#include "geometry_probe.h"

#include <GL/gl.h>
#include <cmath>

namespace probe {
namespace {

const int viewportSize = 8192;
const double scale = 2.0 / viewportSize;

struct Raw {
    std::vector<std::vector<Vec3>> positions;
    std::vector<std::vector<Vec3>> colours;
};

// Three lights, red along +x, green along +y, blue along +z (or the opposite axes): with no
// ambient or specular light a unit normal n is lit (max(0, n.x), max(0, n.y), max(0, n.z)).
Raw run(const std::function<void()>& draw, double extent, double sign) {
    std::vector<GLfloat> buffer(1 << 23);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    GLint savedViewport[4];
    glGetIntegerv(GL_VIEWPORT, savedViewport);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-extent, extent, -extent, extent, extent, -extent);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // Feedback positions come back snapped to a fraction of a pixel; a large viewport makes
    // that fraction small in model units.
    glViewport(0, 0, viewportSize, viewportSize);

    glEnable(GL_LIGHTING);
    glEnable(GL_NORMALIZE);
    glDisable(GL_CULL_FACE);
    glShadeModel(GL_SMOOTH);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    const GLfloat none[4] = {0, 0, 0, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
    for (int i = 0; i < 8; ++i)
        glDisable(GLenum(GL_LIGHT0 + i));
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
    // Diffuse follows the current colour, and the drawing's own diffuse settings are ignored
    // while it does.
    glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glColor4f(1, 1, 1, 1);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, none);

    glFeedbackBuffer(GLsizei(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint used = glRenderMode(GL_RENDER);

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glViewport(savedViewport[0], savedViewport[1], savedViewport[2], savedViewport[3]);
    glPopAttrib();

    Raw raw;
    GLint i = 0;
    auto at = [&](GLint k) { return double(buffer[size_t(k)]); };
    while (i < used) {
        const GLenum token = GLenum(buffer[size_t(i++)]);
        int count = 0;
        if (token == GL_POLYGON_TOKEN)
            count = int(at(i++));
        else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN)
            count = 2;
        else if (token == GL_POINT_TOKEN)
            count = 1;
        else if (token == GL_PASS_THROUGH_TOKEN) {
            i += 1;
            continue;
        } else
            break;
        std::vector<Vec3> positions, colours;
        for (int k = 0; k < count; ++k, i += 7) {
            // Window x = (ndc + 1) * size / 2; depth maps back from the reversed range.
            positions.push_back({(at(i) * scale - 1.0) * extent, (at(i + 1) * scale - 1.0) * extent,
                                 (at(i + 2) * 2.0 - 1.0) * extent});
            colours.push_back({at(i + 3), at(i + 4), at(i + 5)});
        }
        raw.positions.push_back(positions);
        raw.colours.push_back(colours);
    }
    return raw;
}
} // namespace

std::vector<Primitive> capture(const std::function<void()>& draw, double extent) {
    const Raw plus = run(draw, extent, 1.0);
    const Raw minus = run(draw, extent, -1.0);
    std::vector<Primitive> out;
    for (size_t p = 0; p < plus.positions.size() && p < minus.positions.size(); ++p) {
        Primitive primitive;
        for (size_t k = 0; k < plus.positions[p].size() && k < minus.colours[p].size(); ++k)
            primitive.push_back(
                {plus.positions[p][k], normalised(plus.colours[p][k] - minus.colours[p][k])});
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
    const Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

Vec3 normalised(const Vec3& v) {
    const double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return l > 0 ? (1.0 / l) * v : v;
}

} // namespace probe
