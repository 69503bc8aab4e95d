// Rotation of a vector within a plane.
#include "geom/vec.h"

Vec3 rotateInPlane(const Vec3& a, const Vec3& u, const Vec3& w, double c, double s) {
    const double m = a.x * u.x + a.y * u.y + a.z * u.z;
    const double l = a.x * w.x + a.y * w.y + a.z * w.z;
    return (a + u * (m * (c - 1) - l * s)) + w * (l * (c - 1) + m * s);
}
