// Vector lengths, normalising and rotation within a plane.
#include "core/vec.h"

#include <cmath>

double length(const Vec3& v) {
    return std::sqrt(dot(v, v));
}

Vec3 normalised(const Vec3& v) {
    const double l = length(v);
    return l > 0.0 ? (1.0 / l) * v : v;
}

Vec3 rotateInPlane(const Vec3& a, const Vec3& u, const Vec3& w, double c, double s) {
    const double m = dot(a, u);
    const double l = dot(a, w);
    // Adds to a the change in each in-plane component: along u, m becomes m·c − l·s, and along w,
    // l becomes l·c + m·s. With a = u, c = 0 and s = 1 the result is w.
    return (a + u * (m * (c - 1) - l * s)) + w * (l * (c - 1) + m * s);
}
