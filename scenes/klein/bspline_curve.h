// A clamped uniform B-spline curve in 3D space, evaluated by knot-span search and Cox-de Boor.
#pragma once

#include "core/vec.h"

// Highest degree the evaluation supports; its scratch arrays hold maxBSplineDegree + 1 values.
constexpr int maxBSplineDegree = 9;

class BSplineCurve {
public:
    Vec3* controlPoints = nullptr;
    double* knots = nullptr;
    int controlPointCount = 0;
    int knotCount = 0;
    int degree = 0;

    BSplineCurve() = default;
    BSplineCurve(const BSplineCurve&) = delete;
    BSplineCurve& operator=(const BSplineCurve&) = delete;

    // n control points at the origin and the clamped uniform knot vector on [0, 1].
    // Called once per curve; degree is 1 ... maxBSplineDegree and n > degree.
    void configure(int n, int degree);
    void setControlPoint(int i, const Vec3& p);
    void setControlPoint(int i, double x, double y, double z);
    // The curve point at u, with u clamped to [0, 1].
    Vec3 pointAt(double u) const;
    // The point at u and the unit tangent from a central difference of step 0.001 (one-sided
    // near the ends, where pointAt clamps). The tangent is zero where the two samples coincide.
    void pointAndTangentAt(double u, Vec3& point, Vec3& tangent) const;
    // Frees the arrays; the owner calls it, the curve never does so by itself.
    void release();
};

// The span index s with knots[s] <= u < knots[s + 1], or the last span n - 1 for u at or past
// the last knot. A u below the first interior span (or NaN) gives the first span, `degree`.
int findKnotSpan(double u, const double* knots, int knotCount, int degree);
// Writes the degree + 1 basis values that are non-zero on `span` at u into basis[0 .. degree].
void computeBasis(int span, double u, int degree, const double* knots,
                  double basis[maxBSplineDegree + 1]);
