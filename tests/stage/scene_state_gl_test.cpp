// Every exhibit's picture depends only on that exhibit: not on the exhibit drawn before it, not
// on the overlay, not on state left behind by anything else; and each leaves the state it
// found.
#include <GL/freeglut.h>
#include <GL/gl.h>
#include <algorithm>
#include <gtest/gtest.h>

#include "core/elapsed_time.h"
#include "draw/drawing_state.h"
#include "programs/common/offscreen_target.h"
#include "programs/snap/snapshot_controls.h"
#include "programs/snap/snapshot_picture.h"
#include "roster/roster.h"
#include "shell/event_dispatch.h"
#include "stage/frame.h"
#include "stage/scene.h"
#include "stage/scene_registry.h"
#include "support/every_exhibit_fixture.h"
#include "support/gl_context.h"

namespace {

using Picture = std::vector<unsigned char>;

// A small picture keeps the 500 frames of the table quick; the GL state in play is the same.
SnapshotOptions smallPicture(bool withPanel) {
    SnapshotOptions o;
    o.width = 200;
    o.height = 150;
    o.hasTime = true;
    o.timeMs = 13000;
    o.withPanel = withPanel;
    return o;
}

// Two frames of the scene, as the snapshot tool draws a still, returned top row first.
Picture renderSnapshot(Scene& scene, const SnapshotOptions& options) {
    OffscreenTarget target(glutGetProcAddress);
    target.open(options.width, options.height, 1, gltest::windowWidth, gltest::windowHeight, false);
    FrameState frame;
    frame.hasTime = options.hasTime;
    frame.timeMs = options.timeMs;
    return renderPicture(scene, options, target, frame).pixels;
}

int differingPixels(const Picture& a, const Picture& b) {
    if (a.size() != b.size())
        return -1;
    int count = 0;
    for (size_t i = 0; i < a.size(); i += 3)
        count += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return count;
}

class SceneStateTest : public EveryExhibitTest {
protected:
    // The state a scene must give back: matrices, matrix mode and the attribute stack.
    struct Leftovers {
        std::array<double, 16> modelview;
        int matrixMode, attribDepth, modelviewDepth;
        bool operator==(const Leftovers& o) const {
            return modelview == o.modelview && matrixMode == o.matrixMode &&
                   attribDepth == o.attribDepth && modelviewDepth == o.modelviewDepth;
        }
    };
    static Leftovers leftovers() {
        return {gltest::readMatrix(GL_MODELVIEW_MATRIX), gltest::readInteger(GL_MATRIX_MODE),
                gltest::readInteger(GL_ATTRIB_STACK_DEPTH),
                gltest::readInteger(GL_MODELVIEW_STACK_DEPTH)};
    }
};

TEST_F(SceneStateTest, EachSceneDrawnAfterAnyOtherIsTheSamePicture) {
    const std::vector<Scene*> all = scenes();
    const SnapshotOptions options = smallPicture(true);
    std::vector<Picture> first;
    for (Scene* scene : all)
        first.push_back(renderSnapshot(*scene, options));
    for (size_t s = 0; s < all.size(); ++s)
        for (size_t t = 0; t < all.size(); ++t) {
            if (s == t)
                continue;
            const Leftovers before = leftovers();
            renderSnapshot(*all[t], options);
            const Picture after = renderSnapshot(*all[s], options);
            EXPECT_TRUE(leftovers() == before) << all[t]->key() << " then " << all[s]->key()
                                               << " left matrices or attributes changed";
            EXPECT_EQ(differingPixels(after, first[s]), 0)
                << all[s]->key() << " after " << all[t]->key() << ": pixels that differ";
        }
}

// The back buffer's lower-left corner at the small picture's size, as the last frame left it.
Picture readBack() {
    const SnapshotOptions o = smallPicture(false);
    Picture rgb(size_t(o.width) * size_t(o.height) * 3);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, o.width, o.height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

TEST_F(SceneStateTest, TheModelIsTheSameWithAndWithoutThePanel) {
    for (Scene* scene : scenes()) {
        renderSnapshot(*scene, smallPicture(false));
        const Picture bare = readBack();
        // A frame with the overlay, then one of the model alone (the panel would cover part
        // of it), at the same time.
        renderSnapshot(*scene, smallPicture(true));
        const Picture withPanel = readBack();
        driveElapsedTime(smallPicture(false).timeMs);
        drawFrame(*scene, ViewportSize.width, ViewportSize.height, false);
        releaseElapsedTime();
        EXPECT_EQ(differingPixels(bare, readBack()), 0) << scene->key();
        EXPECT_GT(differingPixels(bare, withPanel), 0) << scene->key() << ": the panel shows";
    }
}

// The transparent strip blends by itself, with or without the overlay drawn before it: over a
// black and over a white background the pixels it covers differ, where the solid strip's are
// the same.
TEST_F(SceneStateTest, TheTransparentStripBlendsWithoutHelpFromTheOverlay) {
    Scene& wheels = *SceneRegistry::instance().scenesByKey.at("Moebius2");
    auto hiddenBackground = [&](const char* style, bool withPanel) {
        applySettings(wheels, {{3, style}});
        SnapshotOptions o = smallPicture(withPanel);
        o.hasBackground = true;
        std::fill(o.background, o.background + 3, 0);
        const Picture onBlack = renderSnapshot(wheels, o);
        std::fill(o.background, o.background + 3, 255);
        const Picture onWhite = renderSnapshot(wheels, o);
        return int(onBlack.size() / 3) - differingPixels(onBlack, onWhite);
    };
    for (bool withPanel : {false, true}) {
        const int solid = hiddenBackground("0", withPanel);
        const int transparent = hiddenBackground("2", withPanel);
        // The strip covers about 2 600 pixels of the small picture; the wheels in front of
        // it and the panel's opaque controls hide the background in both styles.
        EXPECT_GT(solid - transparent, 2000)
            << (withPanel ? "with" : "without") << " the panel: " << solid << " pixels hidden "
            << "by the solid strip, " << transparent << " by the transparent one";
    }
    applySettings(wheels, {{3, "0"}});
}

// State that no scene should depend on, set outside any scene, as a careless caller might.
void spoilState() {
    const GLfloat white[] = {1, 1, 1, 1}, glow[] = {0.3f, 0.1f, 0.1f, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, white);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, glow);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, white);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 128);
    glColorMaterial(GL_BACK, GL_EMISSION);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glColor4f(1, 0, 0, 0.25f);
    glNormal3f(1, 0, 0);
    glDepthFunc(GL_ALWAYS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT_AND_BACK);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glShadeModel(GL_FLAT);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
}

TEST_F(SceneStateTest, StateLeftByAnythingElseDoesNotShow) {
    for (Scene* scene : scenes()) {
        const Picture clean = renderSnapshot(*scene, smallPicture(true));
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        spoilState();
        const Picture spoilt = renderSnapshot(*scene, smallPicture(true));
        glPopAttrib();
        EXPECT_EQ(differingPixels(clean, spoilt), 0) << scene->key();
    }
}

TEST_F(SceneStateTest, TheScopeGivesBackWhatWasSetInside) {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    spoilState();
    {
        const DrawingStateScope scope;
        EXPECT_TRUE(gltest::isEnabled(GL_LIGHTING));
        EXPECT_TRUE(gltest::isEnabled(GL_DEPTH_TEST));
        EXPECT_FALSE(gltest::isEnabled(GL_BLEND));
        EXPECT_FALSE(gltest::isEnabled(GL_CULL_FACE));
        EXPECT_EQ(gltest::readInteger(GL_BLEND_DST), GL_ZERO);
        EXPECT_EQ(gltest::readInteger(GL_DEPTH_FUNC), GL_LESS);
        GLfloat specular[4];
        glGetMaterialfv(GL_BACK, GL_SPECULAR, specular);
        EXPECT_EQ(specular[0], 0.0f);
        glEnable(GL_COLOR_MATERIAL);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    }
    EXPECT_FALSE(gltest::isEnabled(GL_COLOR_MATERIAL));
    EXPECT_TRUE(gltest::isEnabled(GL_BLEND));
    EXPECT_EQ(gltest::readInteger(GL_BLEND_SRC), GL_ONE);
    EXPECT_EQ(gltest::readInteger(GL_DEPTH_FUNC), GL_ALWAYS);
    EXPECT_FALSE(gltest::isEnabled(GL_LIGHTING));
    glPopAttrib();
}

} // namespace
