// B-spline evaluation: knot vector, span search, basis functions, points and tangents.
#include "scenes/klein/bspline_curve.h"

#include <cmath>

// The knot vector repeats 0 and 1 degree + 1 times at its ends and spaces the interior knots
// evenly; for n = 5 and degree 2 that gives knotCount 8 and knots 0, 0, 0, 1/3, 2/3, 1, 1, 1.
void BSplineCurve::configure(int n, int d) {
    controlPointCount = n;
    degree = d;
    controlPoints = new Vec3[n]();
    knotCount = n + d + 1;
    knots = new double[knotCount]();
    const int m = knotCount;
    for (int j = 0; j <= d; ++j) {
        knots[j] = 0.0;
        knots[m - 1 - j] = 1.0;
    }
    for (int k = 1; k <= n - d - 1; ++k)
        knots[d + k] = double(k) / double(n - d);
}

void BSplineCurve::setControlPoint(int i, const Vec3& p) {
    controlPoints[i] = p;
}

void BSplineCurve::setControlPoint(int i, double x, double y, double z) {
    controlPoints[i] = {x, y, z};
}

Vec3 BSplineCurve::pointAt(double u) const {
    // Written so that NaN also lands on the start instead of reaching the span search.
    if (!(u >= 0.0))
        u = 0.0;
    if (u > 1.0)
        u = 1.0;
    // The span lies between degree and n - 1, so the control point indices span - degree + i stay
    // within 0 .. n - 1.
    const int span = findKnotSpan(u, knots, knotCount, degree);
    double basis[maxBSplineDegree + 1];
    computeBasis(span, u, degree, knots, basis);
    Vec3 p;
    for (int i = 0; i <= degree; ++i)
        p = p + basis[i] * controlPoints[span - degree + i];
    return p;
}

void BSplineCurve::pointAndTangentAt(double u, Vec3& point, Vec3& tangent) const {
    point = pointAt(u);
    const Vec3 d = pointAt(u + 0.001) - pointAt(u - 0.001);
    const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    tangent = length > 0.0 ? (1.0 / length) * d : Vec3{};
}

void BSplineCurve::release() {
    delete[] controlPoints;
    delete[] knots;
    controlPoints = nullptr;
    knots = nullptr;
}

int findKnotSpan(double u, const double* knots, int knotCount, int degree) {
    const int m = knotCount;
    // At u equal to the last knot the half-open interval test below would match no span, so the
    // last non-empty span is given directly.
    if (u >= knots[m - 1])
        return m - degree - 2;
    // Below the first span (or NaN) the bisection below would never find its interval.
    if (!(u >= knots[degree]))
        return degree;
    int low = degree;
    int high = m - degree - 1;
    int mid = (low + high) / 2;
    // The search keeps knots[low] <= u < knots[high]; with the knots above and u = 0.5 it starts
    // at low 2, high 5, and mid 3 already holds 1/3 <= 0.5 < 2/3.
    while (!(knots[mid] <= u && u < knots[mid + 1])) {
        if (u < knots[mid])
            high = mid;
        else
            low = mid;
        mid = (low + high) / 2;
    }
    return mid;
}

void computeBasis(int span, double u, int degree, const double* knots,
                  double basis[maxBSplineDegree + 1]) {
    double left[maxBSplineDegree + 1];
    double right[maxBSplineDegree + 1];
    basis[0] = 1.0;
    for (int j = 1; j <= degree; ++j) {
        // left[j] and right[j] are the distances from u to the knots j places before and after the
        // span, which the recurrence reuses instead of recomputing.
        left[j] = u - knots[span + 1 - j];
        right[j] = knots[span + j] - u;
        double saved = 0.0;
        for (int r = 0; r < j; ++r) {
            const double temp = basis[r] / (right[r + 1] + left[j - r]);
            basis[r] = saved + right[r + 1] * temp;
            saved = left[j - r] * temp;
        }
        // After the last round the degree + 1 values sum to 1, so pointAt gives a weighted average
        // of control points.
        basis[j] = saved;
    }
}
