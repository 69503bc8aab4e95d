// What the snapshot renderer hands a scene while drawing it: panel scale, sizes and line width
// for supersampled and enlarged pictures, all put back afterwards.
#include <GL/freeglut.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "programs/common/offscreen_target.h"
#include "programs/snap/snapshot_picture.h"
#include "shell/event_dispatch.h"
#include "stage/scene.h"
#include "support/gl_context.h"
#include "widgets/control_panel.h"

namespace {

// Notes what it finds each time it is drawn.
class ProbeScene : public Scene {
public:
    ProbeScene() : Scene("probe") {}
    Interactor* defaultInteractor() override { return nullptr; }
    // The whole picture's size reaches the scene as the window's would, through reshape.
    void reshape(int width, int height) override {
        Scene::reshape(width, height);
        shaped = {width, height};
    }
    void drawWith(const FrameContext&) override {
        uiScale = panel()->uiScale;
        viewport = shaped;
        glGetFloatv(GL_LINE_WIDTH, &lineWidth);
    }
    double uiScale = 0;
    ViewportSizeType shaped, viewport;
    GLfloat lineWidth = 0;
};

TEST(SnapshotRenderGL, ControlsAndLinesGrowWithThePictureAndTheSamples) {
    static ProbeScene scene;
    struct Case {
        int width, height, antialias;
        double uiScale; // 0: not given
        double seenScale, seenLine;
    } cases[] = {
        {800, 600, 1, 0, 1, 1}, {1600, 1200, 2, 0, 4, 4},  {800, 600, 3, 1.5, 4.5, 3},
        {400, 300, 2, 0, 1, 1}, {200, 150, 1, 0, 0.25, 1}, {4000, 3000, 1, 2, 2, 5},
    };
    for (const Case& c : cases) {
        SnapshotOptions options;
        options.width = c.width;
        options.height = c.height;
        options.antialias = c.antialias;
        options.hasUiScale = c.uiScale > 0;
        options.uiScale = c.uiScale;
        options.withPanel = false;
        OffscreenTarget target(glutGetProcAddress);
        target.open(c.width * c.antialias, c.height * c.antialias, c.antialias, gltest::windowWidth,
                    gltest::windowHeight, false);
        const Picture picture = renderPicture(scene, options, target, FrameState());
        EXPECT_EQ(picture.width, c.width);
        EXPECT_EQ(picture.height, c.height);
        EXPECT_DOUBLE_EQ(scene.uiScale, c.seenScale) << c.width << " x" << c.antialias;
        EXPECT_EQ(scene.viewport.width, c.width * c.antialias);
        EXPECT_EQ(scene.viewport.height, c.height * c.antialias);
        EXPECT_FLOAT_EQ(scene.lineWidth, GLfloat(c.seenLine)) << c.width << " x" << c.antialias;
        EXPECT_EQ(scene.panel()->uiScale, 1.0) << "put back";
        GLfloat lineWidth = 0;
        glGetFloatv(GL_LINE_WIDTH, &lineWidth);
        EXPECT_FLOAT_EQ(lineWidth, 1.0f) << "put back";
    }
}

} // namespace
