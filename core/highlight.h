// Where a light's highlight can show at all, worked out as fixed-function lighting works it out.
#pragma once

#include "core/vec.h"

// A placement into eye coordinates built as the model-view matrix is built, in doubles:
// each call multiplies on the right, as the matching gl call would.
class EyePlacement {
public:
    EyePlacement(); // the identity

    void translate(double x, double y, double z);
    // degrees about the axis, as glRotated turns
    void rotate(double degrees, const Vec3& axis);
    // a column-major matrix, as glMultMatrixf takes it
    void multiply(const float* columnMajor);

    Vec3 point(const Vec3& p) const;
    // A normal's direction in eye coordinates; the placements here are rigid, so the
    // normal turns as a direction does.
    Vec3 direction(const Vec3& v) const;

private:
    double m_[16]; // column-major
    void multiply(const double* columnMajor);
};

// A positional light, in eye coordinates, and the specular colour it and the material give
// together (the same in every channel).
struct HighlightLight {
    Vec3 position;
    double specular = 0.0;
    double shininess = 0.0;
};

// Whether a vertex at eye-space point p with normal n can add anything to an 8-bit colour
// channel through the light's specular term with a local viewer, on either side of its
// surface (two-sided lighting turns the normal round for back faces). The answer errs
// towards yes: it is no only where the term stays below a fifth of one level.
class HighlightFinder {
public:
    explicit HighlightFinder(const HighlightLight& light);
    bool canShow(const Vec3& p, const Vec3& n) const;

private:
    HighlightLight light_;
    double leastFacing_; // the cosine to the halfway vector where the term reaches that fifth
};
