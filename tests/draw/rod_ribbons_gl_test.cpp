// Rods drawn as bands facing the eye against the same rods drawn as tubes: the same pixels on
// screen but for the tube's polygon edges, the depth of the tube's near side, and GL state
// left as found.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "draw/tessellation.h"
#include "support/gl_context.h"

namespace {

struct RodView {
    const char* name;
    Vec3 p, q;
    double radius;
    double angle; // degrees about `axis`, after moving the rod 5 away from the eye
    Vec3 axis;
    double scale; // of the model coordinates
};

const RodView rodViews[] = {
    {"across the view", {-1, 0, 0}, {1, 0, 0}, 0.1, 0, {0, 0, 1}, 1},
    {"slanting away", {-1, -0.5, 0.5}, {1, 0.5, -1}, 0.1, 0, {0, 0, 1}, 1},
    {"turned", {-1, 0, 0}, {1, 0.3, 0.2}, 0.08, 70, {1, 1, 0}, 1},
    {"off to the side, steep", {0.8, -1, 0}, {1.2, 1, 1.5}, 0.1, -30, {0, 1, 0}, 1},
    {"in scaled coordinates", {-2, 0, 0}, {2, 1, 0}, 0.2, 25, {0, 0, 1}, 0.5},
};

void placeView(const RodView& view) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45, double(gltest::windowWidth) / gltest::windowHeight, 1, 20);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(0, 0, -5);
    glRotated(view.angle, view.axis.x, view.axis.y, view.axis.z);
    glScaled(view.scale, view.scale, view.scale);
}

struct Drawn {
    std::vector<unsigned char> black; // 1 where the rod covers the pixel
    std::vector<float> depth;
};

Drawn readBack() {
    const size_t n = size_t(gltest::windowWidth) * gltest::windowHeight;
    std::vector<unsigned char> rgb(3 * n);
    Drawn out;
    out.depth.resize(n);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, gltest::windowWidth, gltest::windowHeight, GL_RGB, GL_UNSIGNED_BYTE,
                 rgb.data());
    glReadPixels(0, 0, gltest::windowWidth, gltest::windowHeight, GL_DEPTH_COMPONENT, GL_FLOAT,
                 out.depth.data());
    out.black.resize(n);
    for (size_t i = 0; i < n; ++i)
        out.black[i] = rgb[3 * i] == 0 && rgb[3 * i + 1] == 0 && rgb[3 * i + 2] == 0;
    return out;
}

// On white, lit as the polyhedra's outlines are: black ambient and diffuse, no highlight.
Drawn drawAsTube(const RodView& view) {
    gltest::resetState();
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const GLfloat black[4] = {0, 0, 0, 1};
    for (GLenum part : {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_EMISSION})
        glMaterialfv(GL_FRONT_AND_BACK, part, black);
    placeView(view);
    RodBatch tube(10);
    tube.add(view.p, view.q, view.radius);
    tube.draw();
    return readBack();
}

Drawn drawAsRibbon(const RodView& view) {
    gltest::resetState();
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_CULL_FACE);
    glColor3d(0.2, 0.4, 0.6);
    placeView(view);
    RodRibbons ribbon;
    ribbon.add(view.p, view.q, view.radius);
    ribbon.draw(0, 0, 0);
    // Left as found: lighting and culling on, the colour and the matrix unchanged.
    EXPECT_TRUE(gltest::isEnabled(GL_LIGHTING)) << view.name;
    EXPECT_TRUE(gltest::isEnabled(GL_CULL_FACE)) << view.name;
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[1], 0.4f) << view.name;
    const std::array<double, 16> before = gltest::readMatrix(GL_MODELVIEW_MATRIX);
    placeView(view);
    EXPECT_EQ(gltest::readMatrix(GL_MODELVIEW_MATRIX), before) << view.name;
    return readBack();
}

// The band covers the tube's pixels, but for a pixel's width along each edge where the
// tube's ten-sided outline is a little narrower; on the axis it stands in front of the axis,
// about as near as the tube's near side: less than half as far from its depth as the axis.
TEST(RodRibbons, CoverTheTubesPixelsAtTheDepthOfItsNearSide) {
    for (const RodView& view : rodViews) {
        const Drawn tube = drawAsTube(view);
        const Drawn ribbon = drawAsRibbon(view);
        int covered = 0, differing = 0, both = 0, nearer = 0;
        double ribbonOff = 0, axisOff = 0;
        GLdouble model[16], projection[16];
        GLint viewport[4];
        placeView(view);
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        // Along the axis: where each point falls, and the depth the axis has there.
        for (int step = 1; step < 20; ++step) {
            const double f = step / 20.0;
            const Vec3 a = (1 - f) * view.p + f * view.q;
            GLdouble wx, wy, wz;
            gluProject(a.x, a.y, a.z, model, projection, viewport, &wx, &wy, &wz);
            const int x = int(wx), y = int(wy);
            if (x < 0 || y < 0 || x >= gltest::windowWidth || y >= gltest::windowHeight)
                continue;
            const size_t i = size_t(y) * gltest::windowWidth + size_t(x);
            if (!tube.black[i] || !ribbon.black[i])
                continue;
            ++both;
            ribbonOff += std::fabs(double(ribbon.depth[i]) - tube.depth[i]);
            axisOff += std::fabs(wz - tube.depth[i]);
            nearer += ribbon.depth[i] < wz;
        }
        for (size_t i = 0; i < tube.black.size(); ++i) {
            covered += tube.black[i];
            differing += tube.black[i] != ribbon.black[i];
        }
        SCOPED_TRACE(view.name);
        EXPECT_GT(covered, 1000);
        EXPECT_LT(differing, covered / 10) << covered << " pixels covered by the tube";
        EXPECT_GT(both, 15);
        EXPECT_EQ(nearer, both) << "the band's middle in front of the axis";
        EXPECT_LT(ribbonOff, axisOff / 2);
    }
}

} // namespace
