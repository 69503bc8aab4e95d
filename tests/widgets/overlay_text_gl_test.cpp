// Stroke text in a real GL context, and the GL state every overlay control leaves behind.
#include <GL/freeglut_std.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/elapsed_time.h"
#include "overlay_gl_fixture.h"
#include "playlist_scenes.h"
#include "stage/scene_registry.h"
#include "support/gl_context.h"
#include "widgets/button.h"
#include "widgets/choice_row.h"
#include "widgets/colour_selector.h"
#include "widgets/control_panel.h"
#include "widgets/credits_badge.h"
#include "widgets/dial.h"
#include "widgets/navigation_arrow.h"
#include "widgets/scene_list.h"
#include "widgets/slider.h"
#include "widgets/stroke_text.h"

namespace {

using namespace overlaytest;

// ---- Text ---------------------------------------------------------------------------------

TEST_F(OverlayGlTest, DrawTextAtLeavesTheMatrixExactlyAsFound) {
    // The translate, rotate and scale make a matrix far from the identity, so a drawTextAt that
    // loaded the identity instead of restoring the caller's matrix would no longer match `before`.
    glTranslated(3.25, -7.5, 1);
    glRotated(30, 0.2, 0.3, 1);
    glScaled(1.5, 0.75, 1);
    const auto before = gltest::readMatrix(GL_MODELVIEW_MATRIX);
    const int depth = gltest::readInteger(GL_MODELVIEW_STACK_DEPTH);
    // Each string is checked right after its own call, so a leak is reported against that string;
    // the empty string checks that drawing nothing also leaves the matrix and stack as found.
    for (const char* text : {"48", "", "255"}) {
        drawTextAt(10, 20, 0.5, text);
        EXPECT_EQ(gltest::readMatrix(GL_MODELVIEW_MATRIX), before) << '"' << text << '"';
        EXPECT_EQ(gltest::readInteger(GL_MODELVIEW_STACK_DEPTH), depth);
        EXPECT_EQ(gltest::readInteger(GL_MATRIX_MODE), GL_MODELVIEW);
    }
}

TEST_F(OverlayGlTest, DrawTextAtIsTheStrokeTextMovedAndScaledByATenthAtSizeHalf) {
    // Both drawings are captured in feedback mode with the same extent of 50, so their vertex
    // lists can be compared one for one.
    const auto placed =
        gltest::allVertices(gltest::captureGeometry([] { drawTextAt(10, 20, 0.5, "48"); }, 50));
    const auto byHand = gltest::allVertices(gltest::captureGeometry(
        [] {
            glTranslated(10, 20, 0);
            // Size 0.5 is expected to become a scale of 0.1; with the baseline at y 20, a top
            // between 29 and 31 means the digits rise about 90 to 110 stroke units.
            glScaled(0.1, 0.1, 0.1);
            drawStrokeText(GLUT_STROKE_ROMAN, "48");
        },
        50));
    ASSERT_FALSE(placed.empty());
    // Equal counts must hold before the loop, which indexes both lists with the same i.
    ASSERT_EQ(placed.size(), byHand.size());
    double low = 1e9, high = -1e9, left = 1e9;
    for (size_t i = 0; i < placed.size(); ++i) {
        // Exact equality is expected because both paths should give GL the same transform and the
        // same strokes.
        EXPECT_EQ(placed[i].x, byHand[i].x) << i;
        EXPECT_EQ(placed[i].y, byHand[i].y) << i;
        low = std::min(low, placed[i].y);
        high = std::max(high, placed[i].y);
        left = std::min(left, placed[i].x);
    }
    // Digits stand on the baseline and are about 10 pixels tall at this size; feedback
    // coordinates carry single-precision rounding.
    EXPECT_NEAR(low, 20, 0.01);
    EXPECT_GT(high, 29);
    EXPECT_LT(high, 31);
    // No stroke may start left of the x of 10 that the text was placed at.
    EXPECT_GE(left, 10 - 0.01);

    // Empty text must give no primitives, both through drawTextAt and drawStrokeText.
    EXPECT_TRUE(gltest::captureGeometry([] { drawTextAt(10, 20, 0.5, ""); }, 50).empty());
    EXPECT_TRUE(gltest::captureGeometry([] { drawStrokeText(GLUT_STROKE_ROMAN, ""); }, 50).empty());
}

TEST_F(OverlayGlTest, StrokeTextWidthAddsTheGlyphWidths) {
    const double width = strokeTextWidth(GLUT_STROKE_ROMAN, "48");
    // The cast makes the sum a double, like the width it is compared with.
    EXPECT_EQ(width, double(glutStrokeWidth(GLUT_STROKE_ROMAN, '4')) +
                         glutStrokeWidth(GLUT_STROKE_ROMAN, '8'));
    EXPECT_GT(width, 100.0);
    // The space is counted like any other glyph, and nothing is added between glyphs.
    EXPECT_EQ(strokeTextWidth(GLUT_STROKE_ROMAN, "48 48"),
              2 * width + glutStrokeWidth(GLUT_STROKE_ROMAN, ' '));
}

// ---- GL hygiene ---------------------------------------------------------------------------

TEST_F(OverlayGlTest, EveryControlLeavesTheMatrixAndBlendingAsFound) {
    showPlaylistScene(1);
    int colour[3] = {9, 48, 75};
    Slider slider;
    slider.position = {150, 20};
    slider.pressed = true;
    ColourSelector selector(colour);
    selector.position = {80, 520};
    SceneList folded{SceneRegistry::instance()}, open{SceneRegistry::instance()};
    folded.position = open.position = {20, 20};
    open.openness = 1.0;
    open.openingDirection = 1.0;
    open.interactorAt({30, 163});
    CreditsBadge closed, opening, full;
    closed.position = opening.position = full.position = {740, 30};
    opening.openness = 0.4;
    opening.hovered = true;
    full.openness = 1.0;
    full.hovered = true;
    Dial dial;
    dial.position = {300, 20};
    dial.spinRate = 3.0;
    RecordingRow row;
    row.position = {400, 100};
    row.interactorAt({380, 100});
    NavigationArrow previous(NavigationArrow::Previous, SceneRegistry::instance());
    NavigationArrow next(NavigationArrow::Next, SceneRegistry::instance());
    previous.position = {40, 20};
    next.position = {60, 20};

    struct Case {
        const char* what;
        Widget* widget;
    } cases[] = {
        {"slider", &slider},           {"selector", &selector},   {"folded list", &folded},
        {"open list", &open},          {"closed badge", &closed}, {"opening badge", &opening},
        {"open badge", &full},         {"dial", &dial},           {"choice row", &row},
        {"previous arrow", &previous}, {"next arrow", &next}};
    // The elapsed time is moved on before any draw, so time-driven state such as the dial's spin
    // is drawn part way through.
    driveElapsedTime(700);
    // Reading the error flag here clears what setup left, so the check after each draw sees only
    // errors from that widget.
    glGetError();
    // A matrix that is not the identity catches a widget that resets the matrix instead of popping
    // what it pushed.
    glTranslated(5, 7, 0);
    const auto before = gltest::readMatrix(GL_MODELVIEW_MATRIX);
    for (const Case& c : cases) {
        c.widget->draw();
        EXPECT_EQ(gltest::readMatrix(GL_MODELVIEW_MATRIX), before) << c.what;
        // After SetUp's reset nothing is pushed, so a depth above 1 means a widget left a push
        // unpopped.
        EXPECT_EQ(gltest::readInteger(GL_MODELVIEW_STACK_DEPTH), 1) << c.what;
        EXPECT_EQ(gltest::readInteger(GL_MATRIX_MODE), GL_MODELVIEW) << c.what;
        EXPECT_FALSE(gltest::isEnabled(GL_BLEND)) << c.what;
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << c.what;
    }
}

// Notes the lighting and depth test in force while it is drawn.
class ProbeWidget : public Widget {
public:
    // Both flags start true, so a probe that is never drawn fails the expectations that they are
    // false.
    int draws = 0;
    bool lighting = true, depthTest = true;
    void draw() override {
        ++draws;
        lighting = gltest::isEnabled(GL_LIGHTING);
        depthTest = gltest::isEnabled(GL_DEPTH_TEST);
    }
};

TEST_F(OverlayGlTest, OverlayDrawsFlatAndTurnsLightingAndDepthTestBackOn) {
    showPlaylistScene(0);
    struct Case {
        bool lighting, depthTest;
    } cases[] = {{true, true}, {false, false}, {true, false}, {false, true}};
    for (const Case& c : cases) {
        // A fresh panel for each case starts both probes at zero draws.
        ControlPanel panel(SceneRegistry::instance(), ClearColour);
        ProbeWidget* probe = panel.add(new ProbeWidget);
        ProbeWidget* hiddenProbe = panel.add(new ProbeWidget);
        // The hidden probe must be skipped, so its draws stay 0.
        hiddenProbe->hidden = true;
        // Sizing the panel to 800 x 600, as the fixture's projection is, makes its coordinates
        // window pixels.
        panel.resize(800, 600);
        c.lighting ? glEnable(GL_LIGHTING) : glDisable(GL_LIGHTING);
        c.depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
        const auto before = gltest::readMatrix(GL_MODELVIEW_MATRIX);
        driveElapsedTime(100);
        clearTo(black);
        panel.draw();
        SCOPED_TRACE(testing::Message() << "lighting " << c.lighting << " depth " << c.depthTest);
        EXPECT_EQ(probe->draws, 1);
        EXPECT_FALSE(probe->lighting);
        EXPECT_FALSE(probe->depthTest);
        EXPECT_EQ(hiddenProbe->draws, 0);
        EXPECT_TRUE(gltest::isEnabled(GL_LIGHTING));
        EXPECT_TRUE(gltest::isEnabled(GL_DEPTH_TEST));
        EXPECT_EQ(gltest::readMatrix(GL_MODELVIEW_MATRIX), before);
        // The standard widgets are drawn in window pixels, the hidden selector is not.
        EXPECT_TRUE(colourAt(57, 20, teal, halfStep)) << "next arrow";
        // Exact, because ringRed is given in whole 8-bit levels rather than as fractions.
        EXPECT_TRUE(colourAt(720, 30, ringRed, 0)) << "badge ring";
        EXPECT_TRUE(colourAt(131, 520, black, 0)) << "hidden selector";
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
    }
}

} // namespace
