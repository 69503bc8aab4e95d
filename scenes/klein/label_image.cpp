// Decoding the run-length label stream, safe on streams that are short, long or malformed.
#include "scenes/klein/label_image.h"

#include <algorithm>
#include <cstring>

LabelDecodeResult decodeLabelImage(const unsigned char* stream, std::size_t size, LabelImage& image,
                                   int largestSide) {
    LabelDecodeResult result;
    // The image is emptied first, so each early return below leaves it empty.
    image.width = 0;
    image.height = 0;
    image.pixels.clear();
    if (stream == nullptr || size < 4)
        return result;
    // The header is big-endian: bytes 2 and 0 give 2 * 256 + 0 = 512.
    const int width = stream[0] * 256 + stream[1];
    const int height = stream[2] * 256 + stream[3];
    const int limit = std::min(largestSide, maxLabelSide);
    if (width == 0 || height == 0 || width > limit || height > limit)
        return result;
    image.width = width;
    image.height = height;
    // The product is taken in size_t, so even 4096 * 4096 * 3 does not overflow an int.
    image.pixels.assign(std::size_t(width) * std::size_t(height) * 3, 0);

    const std::size_t capacity = image.pixels.size();
    unsigned char* out = image.pixels.data();
    std::size_t at = 4;
    std::size_t written = 0;
    // Truncated is preset, so a loop that runs out of bytes without meeting a zero reports it.
    result.status = LabelDecodeTruncated;
    while (at < size) {
        const unsigned h = stream[at++];
        if (h == 0) {
            result.status = written == capacity ? LabelDecodeComplete : LabelDecodeShort;
            break;
        }
        const bool literal = h >= 128;
        // For example, h = 3 gives a run of 4 pixels with 3 payload bytes, and h = 254 gives 2
        // literal pixels with 6 payload bytes.
        const std::size_t pixelCount = literal ? 256 - h : h + 1;
        const std::size_t payload = literal ? 3 * pixelCount : 3;
        if (size - at < payload)
            break; // truncated inside the packet
        const std::size_t wanted = 3 * pixelCount;
        // Capacity and written are both multiples of 3, so `fits` is too, and the run loop writes
        // whole pixels only.
        const std::size_t fits = std::min(wanted, capacity - written);
        if (literal) {
            std::memcpy(out + written, stream + at, fits);
        } else {
            for (std::size_t k = 0; k < fits; k += 3)
                std::memcpy(out + written + k, stream + at, 3);
        }
        written += fits;
        at += payload;
        if (fits < wanted) {
            result.status = LabelDecodeOverlong;
            break;
        }
    }
    // `at` has already passed the end byte, so that byte is counted.
    result.bytesRead = at;
    result.pixelBytesWritten = written;
    return result;
}
