// The strip's faces and pictures as GL receives them: positions, normals, caps and the cache.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "core/elapsed_time.h"
#include "geometry_probe.h"
#include "scenes/moebius/strip_model.h"
#include "scenes/moebius/strip_scene.h"
#include "support/gl_context.h"

namespace {
const double pi = 3.141592653589793;
// Feedback positions are floats of a cube of side 16: a few ulps of 8.
const double positionTolerance = 1e-5;
// Normals come back through lit float colours.
const double normalTolerance = 1e-4;

struct Expected {
    Vec3 position;
    Vec3 normal;
};

// Strip coordinates of a point of the closed ring: the frame's centre, across and normal
// vectors at x all lie in the half-plane through the ring's axis that holds the point.
struct StripPoint {
    double x, u, v;
};
StripPoint stripCoordinates(const StripModel& strip, const Vec3& q) {
    const double phi = std::atan2(q.y, -q.x);
    const double x = (phi / pi + 1.0) / 2.0;
    Vec3 p, u, n;
    strip.frameAt(x, p, u, n);
    return {x, dot(q - p, u), dot(q - p, n)};
}

// Captures drawStrip in the strip's own coordinates, undoing its turn to the viewer.
std::vector<probe::Vertex> captureStrip(StripModel& strip) {
    return probe::allVertices(probe::capture(
        [&] {
            glRotatef(90.0f, 0.0f, 1.0f, 0.0f);
            glRotatef(-90.0f, 0.0f, 0.0f, 1.0f);
            strip.drawStrip();
        },
        8.0));
}

class StripGeometry : public testing::Test {
protected:
    StripModel strip;
    void SetUp() override {
        gltest::resetState();
        // Bent part of the way, an odd twist and half pulled apart: every term of the frame
        // and of the displacement counts.
        strip.bend = 0.7;
        strip.twist = 2.5;
        strip.separation = 0.5;
    }
    void TearDown() override { releaseElapsedTime(); }

    // The two vertices and normal of a face sample at x.
    void sample(std::vector<Expected>& out, double x, double a, double b, double c, double d,
                double nu, double nv, double shift) const {
        Vec3 p, u, n;
        strip.frameAt(x, p, u, n);
        const Vec3 moved = p + 0.25 * shift * strip.separationAt(x) * u;
        const Vec3 normal = normalised(nu * u + nv * n);
        out.push_back({moved + a * u + b * n, normal});
        out.push_back({moved + c * u + d * n, normal});
    }
    std::vector<Expected> bandVertices(double fa, double fb, double x1, double x2,
                                       int segments) const {
        std::vector<Expected> out;
        for (int i = 0; i <= segments; ++i) {
            Vec3 p, u, n;
            strip.frameAt(x1 + i * (x2 - x1) / segments, p, u, n);
            for (double v : {0.025, -0.025}) {
                out.push_back({p + (fa - 0.5) * u + v * n, n});
                out.push_back({p + (fb - 0.5) * u + v * n, n});
            }
        }
        return out;
    }
};

struct PrimitiveCase {
    const char* name;
    std::function<void(const StripModel&)> draw;
    std::function<std::vector<Expected>()> expected;
};

TEST_F(StripGeometry, PrimitivesEmitTheirVerticesAndNormals) {
    const PrimitiveCase cases[] = {
        {"upper face, moved",
         [](const StripModel& s) { s.drawLongFace(0.5, 0.025, -0.5, 0.025, 0, -1, 1); },
         [&] {
             std::vector<Expected> out;
             for (int i = 0; i <= 256; ++i)
                 sample(out, i / 256.0, 0.5, 0.025, -0.5, 0.025, 0, -1, 1);
             return out;
         }},
        {"edge face, moved back twice",
         [](const StripModel& s) { s.drawLongFace(-0.5, 0.025, -0.5, -0.025, 1, 0, -2); },
         [&] {
             std::vector<Expected> out;
             for (int i = 0; i <= 256; ++i)
                 sample(out, i / 256.0, -0.5, 0.025, -0.5, -0.025, 1, 0, -2);
             return out;
         }},
        {"face part",
         [](const StripModel& s) {
             s.drawLongFacePart(-0.5, -0.025, 0.5, -0.025, 0, 1, 1, 0.05, 0.0875, 10);
         },
         [&] {
             // Eleven sample pairs from x = 0.05 to x = 0.0875.
             std::vector<Expected> out;
             for (int i = 0; i <= 10; ++i)
                 sample(out, 0.05 + i * 0.00375, -0.5, -0.025, 0.5, -0.025, 0, 1, 1);
             return out;
         }},
        {"offset face, never separated",
         [](const StripModel& s) { s.drawOffsetFace(0.96, 0.025, 0.04, 0.025, 0, -1, -1.1, 0.14); },
         [&] {
             std::vector<Expected> out;
             for (int i = 0; i <= 256; ++i)
                 sample(out, i / 256.0, 0.96 - 1.1, 0.165, 0.04 - 1.1, 0.165, 0, -1, 0);
             return out;
         }},
        {"end caps", [](const StripModel& s) { s.drawEndCaps(-0.5, -0.025, 0.5, 0.025, 0.2, 0.8); },
         [&] {
             std::vector<Expected> out;
             for (double x : {0.2, 0.8}) {
                 Vec3 p, u, n;
                 strip.frameAt(x, p, u, n);
                 const Vec3 forward = normalised(cross(n, u));
                 for (Vec3 corner : {Vec3{-0.5, -0.025, 0}, Vec3{-0.5, 0.025, 0},
                                     Vec3{0.5, 0.025, 0}, Vec3{0.5, -0.025, 0}})
                     out.push_back({p + corner.x * u + corner.y * n, forward});
             }
             return out;
         }},
        {"band", [](const StripModel& s) { s.drawBand(0.35, 0.65, 0.1, 0.4); },
         [&] { return bandVertices(0.35, 0.65, 0.1, 0.4, 83); }},
        {"band, whole length", [](const StripModel& s) { s.drawBand(0.0, 0.3, 0.0, 1.0); },
         [&] { return bandVertices(0.0, 0.3, 0.0, 1.0, 256); }},
        {"band, short", [](const StripModel& s) { s.drawBand(0.0, 0.3, 0.3313, 0.3353); },
         [&] { return bandVertices(0.0, 0.3, 0.3313, 0.3353, 10); }},
        {"band segment", [](const StripModel& s) { s.drawBandSegment(0.2, 0.6, 0.3, 0.34); },
         [&] { return bandVertices(0.2, 0.6, 0.3, 0.34, 1); }},
    };
    for (const PrimitiveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto captured = probe::allVertices(probe::capture([&] { c.draw(strip); }, 8.0));
        const auto expected = c.expected();
        ASSERT_FALSE(captured.empty());
        // Each vertex drawn is one of the expected ones and carries its normal.
        int wrong = 0;
        for (const auto& v : captured) {
            const Expected* match = nullptr;
            for (const Expected& e : expected)
                if (probe::distance(e.position, v.position) < positionTolerance)
                    match = &e;
            if (!match) {
                ADD_FAILURE() << "unexpected vertex (" << v.position.x << ", " << v.position.y
                              << ", " << v.position.z << ")";
            } else {
                EXPECT_NEAR(probe::distance(v.normal, match->normal), 0.0, normalTolerance)
                    << "normal (" << v.normal.x << ", " << v.normal.y << ", " << v.normal.z
                    << ") at (" << v.position.x << ", " << v.position.y << ", " << v.position.z
                    << "), expected (" << match->normal.x << ", " << match->normal.y << ", "
                    << match->normal.z << ")";
                if (probe::distance(v.normal, match->normal) >= normalTolerance)
                    ++wrong;
            }
            if (!match || wrong > 0)
                break;
        }
        // And every expected vertex is drawn: no sample missing, none extra.
        for (const Expected& e : expected) {
            bool found = false;
            for (const auto& v : captured)
                found = found || probe::distance(e.position, v.position) < positionTolerance;
            if (!found) {
                ADD_FAILURE() << "missing vertex (" << e.position.x << ", " << e.position.y << ", "
                              << e.position.z << ")";
                break;
            }
        }
    }
}

TEST_F(StripGeometry, DegenerateRequestsDrawSafely) {
    // No segments: nothing to draw, and no division by zero.
    EXPECT_TRUE(probe::capture([&] {
                    strip.drawLongFacePart(0.5, 0.025, -0.5, 0.025, 0, -1, 0, 0.1, 0.2, 0);
                }).empty());
    // A reversed interval is drawn in one segment: two samples on each face.
    const auto reversed =
        probe::allVertices(probe::capture([&] { strip.drawBand(0.2, 0.4, 0.9, 0.1); }, 8.0));
    std::vector<Vec3> distinct;
    for (const auto& v : reversed) {
        bool seen = false;
        for (const Vec3& d : distinct)
            seen = seen || probe::distance(d, v.position) < positionTolerance;
        if (!seen)
            distinct.push_back(v.position);
    }
    EXPECT_EQ(distinct.size(), 8u);
    // Region colours outside the palette show as unpainted instead of reading past it.
    strip.mode = Map;
    const std::int32_t odd[6] = {99, -1, 7, 0, 6, 1 << 30};
    std::copy(odd, odd + 6, strip.regionColour);
    EXPECT_FALSE(captureStrip(strip).empty());
}

// Vertices of a cap: on an end of the strip, with the normal along the strip.
int capVertices(const StripModel& strip, const std::vector<probe::Vertex>& vertices) {
    int count = 0;
    for (double x : {0.0, 1.0}) {
        Vec3 p, u, n;
        strip.frameAt(x, p, u, n);
        const Vec3 along = normalised(cross(n, u));
        for (const auto& v : vertices)
            if (probe::distance(v.position, p) < 0.6 && std::fabs(dot(v.normal, along)) > 0.999)
                ++count;
    }
    return count;
}

TEST_F(StripGeometry, PlainStripHasEndCapsUntilItCloses) {
    strip.mode = Plain;
    strip.progress = 0.999;
    const auto open = captureStrip(strip);
    EXPECT_DOUBLE_EQ(strip.bend, 0.999);
    EXPECT_GT(capVertices(strip, open), 0);
    strip.progress = 1.0;
    const auto closed = captureStrip(strip);
    EXPECT_EQ(capVertices(strip, closed), 0);
    EXPECT_LT(closed.size(), open.size());
}

struct Spread {
    double minAbsU = 1e9, maxAbsU = 0, minAbsV = 1e9, maxAbsV = 0;
};
Spread spreadOf(const StripModel& strip, const std::vector<probe::Vertex>& vertices) {
    Spread s;
    for (const auto& v : vertices) {
        const StripPoint q = stripCoordinates(strip, v.position);
        s.minAbsU = std::min(s.minAbsU, std::fabs(q.u));
        s.maxAbsU = std::max(s.maxAbsU, std::fabs(q.u));
        s.minAbsV = std::min(s.minAbsV, std::fabs(q.v));
        s.maxAbsV = std::max(s.maxAbsV, std::fabs(q.v));
    }
    return s;
}

struct PictureCase {
    const char* name;
    int mode;
    double progress;
    int middleBand;
    Spread expected; // of |u| and |v| over every vertex drawn
};

TEST_F(StripGeometry, CutAndSlidingPiecesStandWhereTheyShould) {
    const double c = 1.0 / 6.0;
    const PictureCase cases[] = {
        {"cut in two, touching", CutInTwo, 0.0, 0, {0.0, 0.5, 0.025, 0.025}},
        {"cut in two, apart", CutInTwo, 1.0, 0, {0.25, 0.75, 0.025, 0.025}},
        // Vertices lie on the edges of the pieces: the middle one's at |u| = c.
        {"cut in three, touching", CutInThree, 0.0, 0, {c, 0.5, 0.025, 0.025}},
        {"cut in three, apart", CutInThree, 1.0, 0, {c, 1.0, 0.025, 0.025}},
        {"cut in three, highlighted", CutInThree, 1.0, 1, {c, 1.0, 0.025, 0.025}},
        // Without the middle piece only the outer ones remain, their cut edges included.
        {"cut in three, middle removed", CutInThree, 1.0, 2, {c + 0.5, 1.0, 0.025, 0.025}},
        {"sliding apart", Sliding, 0.0, 0, {0.1, 1.1, 0.025, 0.025}},
        // Both cover the middle, their inner margin lines 0.04 from the ends.
        {"sliding, A over B", Sliding, 0.125, 0, {0.46, 0.5, 0.115, 0.165}},
        {"sliding, again apart", Sliding, 0.5, 0, {0.1, 1.1, 0.025, 0.025}},
    };
    for (const PictureCase& pc : cases) {
        SCOPED_TRACE(pc.name);
        strip.mode = pc.mode;
        strip.progress = pc.progress;
        strip.middleBand = pc.middleBand;
        strip.twist = pi;
        const Spread s = spreadOf(strip, captureStrip(strip));
        EXPECT_EQ(strip.bend, 1.0);
        // Strip coordinates are recovered through float positions and an atan2.
        const double t = 1e-4;
        EXPECT_NEAR(s.minAbsU, pc.expected.minAbsU, t);
        EXPECT_NEAR(s.maxAbsU, pc.expected.maxAbsU, t);
        EXPECT_NEAR(s.minAbsV, pc.expected.minAbsV, t);
        EXPECT_NEAR(s.maxAbsV, pc.expected.maxAbsV, t);
    }
}

TEST_F(StripGeometry, CutInThreeOpensOnlyAroundAQuarterAtSmallSeparation) {
    strip.mode = CutInThree;
    strip.progress = 0.2;
    strip.twist = pi;
    const auto vertices = captureStrip(strip);
    struct Reach {
        int sample;
        double widest; // the outer edges stand at 0.5 + 0.5 s(x)
    };
    const Reach reaches[] = {
        {64, 0.8},                                             // x = 0.25: 0.3 out
        {16, 0.5},                                             // x = 0.0625, before 0.066
        {18, 0.5 + 0.5 * (std::sin(2 * pi * 18 / 256) - 0.4)}, // just after it
        {112, 0.5},                                            // x = 0.4375, after 0.434
        {192, 0.5},                                            // x = 0.75
    };
    for (const Reach& r : reaches) {
        double widest = 0;
        for (const auto& v : vertices) {
            const StripPoint q = stripCoordinates(strip, v.position);
            if (std::fabs(q.x - r.sample / 256.0) < 1e-6)
                widest = std::max(widest, std::fabs(q.u));
        }
        // Recovered through float positions and an atan2.
        EXPECT_NEAR(widest, r.widest, 1e-4) << "sample " << r.sample;
    }
}

TEST_F(StripGeometry, SlidingRepeatsEveryHalf) {
    strip.mode = Sliding;
    for (double p : {0.0, 0.1, 0.3}) {
        strip.progress = p;
        const auto first = captureStrip(strip);
        strip.progress = p + 0.5;
        const auto second = captureStrip(strip);
        ASSERT_EQ(first.size(), second.size());
        double worst = 0;
        for (size_t i = 0; i < first.size(); ++i)
            worst = std::max(worst, probe::distance(first[i].position, second[i].position));
        // cos and sin of 4 pi p and of 4 pi p + 2 pi differ in the last bits only.
        EXPECT_LT(worst, positionTolerance) << "progress " << p;
    }
}

// The cache is always built in the render mode, as in the program.
class WheelsPicture : public StripGeometry {
protected:
    void SetUp() override {
        StripGeometry::SetUp();
        strip = StripModel();
        strip.mode = Wheels;
    }
    void TearDown() override {
        if (strip.listId != 0)
            glDeleteLists(strip.listId, 1);
        StripGeometry::TearDown();
    }
    // Replaces the cached strip by an empty list, leaving only what drawStrip adds afresh.
    void emptyTheCache() {
        glNewList(strip.listId, GL_COMPILE);
        glEndList();
    }
};

// A Moebius exhibit, for the projection and the light it sets up before drawing.
Scene& moebiusExhibit() {
    static SliderStripScene scene("Moebius", "Dal quadrato al nastro di Moebius", "", Plain);
    return scene;
}

// The whole frame of drawStrip as the exhibits show it: lit, 10 units away, seen from above.
std::vector<unsigned char> frameOf(StripModel& strip) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    moebiusExhibit().reshape(gltest::windowWidth, gltest::windowHeight);
    moebiusExhibit().setupGL();
    glTranslated(0, 0, -10);
    glRotated(30, 1, 0, 0);
    strip.drawStrip();
    std::vector<unsigned char> pixels(size_t(gltest::windowWidth) * gltest::windowHeight * 3);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, gltest::windowWidth, gltest::windowHeight, GL_RGB, GL_UNSIGNED_BYTE,
                 pixels.data());
    return pixels;
}

// The cache is compared through whole frames: Mesa's software driver crashes replaying, in
// feedback mode, a list that mixes quad strips and polygons, as the sliced picture does.
TEST_F(WheelsPicture, CompilesTheCacheOnceAndRebuildsItOnlyWhenDirty) {
    EXPECT_EQ(strip.listId, 0u);
    const auto plain = frameOf(strip);
    EXPECT_FALSE(strip.listDirty);
    EXPECT_TRUE(glIsList(strip.listId));

    // A new variant without the dirty flag keeps the picture that was cached.
    strip.listVariant = 1;
    EXPECT_TRUE(frameOf(strip) == plain);
    strip.listDirty = true;
    const auto sliced = frameOf(strip);
    EXPECT_FALSE(strip.listDirty);
    EXPECT_FALSE(sliced == plain);
    strip.listVariant = 2;
    strip.listDirty = true;
    const auto transparent = frameOf(strip);
    EXPECT_FALSE(transparent == plain);
    EXPECT_FALSE(transparent == sliced);

    // Not dirty: the list is called as it stands, not rebuilt.
    emptyTheCache();
    EXPECT_TRUE(captureStrip(strip).empty());
}

TEST_F(WheelsPicture, WheelRunsOnOneFaceThenTheOther) {
    strip.drawStrip(); // builds the cache
    emptyTheCache();
    driveElapsedTime(3000);
    strip.addWheel();
    struct Moment {
        int ms;
        double x;    // where the wheel is along the strip
        double side; // +1 on the face N points to at x, -1 on the opposite one
    };
    const Moment moments[] = {
        {3000, 1.0, 1},
        {5500, 1.25, 1},
        {15500, 1.25, -1}, // a lap later it passes there on the other face
        {25500, 1.25, 1},  // and two laps later on the starting one
    };
    for (const Moment& m : moments) {
        driveElapsedTime(m.ms);
        strip.wheelTime = m.ms; // as a frame's advance sets it
        const auto wheel = captureStrip(strip);
        ASSERT_FALSE(wheel.empty()) << "at " << m.ms << " ms";
        Vec3 sum;
        for (const auto& v : wheel)
            sum = sum + v.position;
        const Vec3 centre = (1.0 / wheel.size()) * sum;
        Vec3 p, u, n;
        strip.frameAt(m.x, p, u, n);
        // The wheel's centre stands its radius above the face.
        const Vec3 expected = p + m.side * (0.025 + 0.3) * n;
        // The mean of the drawn vertices repeats some tyre corners more often than others,
        // which moves it off the hub by up to a few hundredths.
        EXPECT_LT(probe::distance(centre, expected), 0.03)
            << "at " << m.ms << " ms the wheel is at (" << centre.x << ", " << centre.y << ", "
            << centre.z << "), expected (" << expected.x << ", " << expected.y << ", " << expected.z
            << ")";
    }
}

struct HygieneCase {
    int mode;
    int listVariant;
};

TEST_F(StripGeometry, DrawingLeavesTheStateAsItFoundIt) {
    const HygieneCase cases[] = {{Plain, 0},   {Wheels, 2},     {CutInTwo, 0},
                                 {Sliding, 0}, {CutInThree, 0}, {Map, 0}};
    for (const HygieneCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        StripModel s;
        s.mode = c.mode;
        s.listVariant = c.listVariant;
        s.progress = 0.5;
        s.addWheel();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslated(0, 0, -10);
        const GLfloat diffuse[4] = {0.1f, 0.2f, 0.3f, 1.0f};
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, diffuse);
        const auto before = gltest::readMatrix(GL_MODELVIEW_MATRIX);
        s.drawStrip();
        EXPECT_EQ(gltest::readMatrix(GL_MODELVIEW_MATRIX), before);
        EXPECT_EQ(gltest::readInteger(GL_MATRIX_MODE), GL_MODELVIEW);
        EXPECT_FALSE(gltest::isEnabled(GL_BLEND));
        EXPECT_EQ(gltest::readInteger(GL_DEPTH_WRITEMASK), GL_TRUE);
        GLfloat now[4];
        glGetMaterialfv(GL_FRONT, GL_DIFFUSE, now);
        EXPECT_FLOAT_EQ(now[0], 0.1f);
        EXPECT_FLOAT_EQ(now[2], 0.3f);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}
} // namespace
