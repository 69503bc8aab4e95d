// The model capture in a real GL context: every kind of primitive, display lists and GLU
// quadrics, in the drawing's own coordinates with its colours; the GL state left alone; a
// scene drawn without its view.
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>

#include "draw/gl_utils.h"
#include "draw/model_capture.h"
#include "draw/trackball.h"
#include "stage/scene.h"
#include "support/gl_context.h"

namespace {

// Feedback carries single floats: positions of a drawing a few units across come back within
// a few of their steps (about 2.4e-7 at 3).
const double precision = 2e-6;

double nearestDistance(const ModelMesh& mesh, const Vec3& p) {
    double best = 1e30;
    for (const Vec3& v : mesh.vertices)
        best = std::fmin(best, length(v - p));
    return best;
}

int colourIndex(const ModelMesh& mesh, ModelColour c) {
    for (size_t i = 0; i < mesh.colours.size(); ++i)
        if (mesh.colours[i] == c)
            return int(i);
    return -1;
}

void drawMixedPrimitives(GLuint list) {
    // A lit square, its material bright under a bright light: the file wants the material.
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    setLight(GL_LIGHT0, GL_DIFFUSE, 1, 1, 1);
    setLight(GL_LIGHT0, GL_SPECULAR, 1, 1, 1);
    setMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, 0.2, 0.4, 0.6, 1);
    setMaterial(GL_FRONT_AND_BACK, GL_SPECULAR, 1, 1, 1, 1);
    glPushMatrix();
    glTranslated(3, 0, 0);
    glBegin(GL_QUADS);
    glNormal3d(0, 0, 1);
    glVertex3d(0, 0, 0);
    glVertex3d(1, 0, 0);
    glVertex3d(1, 1, 0);
    glVertex3d(0, 1, 0);
    glEnd();
    glPopMatrix();

    glDisable(GL_LIGHTING);
    glColor3d(1, 0.5, 0);
    glBegin(GL_POLYGON);
    for (int k = 0; k < 5; ++k)
        glVertex3d(std::cos(k * 2 * M_PI / 5), std::sin(k * 2 * M_PI / 5), 2);
    glEnd();
    glBegin(GL_LINES);
    glVertex3d(0, 0, 0);
    glVertex3d(1, 1, 1);
    glEnd();

    glColor3d(0, 0, 1);
    GLUquadric* quadric = gluNewQuadric();
    glPushMatrix();
    glTranslated(0, 0, -2);
    gluSphere(quadric, 0.5, 12, 8);
    glPopMatrix();
    gluDeleteQuadric(quadric);
    glColor3d(0, 1, 0);
    glCallList(list);
}

TEST(ModelCaptureGLTest, EveryPrimitiveComesBackInItsOwnCoordinatesWithItsColour) {
    gltest::resetState();
    // A tube and a triangle from a display list, as a scene keeping its drawing in a list
    // sends them. (Mesa 22 loses or crashes on a list that holds different kinds of
    // primitive back to back with nothing between them, when it is replayed in feedback mode;
    // the transform between them here is what the scenes' lists have too.)
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    GLUquadric* quadric = gluNewQuadric();
    gluCylinder(quadric, 0.25, 0.25, 1, 10, 1);
    gluDeleteQuadric(quadric);
    glTranslated(0, 0, 5);
    glBegin(GL_TRIANGLES);
    glVertex3d(0, 0, 0);
    glVertex3d(1, 0, 0);
    glVertex3d(0, 1, 0);
    glEnd();
    glEndList();

    const ModelCapture capture = captureModel([list] { drawMixedPrimitives(list); });
    glDeleteLists(list, 1);
    ASSERT_EQ(capture.error, "");
    const ModelMesh& mesh = capture.mesh;
    EXPECT_EQ(capture.linesAndPoints, 1);

    const int lit = colourIndex(mesh, {51, 102, 153, 255});
    const int orange = colourIndex(mesh, {255, 128, 0, 255});
    const int blue = colourIndex(mesh, {0, 0, 255, 255});
    const int green = colourIndex(mesh, {0, 255, 0, 255});
    EXPECT_EQ(mesh.colours.size(), 4u);
    ASSERT_GE(green, 0) << "what the list holds";
    ASSERT_GE(lit, 0) << "the lit square has its material's colour";
    ASSERT_GE(orange, 0);
    ASSERT_GE(blue, 0);

    for (const Vec3& corner : {Vec3{3, 0, 0}, Vec3{4, 0, 0}, Vec3{4, 1, 0}, Vec3{3, 1, 0},
                               Vec3{1, 0, 2}, Vec3{std::cos(0.4 * M_PI), std::sin(0.4 * M_PI), 2}})
        EXPECT_LT(nearestDistance(mesh, corner), precision)
            << corner.x << "," << corner.y << "," << corner.z;
    for (const Vec3& corner : {Vec3{0, 0.25, 0}, Vec3{0, -0.25, 1}, Vec3{0, 1, 5}})
        EXPECT_LT(nearestDistance(mesh, corner), precision)
            << corner.x << "," << corner.y << "," << corner.z;
    int squareTriangles = 0, pentagonTriangles = 0, sphereTriangles = 0, listTriangles = 0;
    for (size_t t = 0; t < mesh.triangles.size(); ++t) {
        const int colour = mesh.triangleColours[t];
        squareTriangles += colour == lit;
        pentagonTriangles += colour == orange;
        listTriangles += colour == green;
        if (colour != blue)
            continue;
        ++sphereTriangles;
        for (int v : mesh.triangles[t]) {
            const double r = length(mesh.vertices[size_t(v)] - Vec3{0, 0, -2});
            EXPECT_NEAR(r, 0.5, precision) << "sphere vertex " << v;
        }
    }
    EXPECT_EQ(squareTriangles, 2);
    EXPECT_EQ(pentagonTriangles, 3);
    // 12 slices by 8 stacks, less the triangles that collapse onto the poles.
    EXPECT_EQ(sphereTriangles, 12 * 8 * 2 - 2 * 12);
    EXPECT_EQ(listTriangles, 10 * 2 + 1);
    // The sphere closes up once its seam and poles are merged; the square, the pentagon, the
    // tube's two rims and the triangle keep their borders open.
    const EdgeCounts edges = countEdges(mesh);
    EXPECT_EQ(edges.open, 4 + 5 + 2 * 10 + 3);
    EXPECT_EQ(edges.overShared, 0);
}

TEST(ModelCaptureGLTest, TheContextIsLeftAsItWasFound) {
    gltest::resetState();
    glViewport(10, 20, 300, 200);
    glMatrixMode(GL_PROJECTION);
    gluPerspective(45, 1.5, 1, 20);
    glMatrixMode(GL_MODELVIEW);
    glTranslated(0, 0, -5);
    setLight(GL_LIGHT0, GL_DIFFUSE, 0.8, 0.7, 0.6);
    const auto modelview = gltest::readMatrix(GL_MODELVIEW_MATRIX);
    const auto projection = gltest::readMatrix(GL_PROJECTION_MATRIX);

    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glEndList();
    ASSERT_EQ(captureModel([list] { drawMixedPrimitives(list); }).error, "");
    glDeleteLists(list, 1);

    EXPECT_EQ(gltest::readMatrix(GL_MODELVIEW_MATRIX), modelview);
    EXPECT_EQ(gltest::readMatrix(GL_PROJECTION_MATRIX), projection);
    EXPECT_EQ(gltest::readInteger(GL_MATRIX_MODE), GL_MODELVIEW);
    EXPECT_EQ(gltest::readInteger(GL_RENDER_MODE), GL_RENDER);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 10);
    EXPECT_EQ(viewport[3], 200);
    EXPECT_FALSE(gltest::isEnabled(GL_LIGHTING)) << "the drawing's own changes are undone";
    GLfloat diffuse[4], attenuation = 0, ambient[4];
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glGetLightfv(GL_LIGHT0, GL_CONSTANT_ATTENUATION, &attenuation);
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, ambient);
    EXPECT_FLOAT_EQ(diffuse[1], 0.7f);
    EXPECT_FLOAT_EQ(attenuation, 1.0f);
    EXPECT_FLOAT_EQ(ambient[0], 0.2f);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    gltest::resetState();
}

TEST(ModelCaptureGLTest, NothingDrawnAndDrawingsOutOfReach) {
    gltest::resetState();
    const ModelCapture none = captureModel([] {});
    EXPECT_EQ(none.error, "");
    EXPECT_TRUE(none.mesh.triangles.empty());

    const ModelCapture far = captureModel([] {
        glBegin(GL_TRIANGLES);
        glVertex3d(0, 0, 0);
        glVertex3d(1, 0, 0);
        glVertex3d(0, 1e6, 0);
        glEnd();
    });
    EXPECT_NE(far.error.find("beyond"), std::string::npos) << far.error;
}

// A scene that places and turns its model as every exhibit does, then draws a triangle moved
// within the model.
class PlacedTriangleScene : public Scene {
public:
    PlacedTriangleScene() : Scene("model-capture-test") {}
    Trackball trackball{30, 40};
    Interactor* defaultInteractor() override { return &trackball; }
    Trackball* modelTrackball() override { return &trackball; }
    void drawWith(const FrameContext& context) override {
        glPushMatrix();
        glTranslated(0, 0, -10);
        applyDefaultRotation(context);
        glTranslated(1, 0, 0);
        glBegin(GL_TRIANGLES);
        glVertex3d(0, 0, 0);
        glVertex3d(1, 0, 0);
        glVertex3d(0, 1, 0);
        glEnd();
        glPopMatrix();
    }
};

TEST(ModelCaptureGLTest, ASceneIsRecordedWithoutItsViewAndItsSpinStandsStill) {
    gltest::resetState();
    PlacedTriangleScene scene;
    scene.trackball.spinVelocity = {1, 0};
    const Trackball before = scene.trackball;
    FrameContext modelContext;
    modelContext.modelCoordinates = true;
    const ModelCapture capture = captureModel([&] { scene.drawWith(modelContext); });
    ASSERT_EQ(capture.error, "");
    ASSERT_EQ(capture.mesh.vertices.size(), 3u);
    for (const Vec3& corner : {Vec3{1, 0, 0}, Vec3{2, 0, 0}, Vec3{1, 1, 0}})
        EXPECT_LT(nearestDistance(capture.mesh, corner), precision) << corner.x << "," << corner.y;
    EXPECT_EQ(scene.trackball.lastFrameTime, before.lastFrameTime);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(scene.trackball.rotation[i], before.rotation[i]) << i;

    // Drawn normally again, the view comes back.
    const ModelCapture viewed = captureModel([&scene] { scene.drawWith(FrameContext()); });
    EXPECT_GT(nearestDistance(viewed.mesh, {1, 0, 0}), 1.0);
    gltest::resetState();
}

} // namespace
