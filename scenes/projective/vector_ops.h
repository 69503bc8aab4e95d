// Dot and cross products and normalising, for the projective plane geometry.
#pragma once

#include <cmath>

#include "geom/vec.h"

namespace projective {

inline double dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The unit vector along v; a zero vector stays zero, so that a degenerate frame gives a zero
// normal rather than NaNs.
inline Vec3 normalised(const Vec3& v) {
    const double length = std::sqrt(dot(v, v));
    return length > 0.0 ? (1.0 / length) * v : v;
}

} // namespace projective
