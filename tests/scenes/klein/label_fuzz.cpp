// libFuzzer target: the label stream decoder on arbitrary bytes must stay within its buffers
// and report honestly what it did.
#include <cstddef>
#include <cstdint>

#include "scenes/klein/label_image.h"

namespace {
// Small pictures: every path of the decoder is reached with sides of a few pixels, and
// large ones would spend each run clearing megabytes.
const int fuzzLargestSide = 64;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LabelImage image;
    const LabelDecodeResult r = decodeLabelImage(data, size, image, fuzzLargestSide);
    const std::size_t expected = std::size_t(image.width) * std::size_t(image.height) * 3;
    if (r.bytesRead > size || image.pixels.size() != expected ||
        r.pixelBytesWritten > image.pixels.size())
        __builtin_trap();
    if (r.status == LabelDecodeComplete && r.pixelBytesWritten != expected)
        __builtin_trap();
    if (r.status == LabelDecodeBadHeader && !image.pixels.empty())
        __builtin_trap();
    if (image.width > fuzzLargestSide || image.height > fuzzLargestSide)
        __builtin_trap();
    return 0;
}
