// The eye placement built in doubles against the model-view matrix the same calls build.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "core/highlight.h"
#include "support/gl_context.h"

namespace {

// Builds one chain of transforms twice: in GL's model-view matrix and in an EyePlacement kept in
// doubles. Both must then carry the same sample points and directions to the same place. The calls
// alternate pairwise in one order because matrix products do not commute.
TEST(EyePlacementGL, PlacesPointsAsTheModelViewMatrixDoes) {
    gltest::resetState();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    EyePlacement placement;
    // Given in GL's column-major order. Its three upper columns have unit length, and the last
    // column is (0, 0, 0, 1).
    const float turn[16] = {0.36f, 0.48f, -0.8f, 0, -0.8f, 0.6f, 0, 0,
                            0.48f, 0.64f, 0.6f,  0, 0,     0,    0, 1};
    glTranslated(0, 0, -10);
    placement.translate(0, 0, -10);
    glMultMatrixf(turn);
    placement.multiply(turn);
    glRotated(180, 0, 0, 1);
    placement.rotate(180, {0, 0, 1});
    glTranslated(0.5, -2.65, 1);
    placement.translate(0.5, -2.65, 1);
    glRotated(37, 1, 2, -0.5);
    placement.rotate(37, {1, 2, -0.5});

    const std::array<double, 16> m = gltest::readMatrix(GL_MODELVIEW_MATRIX);
    for (const Vec3 p : {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0.3, -2, 4}, Vec3{-5, 1, 0.25}}) {
        const Vec3 q = placement.point(p);
        const Vec3 d = placement.direction(p);
        // The GL matrix is column-major. Output row i takes m[i], m[i + 4] and m[i + 8], plus the
        // translation in m[12 + i].
        const double expected[3] = {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
                                    m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                                    m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
        // GL keeps its matrix in floats: agreement to float rounding over a few products.
        const double tolerance = 1e-5;
        EXPECT_NEAR(q.x, expected[0], tolerance) << p.x << " " << p.y << " " << p.z;
        EXPECT_NEAR(q.y, expected[1], tolerance) << p.x << " " << p.y << " " << p.z;
        EXPECT_NEAR(q.z, expected[2], tolerance) << p.x << " " << p.y << " " << p.z;
        // A direction is moved without translation, so it is the placed point less m[12..14].
        EXPECT_NEAR(d.x, expected[0] - m[12], tolerance);
        EXPECT_NEAR(d.y, expected[1] - m[13], tolerance);
        EXPECT_NEAR(d.z, expected[2] - m[14], tolerance);
    }
}

} // namespace
