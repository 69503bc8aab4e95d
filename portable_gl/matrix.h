// The front end's 4 x 4 matrices and the products it makes with them: plain single-precision
// products and sums in a fixed order (no fused multiply-adds), as the driver's vertex program
// computes them, so that transformed vertices agree with it to the last bit.
#pragma once

#include <array>

namespace portable_gl::front {

using Matrix = std::array<float, 16>; // column-major, as GL stores it

constexpr Matrix identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

inline Matrix multiply(const Matrix& a, const Matrix& b) {
    Matrix m{};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a[k * 4 + row] * b[column * 4 + k];
            m[column * 4 + row] = sum;
        }
    return m;
}

inline void transform(const Matrix& m, const float in[4], float out[4]) {
    for (int row = 0; row < 4; ++row)
        out[row] = m[row] * in[0] + m[4 + row] * in[1] + m[8 + row] * in[2] + m[12 + row] * in[3];
}

// The matrix normals are multiplied by: the inverse transpose of the model-view's upper 3 x 3,
// stored row-major so that n' = N n.
inline std::array<float, 9> normalMatrix(const Matrix& m) {
    const float a = m[0], b = m[4], c = m[8];
    const float d = m[1], e = m[5], f = m[9];
    const float g = m[2], h = m[6], i = m[10];
    const float cofactor[9] = {e * i - f * h, f * g - d * i, d * h - e * g,
                               c * h - b * i, a * i - c * g, b * g - a * h,
                               b * f - c * e, c * d - a * f, a * e - b * d};
    const float determinant = a * cofactor[0] + b * cofactor[1] + c * cofactor[2];
    const float scale = determinant != 0 ? 1 / determinant : 0;
    // (M^-1)^T is the cofactor matrix over the determinant.
    std::array<float, 9> n{};
    for (int k = 0; k < 9; ++k)
        n[k] = cofactor[k] * scale;
    return n;
}

} // namespace portable_gl::front
