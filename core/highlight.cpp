// Where a light's highlight can show at all, worked out as fixed-function lighting works it out.
#include "core/highlight.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

EyePlacement::EyePlacement() : m_{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}

void EyePlacement::multiply(const double* b) {
    double r[16];
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += m_[k * 4 + row] * b[column * 4 + k];
            r[column * 4 + row] = sum;
        }
    for (int i = 0; i < 16; ++i)
        m_[i] = r[i];
}

void EyePlacement::multiply(const float* columnMajor) {
    double b[16];
    for (int i = 0; i < 16; ++i)
        b[i] = columnMajor[i];
    multiply(b);
}

void EyePlacement::translate(double x, double y, double z) {
    const double b[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
    multiply(b);
}

void EyePlacement::rotate(double degrees, const Vec3& axis) {
    const Vec3 u = normalised(axis);
    const double a = degrees * 3.14159265358979323846 / 180.0;
    const double c = std::cos(a), s = std::sin(a), t = 1 - c;
    const double b[16] = {t * u.x * u.x + c,
                          t * u.x * u.y + s * u.z,
                          t * u.x * u.z - s * u.y,
                          0,
                          t * u.x * u.y - s * u.z,
                          t * u.y * u.y + c,
                          t * u.y * u.z + s * u.x,
                          0,
                          t * u.x * u.z + s * u.y,
                          t * u.y * u.z - s * u.x,
                          t * u.z * u.z + c,
                          0,
                          0,
                          0,
                          0,
                          1};
    multiply(b);
}

Vec3 EyePlacement::point(const Vec3& p) const {
    return {m_[0] * p.x + m_[4] * p.y + m_[8] * p.z + m_[12],
            m_[1] * p.x + m_[5] * p.y + m_[9] * p.z + m_[13],
            m_[2] * p.x + m_[6] * p.y + m_[10] * p.z + m_[14]};
}

Vec3 EyePlacement::direction(const Vec3& v) const {
    return {m_[0] * v.x + m_[4] * v.y + m_[8] * v.z, m_[1] * v.x + m_[5] * v.y + m_[9] * v.z,
            m_[2] * v.x + m_[6] * v.y + m_[10] * v.z};
}

HighlightFinder::HighlightFinder(const HighlightLight& light) : light_(light) {
    // A fifth of a level: the driver works in floats and rounds the colour to the nearest
    // level, so a term this far below half a level can only ever round to nothing.
    const double least = 0.2 / 255.0;
    if (!(light.specular >= least))
        leastFacing_ = 2; // beyond any cosine: never
    else if (!(light.shininess > 0))
        leastFacing_ = 0; // the whole specular wherever the side is lit
    else
        leastFacing_ = std::pow(least / light.specular, 1.0 / light.shininess);
}

bool HighlightFinder::canShow(const Vec3& p, const Vec3& n) const {
    // Where a direction is undefined, the driver's answer is too: count it as lit.
    if (length(n) == 0 || length(p) == 0)
        return true;
    const Vec3 unitNormal = normalised(n);
    const Vec3 toLight = normalised(light_.position - p);
    const Vec3 toEye = normalised(-1.0 * p);
    const Vec3 halfway = normalised(toLight + toEye);
    for (const double side : {1.0, -1.0}) {
        // No highlight on a side turned away from the light.
        if (side * dot(unitNormal, toLight) <= 0)
            continue;
        if (std::max(side * dot(unitNormal, halfway), 0.0) >= leastFacing_)
            return true;
    }
    return false;
}
