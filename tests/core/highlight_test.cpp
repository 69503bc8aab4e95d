// Where the scene's light can add a highlight: the cases that decide it, on both sides.
#include <cmath>
#include <gtest/gtest.h>

#include "core/highlight.h"

namespace {

// The scene's light above and in front of the eye, with a shininess of 50.
const HighlightLight light = {{0, 10, 10}, 0.8, 50};

// A point straight ahead; the halfway vector between the light and the eye seen from it.
const Vec3 ahead = {0, 0, -10};
Vec3 halfwayAt(const Vec3& p) {
    return normalised(normalised(light.position - p) + normalised(-1.0 * p));
}

// The normal `degrees` away from the halfway vector, turned about the x axis.
Vec3 tiltedFromHalfway(double degrees) {
    const Vec3 h = halfwayAt(ahead);
    const double a = degrees * 3.14159265358979323846 / 180;
    return {h.x, h.y * std::cos(a) - h.z * std::sin(a), h.y * std::sin(a) + h.z * std::cos(a)};
}

struct HighlightCase {
    const char* name;
    Vec3 normal;
    bool shows;
};

TEST(Highlight, ShowsWhereTheSpecularTermReachesAFifthOfALevel) {
    // 0.8 cos^50 falls to a fifth of a level (0.2 / 255) at about 29.5 degrees.
    const HighlightCase cases[] = {
        {"facing the halfway vector", tiltedFromHalfway(0), true},
        {"25 degrees off", tiltedFromHalfway(25), true},
        {"35 degrees off", tiltedFromHalfway(35), false},
        {"the back side facing it (two-sided lighting)", -1.0 * tiltedFromHalfway(0), true},
        {"edge on to the halfway vector", tiltedFromHalfway(90), false},
        {"an unnormalised normal", 7.0 * tiltedFromHalfway(10), true},
        {"no normal at all: undefined, so counted", {0, 0, 0}, true},
    };
    for (const HighlightCase& c : cases)
        EXPECT_EQ(HighlightFinder(light).canShow(ahead, c.normal), c.shows)
            << c.name << ": normal " << c.normal.x << " " << c.normal.y << " " << c.normal.z;
}

TEST(Highlight, NoneOnASideTurnedAwayFromTheLight) {
    // Light behind and above the point, eye in front: this normal leans towards the halfway
    // vector (a term of 0.63 with shininess 1) but away from the light, and its back side
    // faces away from the halfway vector.
    const HighlightLight behind = {{0, 10, -20}, 0.8, 1};
    const Vec3 p = {0, 0, -10};
    EXPECT_FALSE(HighlightFinder(behind).canShow(p, {0, 0.5, 0.866}));
    // With no shininess the term is the light's whole specular wherever the side is lit.
    const HighlightLight flat = {{0, 10, 10}, 0.8, 0};
    EXPECT_TRUE(HighlightFinder(flat).canShow(ahead, {0, 1, 0}));
    EXPECT_TRUE(HighlightFinder(flat).canShow(ahead, {0, -1, 0})) << "the back side is lit";
}

TEST(Highlight, NothingAddsWithoutSpecular) {
    const HighlightLight dark = {{0, 10, 10}, 0.0, 50};
    EXPECT_FALSE(HighlightFinder(dark).canShow(ahead, tiltedFromHalfway(0)));
}

} // namespace
