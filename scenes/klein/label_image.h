// The label picture: its run-length stream format, the decoder and the built-in stream.
#pragma once

#include <cstddef>
#include <vector>

// An RGB picture, rows from the bottom (texture t = 0) up, each row left to right.
struct LabelImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels; // width * height * 3 bytes
};

// The largest width or height the decoder ever accepts, whatever its caller allows; a larger
// header is taken for a broken one rather than a reason to reserve gigabytes.
constexpr int maxLabelSide = 4096;
// The sides of the program's own label.
constexpr int builtInLabelSide = 512;

enum LabelDecodeStatus {
    LabelDecodeComplete = 0,  // end byte reached with every pixel written
    LabelDecodeShort = 1,     // end byte reached before the picture was filled
    LabelDecodeTruncated = 2, // the stream ran out before its end byte
    LabelDecodeOverlong = 3,  // the packets describe more pixels than the picture holds
    LabelDecodeBadHeader = 4, // fewer than 4 bytes, or a width or height of 0 or too large
};

struct LabelDecodeResult {
    LabelDecodeStatus status = LabelDecodeBadHeader;
    std::size_t bytesRead = 0;         // stream bytes consumed, the end byte included
    std::size_t pixelBytesWritten = 0; // bytes of `pixels` filled from the stream
};

// Decodes `size` bytes of `stream`: a big-endian 16-bit width and height, then packets until
// a zero byte. A header byte h of 1..127 repeats the next RGB triple h + 1 times; 128..255 is
// followed by 256 - h literal triples. Reads never go past `size` bytes and writes never past
// width * height * 3; decoding stops at the end byte or at the first packet that does not fit,
// and pixels the stream did not reach stay black. A header with a side of 0 or beyond
// `largestSide` (itself capped at maxLabelSide) is bad, and leaves an empty image: the picture
// is allocated only once the header has passed, so the limit bounds the memory a stream can
// ask for.
LabelDecodeResult decodeLabelImage(const unsigned char* stream, std::size_t size, LabelImage& image,
                                   int largestSide);

// The program's own label, 512 x 512 (generated source).
extern const unsigned char builtInLabelStream[];
extern const std::size_t builtInLabelStreamSize;
