// The run-length encoder for the label stream.
#include "programs/label/label_encoder.h"

#include <cstddef>
#include <cstring>

namespace {
bool samePixel(const unsigned char* rgb, std::size_t a, std::size_t b) {
    return std::memcmp(rgb + 3 * a, rgb + 3 * b, 3) == 0;
}
} // namespace

std::vector<unsigned char> encodeLabelStream(int width, int height,
                                             const std::vector<unsigned char>& rgb) {
    std::vector<unsigned char> out;
    // Width and height are stored as two bytes each, high byte first, so each must be at most
    // 65535; 512 is stored as 2 then 0.
    out.push_back((unsigned char)(width >> 8));
    out.push_back((unsigned char)(width & 255));
    out.push_back((unsigned char)(height >> 8));
    out.push_back((unsigned char)(height & 255));
    const unsigned char* p = rgb.data();
    const std::size_t count = std::size_t(width) * std::size_t(height);
    std::size_t i = 0;
    while (i < count) {
        std::size_t run = 1;
        // Counts up to 128 equal pixels from i, so a repeat header fits in one byte as run - 1 (1
        // to 127). For example, five equal pixels give header 4 and one stored pixel.
        while (i + run < count && run < 128 && samePixel(p, i, i + run))
            ++run;
        if (run >= 2) {
            out.push_back((unsigned char)(run - 1));
            out.insert(out.end(), p + 3 * i, p + 3 * i + 3);
            i += run;
            continue;
        }
        // A literal runs until the next pair of equal pixels, which a repeat stores better.
        std::size_t length = 1;
        // The literal stops just before a pixel that equals the one after it, so that the pair can
        // begin the next repeat.
        while (i + length < count && length < 128 &&
               !(i + length + 1 < count && samePixel(p, i + length, i + length + 1)))
            ++length;
        // Literal headers run from 255 for one pixel down to 128 for 128 pixels, so they never
        // overlap the repeat headers.
        out.push_back((unsigned char)(256 - length));
        out.insert(out.end(), p + 3 * i, p + 3 * (i + length));
        i += length;
    }
    // A repeat header is at least 1, so a zero byte can only mean the end of the stream.
    out.push_back(0);
    return out;
}
