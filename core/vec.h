// Plain 2D and 3D vector values and the few operations shared across the program.
#pragma once

struct Vec2 {
    double x = 0.0;
    double y = 0.0;
};

struct Vec3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

inline Vec3 operator+(const Vec3& a, const Vec3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(const Vec3& a, const Vec3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator*(double s, const Vec3& v) {
    return {s * v.x, s * v.y, s * v.z};
}
inline Vec3 operator*(const Vec3& v, double s) {
    return {s * v.x, s * v.y, s * v.z};
}

inline Vec2 operator+(const Vec2& a, const Vec2& b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(const Vec2& a, const Vec2& b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(double s, const Vec2& v) {
    return {s * v.x, s * v.y};
}
inline Vec2 operator*(const Vec2& v, double s) {
    return {s * v.x, s * v.y};
}

inline double dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double length(const Vec3& v);

// The unit vector along v; a zero vector stays zero, so that a degenerate frame gives a zero
// normal rather than NaNs.
Vec3 normalised(const Vec3& v);

// Turns the part of `a` lying in the plane spanned by the orthonormal pair (u, w) by the angle
// whose cosine and sine are c and s, from u toward w; the part outside the plane is kept.
// This is the right-handed rotation about u x w.
Vec3 rotateInPlane(const Vec3& a, const Vec3& u, const Vec3& w, double c, double s);
