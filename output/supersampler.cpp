// Block averaging, matting and placing of pictures read back from GL.
#include "output/supersampler.h"

#include <algorithm>
#include <cstring>

// Each output pixel sums an n x n block and divides with rounding: for n = 2 and height 4, output
// row 0 reads source rows 2 and 3, the top two in GL's bottom-up order.
Picture averageBlocks(const unsigned char* bottomUpRgb, int width, int height, int n) {
    Picture out(width / n, height / n, 3);
    const unsigned area = unsigned(n * n);
    for (int y = 0; y < out.height; ++y) {
        // Row y from the top of the result covers source rows counted from the bottom.
        const int firstRow = height - (y + 1) * n;
        for (int x = 0; x < out.width; ++x) {
            unsigned sum[3] = {0, 0, 0};
            for (int dy = 0; dy < n; ++dy) {
                const unsigned char* p =
                    bottomUpRgb + (size_t(firstRow + dy) * size_t(width) + size_t(x * n)) * 3;
                for (int dx = 0; dx < n; ++dx, p += 3)
                    for (int c = 0; c < 3; ++c)
                        sum[c] += p[c];
            }
            unsigned char* q = out.at(x, y);
            for (int c = 0; c < 3; ++c)
                q[c] = (unsigned char)((sum[c] + area / 2) / area);
        }
    }
    return out;
}

Picture matteFromBackgrounds(const Picture& onBlack, const Picture& onWhite) {
    Picture out(onBlack.width, onBlack.height, 4);
    const size_t count = size_t(onBlack.width) * size_t(onBlack.height);
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* b = &onBlack.pixels[i * 3];
        const unsigned char* w = &onWhite.pixels[i * 3];
        int through = 0; // 3 x 255 x the fraction of the background let through
        for (int c = 0; c < 3; ++c)
            through += std::max(0, int(w[c]) - int(b[c]));
        // Averages the three channel gaps, rounded: gaps of 255 give alpha 0, no gap gives 255,
        // and gaps of 128 give (384 + 1) / 3 = 128, so alpha 127.
        const int alpha = 255 - (through + 1) / 3;
        unsigned char* q = &out.pixels[i * 4];
        for (int c = 0; c < 3; ++c)
            q[c] = alpha == 0 ? 0 : (unsigned char)std::min(255, (b[c] * 255 + alpha / 2) / alpha);
        q[3] = (unsigned char)alpha;
    }
    return out;
}

// One copy of width x channels bytes per row, with no bounds check.
void placePicture(const Picture& part, Picture& whole, int x, int yFromTop) {
    const size_t row = size_t(part.width) * size_t(part.channels);
    for (int y = 0; y < part.height; ++y)
        std::memcpy(whole.at(x, yFromTop + y), part.at(0, y), row);
}
