// The little wheel in a real GL context: its shapes, how it stands and how it turns.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <cmath>
#include <functional>
#include <set>

#include "draw/wheel.h"
#include "geometry_probe.h"
#include "support/gl_context.h"

namespace {
const double pi = 3.141592653589793;
// Feedback hands positions back as floats, snapped to a small fraction of a pixel.
const double positionTolerance = 1e-5;
// Normals come back through lit float colours.
const double normalTolerance = 1e-4;

struct ShapeCase {
    const char* name;
    std::function<void()> draw;
    // Checks one vertex; returns an empty string when it is right.
    std::function<std::string(const probe::Vertex&)> check;
    size_t distinctPositions; // n - 1 steps around, the last coinciding with the first
};

std::string near(double actual, double expected, double tolerance, const char* what) {
    if (std::fabs(actual - expected) <= tolerance)
        return "";
    return std::string(what) + " is " + std::to_string(actual) + ", expected " +
           std::to_string(expected);
}

size_t countDistinct(const std::vector<probe::Vertex>& vertices) {
    std::vector<Vec3> seen;
    for (const auto& v : vertices) {
        bool found = false;
        for (const Vec3& s : seen)
            found = found || probe::distance(s, v.position) < positionTolerance * 10;
        if (!found)
            seen.push_back(v.position);
    }
    return seen.size();
}

class WheelGeometry : public testing::Test {
protected:
    void SetUp() override { gltest::resetState(); }
};

TEST_F(WheelGeometry, ShapesEmitTheirVerticesAndNormals) {
    auto band = [](double r, double h) {
        return [r, h](const probe::Vertex& v) {
            const double radius = std::hypot(v.position.x, v.position.y);
            const Vec3 outward = normalised({v.position.x, v.position.y, 0});
            return near(radius, r, positionTolerance, "radius") +
                   near(std::fabs(v.position.z), h, positionTolerance, "|z|") +
                   near(probe::distance(v.normal, outward), 0, normalTolerance, "normal error");
        };
    };
    auto face = [](double inner, double outer, double z) {
        return [inner, outer, z](const probe::Vertex& v) {
            const double radius = std::hypot(v.position.x, v.position.y);
            const double edge = std::min(std::fabs(radius - inner), std::fabs(radius - outer));
            return near(edge, 0, positionTolerance, "distance from a rim circle") +
                   near(v.position.z, z, positionTolerance, "z") +
                   near(probe::distance(v.normal, {0, 0, 1}), 0, normalTolerance, "normal error");
        };
    };
    const ShapeCase cases[] = {
        {"tyre", [] { drawWheelBand(0.3, 0.03, 30); }, band(0.3, 0.03), 58},
        {"inner rim band", [] { drawWheelBand(0.24, 0.03, 30); }, band(0.24, 0.03), 58},
        {"front face", [] { drawWheelFace(30, 0.24, 0.3, 0.03); }, face(0.24, 0.3, 0.03), 58},
        {"back face", [] { drawWheelFace(30, 0.24, 0.3, -0.03); }, face(0.24, 0.3, -0.03), 58},
        {"spoke", [] { drawWheelSpoke(0.24, 0.02, 15); },
         [](const probe::Vertex& v) {
             const Vec3 outward = normalised({v.position.x, 0, v.position.z});
             const double end = std::min(std::fabs(v.position.y), std::fabs(v.position.y - 0.24));
             return near(std::hypot(v.position.x, v.position.z), 0.02, positionTolerance,
                         "radius") +
                    near(end, 0, positionTolerance, "distance from an end") +
                    near(probe::distance(v.normal, outward), 0, normalTolerance, "normal error");
         },
         28},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto vertices = probe::allVertices(probe::capture(c.draw, 2.0));
        ASSERT_FALSE(vertices.empty());
        for (const auto& v : vertices) {
            const std::string problem = c.check(v);
            EXPECT_EQ(problem, "")
                << "at (" << v.position.x << ", " << v.position.y << ", " << v.position.z << ")";
            if (!problem.empty())
                break;
        }
        EXPECT_EQ(countDistinct(vertices), c.distinctPositions);
    }
}

std::vector<Vec3> wheelPositions(double distance) {
    std::vector<Vec3> out;
    for (const auto& v : probe::allVertices(probe::capture([=] { drawWheel(distance); }, 2.0)))
        out.push_back(v.position);
    return out;
}

// Every point of one set lies on a point of the other; turned points pass through float
// feedback and a rotation in doubles, good to well under 1e-4.
bool samePointSets(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
    auto covered = [](const std::vector<Vec3>& from, const std::vector<Vec3>& to) {
        for (const Vec3& p : from) {
            bool found = false;
            for (const Vec3& q : to)
                if (probe::distance(p, q) < 1e-4) {
                    found = true;
                    break;
                }
            if (!found)
                return false;
        }
        return true;
    };
    return !a.empty() && covered(a, b) && covered(b, a);
}

// Spoke vertices are the only ones within the tyre's half-width of the wheel's mid-plane.
std::vector<Vec3> spokes(const std::vector<Vec3>& points) {
    std::vector<Vec3> out;
    for (const Vec3& p : points)
        if (std::fabs(p.x) < 0.025)
            out.push_back(p);
    return out;
}

// Turns points about the axle (the x axis through the wheel's centre) by `degrees`.
std::vector<Vec3> turnedAboutAxle(const std::vector<Vec3>& points, double degrees) {
    const double c = std::cos(degrees * pi / 180), s = std::sin(degrees * pi / 180);
    std::vector<Vec3> out;
    for (const Vec3& p : points) {
        const double y = p.y - 0.3, z = p.z;
        out.push_back({p.x, 0.3 + c * y - s * z, s * y + c * z});
    }
    return out;
}

TEST_F(WheelGeometry, StandsOnThePlaneWithOneSpokeUpright) {
    const auto points = wheelPositions(0.0);
    ASSERT_FALSE(points.empty());
    double lowest = 1e9;
    std::set<long> spokeDirections;
    for (const Vec3& p : points) {
        lowest = std::min(lowest, p.y);
        // Spoke vertices are the only ones within the tyre's half-width of the mid-plane;
        // their far ends lie 0.24 from the axle.
        const double fromAxle = std::hypot(p.y - 0.3, p.z);
        if (std::fabs(p.x) < 0.025 && fromAxle > 0.2) {
            const double degrees = std::atan2(p.y - 0.3, p.z) * 180 / pi;
            // A tip vertex sits up to atan(0.02 / 0.24), under 5 degrees, off its spoke's line.
            const double fromUpright = std::remainder(degrees - 90.0, 120.0);
            EXPECT_LT(std::fabs(fromUpright), 5.0) << "spoke tip at " << degrees << " degrees";
            spokeDirections.insert(std::lround(degrees - fromUpright));
        }
    }
    EXPECT_EQ(spokeDirections, (std::set<long>{-150, -30, 90}));
    // The tyre is a polygon of 29 sides: its lowest corner may stand 0.3 (1 - cos(pi / 29))
    // above the plane, and no point lies below it.
    EXPECT_GE(lowest, -positionTolerance);
    EXPECT_LE(lowest, 0.3 * (1 - std::cos(pi / 29)) + positionTolerance);
}

TEST_F(WheelGeometry, RollsByDistanceOverRadius) {
    const auto still = wheelPositions(0.0);
    // A quarter turn backwards about the axle for 0.3 pi / 2 rolled.
    const auto quarter = wheelPositions(0.3 * pi / 2);
    EXPECT_FALSE(samePointSets(quarter, still));
    EXPECT_TRUE(samePointSets(quarter, turnedAboutAxle(still, -90.0)));
    EXPECT_FALSE(samePointSets(quarter, turnedAboutAxle(still, 90.0)));
    // Three spokes repeat every third of a turn, 0.2 pi of rolling (the 29-sided tyre does not,
    // though no eye can tell); a full turn is 0.6 pi.
    EXPECT_TRUE(samePointSets(spokes(wheelPositions(0.2 * pi)), spokes(still)));
    EXPECT_FALSE(samePointSets(spokes(wheelPositions(0.1 * pi)), spokes(still)));
    EXPECT_TRUE(samePointSets(wheelPositions(0.6 * pi), still));
}

TEST_F(WheelGeometry, KeepsTheMatrixAndLeavesTheSpokeMaterial) {
    glMatrixMode(GL_MODELVIEW);
    glTranslated(1, 2, 3);
    const auto before = gltest::readMatrix(GL_MODELVIEW_MATRIX);
    drawWheel(1.234);
    EXPECT_EQ(gltest::readMatrix(GL_MODELVIEW_MATRIX), before);
    EXPECT_EQ(gltest::readInteger(GL_MATRIX_MODE), GL_MODELVIEW);
    for (GLenum face : {GL_FRONT, GL_BACK}) {
        GLfloat diffuse[4], shininess = 0;
        glGetMaterialfv(face, GL_DIFFUSE, diffuse);
        glGetMaterialfv(face, GL_SHININESS, &shininess);
        EXPECT_FLOAT_EQ(diffuse[0], 0.8f);
        EXPECT_FLOAT_EQ(diffuse[1], 0.7f);
        EXPECT_FLOAT_EQ(diffuse[2], 0.8f);
        EXPECT_FLOAT_EQ(shininess, 120.0f);
    }
}
} // namespace
