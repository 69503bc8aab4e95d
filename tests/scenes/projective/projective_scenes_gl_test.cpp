// The projective plane scenes in a real GL context: the section dial, stripes, rows and state.
#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "draw/gl_utils.h"
#include "scenes/projective/circle_sweep.h"
#include "scenes/projective/cross_cap.h"
#include "scenes/projective/projective_scenes.h"
#include "scenes/projective/style_rows.h"
#include "support/gl_context.h"
#include "widgets/dial.h"
#include "widgets/slider.h"

namespace {

// Feedback returns positions as the rasteriser holds them, a few 1e-4 off over a range of 20.
const double feedbackPrecision = 2e-3;

// This is the plain Euclidean distance between two points.
double distance(const Vec3& a, const Vec3& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                     (a.z - b.z) * (a.z - b.z));
}

// Every point is checked in turn. An empty list returns the 1e9 start value, which fails every
// closeness check below.
double nearestDistance(const std::vector<Vec3>& points, const Vec3& p) {
    double best = 1e9;
    for (const Vec3& q : points)
        best = std::min(best, distance(p, q));
    return best;
}

// Both scenes are function-static objects that persist across tests. SetUp therefore puts every
// control back before each test: blend 0, surface and edge choice 1, and the dial at angle 0,
// still and hidden.
class ProjectiveScenesGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        gltest::resetState();
        // Resizing the panels to the window keeps the interactorAt points used in the tests on the
        // right widgets.
        crossCap().reshape(gltest::windowWidth, gltest::windowHeight);
        crossCap().setupGL();
        crossCap().panel()->resize(gltest::windowWidth, gltest::windowHeight);
        circle().panel()->resize(gltest::windowWidth, gltest::windowHeight);
        crossCap().blendSlider->value = 0;
        crossCap().surfaceRow->setSelectedChoice(1);
        crossCap().edgeRow->setSelectedChoice(1);
        crossCap().sectionDial->setAngle(0);
        crossCap().sectionDial->spinRate = 0;
        crossCap().sectionDial->hidden = true;
        circle().sweepSlider->value = 0;
        circle().surfaceRow->setSelectedChoice(1);
    }
    // The scene is built on first use and lives for the whole test run, so state set in one test
    // carries into the next unless SetUp undoes it.
    static CrossCapScene& crossCap() {
        static CrossCapScene instance("ProjectivePlane1");
        return instance;
    }
    static CircleBoundaryScene& circle() {
        static CircleBoundaryScene instance;
        return instance;
    }
    // The cross-cap scene's vertices, taken back from the eye into model space.
    static std::vector<Vec3> crossCapModelVertices() {
        // The rotation is read as 16 floats. Entries 0-2, 4-6 and 8-10 form its 3x3 part, used
        // here as the rows of the inverse.
        const float* r = crossCap().trackball.rotation;
        std::vector<Vec3> out;
        for (const Vec3& eye :
             gltest::allVertices(gltest::captureGeometry([] { crossCap().draw(); }, 12))) {
            // The scene is taken to be drawn 8 units in front of the eye, so that offset comes off
            // before the rotation is undone.
            const Vec3 v = eye - Vec3{0, 0, -8};
            // The rotation's inverse is its transpose.
            out.push_back({r[0] * v.x + r[1] * v.y + r[2] * v.z,
                           r[4] * v.x + r[5] * v.y + r[6] * v.z,
                           r[8] * v.x + r[9] * v.y + r[10] * v.z});
        }
        return out;
    }
};

TEST_F(ProjectiveScenesGLTest, NewCrossCapSceneStartsAsDescribed) {
    CrossCapScene& s = crossCap();
    EXPECT_EQ(s.title(), "Cappuccio incrociato");
    EXPECT_EQ(s.key(), "ProjectivePlane1");
    EXPECT_EQ(s.defaultInteractor(), &s.trackball);
    EXPECT_EQ(s.surfaceRow->choiceCount, 3);
    EXPECT_EQ(s.edgeRow->choiceCount, 4);
    EXPECT_EQ(s.sectionDial->offset.x, 480);
    EXPECT_EQ(s.sectionDial->offset.y, 30);
    // Points along the top strip of the panel hit the controls in turn. A point well inside the
    // window falls through to the trackball.
    EXPECT_EQ(s.interactorAt({200, 20}), static_cast<Interactor*>(s.blendSlider));
    EXPECT_EQ(s.interactorAt({300, 20}), static_cast<Interactor*>(s.surfaceRow));
    EXPECT_EQ(s.interactorAt({380, 20}), static_cast<Interactor*>(s.edgeRow));
    EXPECT_EQ(s.interactorAt({600, 300}), &s.trackball);

    CircleBoundaryScene& c = circle();
    EXPECT_EQ(c.title(), "Dal bordo del Moebius al cerchio");
    EXPECT_EQ(c.key(), "ProjectivePlane2");
    EXPECT_EQ(c.defaultInteractor(), &c.trackball);
    EXPECT_EQ(c.interactorAt({200, 30}), static_cast<Interactor*>(c.sweepSlider));
    EXPECT_EQ(c.interactorAt({300, 30}), static_cast<Interactor*>(c.surfaceRow));
}

TEST_F(ProjectiveScenesGLTest, SectionDialIsShownOnlyWithTheFourthEdgeStyle) {
    // Each draw decides afresh, whatever the flag was before.
    for (bool before : {true, false})
        for (int style = 0; style < 4; ++style) {
            crossCap().sectionDial->hidden = before;
            crossCap().edgeRow->setSelectedChoice(style);
            crossCap().draw();
            EXPECT_EQ(crossCap().sectionDial->hidden, style != 3)
                << "edge style " << style << ", hidden before " << before;
        }
}

TEST_F(ProjectiveScenesGLTest, HiddenSectionDialStillTakesPressesAndDrags) {
    crossCap().draw();
    Dial* dial = crossCap().sectionDial;
    ASSERT_TRUE(dial->hidden);
    const Vec2 centre = dial->position;
    EXPECT_EQ(centre.x, 480);
    EXPECT_EQ(centre.y, 30);
    // A point 15 pixels right of the dial's centre still reaches the dial while it is hidden.
    Interactor* target = crossCap().interactorAt(centre + Vec2{15, 0});
    ASSERT_EQ(target, static_cast<Interactor*>(dial));
    // A quarter turn counter-clockwise in small steps.
    target->press(centre + Vec2{15, 0});
    // The drag makes 30 steps of pi/60 each, about 3 degrees.
    for (int k = 1; k <= 30; ++k) {
        const double t = M_PI / 2 * k / 30;
        target->drag(centre + Vec2{15 * std::cos(t), 15 * std::sin(t)});
    }
    target->release(centre + Vec2{0, 15});
    // The swept angle is summed from sines of small steps.
    EXPECT_NEAR(dial->angle, M_PI / 2, 0.01);
    // Dragging does not change visibility; only draw sets it.
    EXPECT_TRUE(dial->hidden);
    crossCap().edgeRow->setSelectedChoice(3);
    crossCap().draw();
    EXPECT_FALSE(dial->hidden);
}

TEST_F(ProjectiveScenesGLTest, SectionFollowsTheDialRoundTheBand) {
    struct Case {
        double angle;
        double section; // where along the band, b in [0, 1)
    };
    const Case cases[] = {
        {0, 0}, {M_PI, 0.5}, {2 * M_PI, 0}, {-M_PI / 2, 0.75}, {5 * M_PI, 0.5}, {M_PI / 2, 0.25},
    };
    // With the surface off, the only geometry near the band's middle comes from the section, which
    // edge style 3 turns on.
    crossCap().surfaceRow->setSelectedChoice(0);
    crossCap().edgeRow->setSelectedChoice(3);
    for (const Case& c : cases) {
        crossCap().sectionDial->setAngle(c.angle);
        const std::vector<Vec3> drawn = crossCapModelVertices();
        // The section's middle ring lies 0.04 round the middle of the band at b = section;
        // the band's middle at any other quarter has no tube near it.
        for (double b : {0.0, 0.25, 0.5, 0.75}) {
            const double d = nearestDistance(drawn, crossCapPoint(0.5, b, 0));
            if (b == c.section)
                EXPECT_NEAR(d, 0.04, feedbackPrecision) << "dial " << c.angle << ", b " << b;
            else
                EXPECT_GT(d, 0.1) << "dial " << c.angle << ", b " << b;
        }
    }
}

TEST_F(ProjectiveScenesGLTest, NothingButThePanelWithNeitherSurfaceNorEdge) {
    crossCap().surfaceRow->setSelectedChoice(0);
    crossCap().edgeRow->setSelectedChoice(0);
    // With both choices 0 the capture holds no primitives at all.
    EXPECT_TRUE(gltest::captureGeometry([] { crossCap().draw(); }, 12).empty());
}

TEST_F(ProjectiveScenesGLTest, StripedSurfacesDrawTheirStripesInBothScenes) {
    // Primitives per strip are the same in every strip, so the counts compare as strips.
    crossCap().edgeRow->setSelectedChoice(0);
    auto crossCapCount = [](int style) {
        crossCap().surfaceRow->setSelectedChoice(style);
        return gltest::captureGeometry([] { crossCap().draw(); }, 12).size();
    };
    const size_t solid = crossCapCount(1), striped = crossCapCount(2);
    ASSERT_GT(solid, 0u);
    // Strips with i mod 4 below 2 are drawn. Across 0 to 50 that is 13 pairs, 26 strips.
    // Multiplying both sides avoids dividing counts.
    EXPECT_EQ(striped * 51, solid * 26) << "26 of 51 strips: 0, 1, 4, 5, ..., 48, 49";

    // The strips drawn are those the band's middle points say: b_k is a strip border
    // unless both strips k - 1 and k are left out.
    crossCap().surfaceRow->setSelectedChoice(2);
    const std::vector<Vec3> drawn = crossCapModelVertices();
    for (int k = 0; k < 51; ++k) {
        const bool border =
            crossCapStripDrawn(k, true) || (k > 0 && crossCapStripDrawn(k - 1, true));
        // The band's parameter is sampled at each strip border b_k = k / 51.
        const double d = nearestDistance(drawn, crossCapPoint(14 / 29.0, k / 51.0, 0));
        // A border point must appear in the drawing exactly when one of its two adjacent strips is
        // drawn.
        EXPECT_EQ(d < feedbackPrecision, border) << "b_" << k << " nearest " << d;
    }

    auto circleCount = [](int style) {
        circle().surfaceRow->setSelectedChoice(style);
        return gltest::captureGeometry([] { circle().draw(); }, 12).size();
    };
    // Surface choice 0 leaves only the rim, so subtracting it isolates the sweep's share of the
    // primitives.
    const size_t rimOnly = circleCount(0);
    const size_t sweepSolid = circleCount(1) - rimOnly, sweepStriped = circleCount(2) - rimOnly;
    ASSERT_GT(sweepSolid, 0u);
    // Striping keeps the 46 even strips out of 92.
    EXPECT_EQ(sweepStriped * 2, sweepSolid) << "46 of 92 strips";
}

TEST_F(ProjectiveScenesGLTest, SweepRowsEndExactlyAtTo) {
    for (double to : {0.1, 0.06, 1.0}) {
        const std::vector<Vec3> drawn =
            gltest::allVertices(gltest::captureGeometry([to] { drawSweepSurface(0, to, false); }));
        for (int k = 0; k <= 92; k += 7) {
            const double b = k / 92.0;
            EXPECT_LT(nearestDistance(drawn, sweepPoint(to, b)), feedbackPrecision)
                << "last row at " << to << ", b " << b;
            EXPECT_LT(nearestDistance(drawn, sweepPoint(0, b)), feedbackPrecision)
                << "first row, b " << b;
        }
    }
    // Five rows make four quads in each of the 92 strips.
    const size_t oneRow = gltest::captureGeometry([] { drawSweepSurface(0, 0.025, false); }).size();
    const size_t fourRows = gltest::captureGeometry([] { drawSweepSurface(0, 0.1, false); }).size();
    EXPECT_EQ(fourRows, 4 * oneRow);
    // Every one of the 92 strips adds the same number of primitives.
    EXPECT_EQ(oneRow % 92, 0u);
}

TEST_F(ProjectiveScenesGLTest, RimLiesWhereTheSweepHasGot) {
    struct Case {
        double slider, a;
    };
    for (const Case& c : {Case{0, 0.1}, Case{1, 1.0}, Case{0.5, 0.55}}) {
        const std::vector<Vec3> drawn =
            gltest::allVertices(gltest::captureGeometry([&] { drawSweepRim(c.a); }));
        for (int k = 0; k <= 92; k += 5)
            EXPECT_NEAR(nearestDistance(drawn, sweepPoint(c.a, k / 92.0)), 0.05, feedbackPrecision)
                << "ring " << k << " at a " << c.a;
    }
    // At the end the rim is the plane circle of radius 1.2 round (0, 0, -2).
    for (double b = 0; b < 1; b += 0.05) {
        const Vec3 p = sweepPoint(1, b);
        EXPECT_NEAR(std::hypot(p.y, p.z + 2), 1.2, 1e-12);
        EXPECT_NEAR(p.x, 0, 1e-12);
    }
}

TEST_F(ProjectiveScenesGLTest, DrawingsLeaveColourMaterialOffAndTheMatrixAsFound) {
    const std::pair<const char*, std::function<void()>> drawings[] = {
        {"rainbow edge", [] { drawCrossCapEdge(0.4, true); }},
        {"plain edge", [] { drawCrossCapEdge(0.4, false); }},
        {"section", [] { drawCrossCapSection(0.7, 0.3); }},
        {"surface", [] { drawCrossCapSurface(1, true); }},
        {"sweep", [] { drawSweepSurface(0, 0.6, true); }},
        {"rim", [] { drawSweepRim(0.6); }},
        {"cross-cap scene",
         [] {
             crossCap().edgeRow->setSelectedChoice(3);
             crossCap().draw();
         }},
        {"circle scene", [] { circle().draw(); }},
    };
    for (const auto& d : drawings) {
        // State is reset for each drawing so leftovers from one cannot hide a leak in the next.
        gltest::resetState();
        // Lighting, an offset matrix and a known colour are set, so each one can be checked after
        // the drawing as found.
        glEnable(GL_LIGHTING);
        glTranslated(0.1, 0.2, -3);
        glColor4d(0.25, 0.5, 0.75, 1);
        const auto before = gltest::readMatrix(GL_MODELVIEW_MATRIX);
        d.second();
        EXPECT_FALSE(gltest::isEnabled(GL_COLOR_MATERIAL)) << d.first;
        EXPECT_EQ(gltest::readMatrix(GL_MODELVIEW_MATRIX), before) << d.first;
        EXPECT_EQ(gltest::readInteger(GL_MATRIX_MODE), GL_MODELVIEW) << d.first;
        GLdouble colour[4];
        glGetDoublev(GL_CURRENT_COLOR, colour);
        EXPECT_NEAR(colour[0], 0.25, 0.01) << d.first; // colours are kept to 8 bits or so
        EXPECT_NEAR(colour[2], 0.75, 0.01) << d.first;
        // glGetError reports the first error recorded since the last call, so any error a drawing
        // raised shows up here.
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << d.first;
    }
}

TEST_F(ProjectiveScenesGLTest, SectionTakesTheEdgeColourWhereItMeetsIt) {
    // Colour material leaves the last colour in the material: the section at b = 0.3 is drawn
    // in hue 0.15, the rainbow edge's hue at b = 0.3.
    gltest::resetState();
    drawCrossCapSection(0, 0.3);
    GLfloat diffuse[4];
    // The material is read back as floats, so expected.x, .y and .z are compared to within 1e-6.
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    const Vec3 expected = hueColourValue(0.15, 1);
    EXPECT_NEAR(diffuse[0], expected.x, 1e-6);
    EXPECT_NEAR(diffuse[1], expected.y, 1e-6);
    EXPECT_NEAR(diffuse[2], expected.z, 1e-6);
}

} // namespace
