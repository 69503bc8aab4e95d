// Where the label sits on the bottle, and the label stream's decoder on good and bad streams.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "programs/label/label_art.h"
#include "programs/label/label_encoder.h"
#include "scenes/klein/klein_bottle_model.h"
#include "scenes/klein/label_image.h"

namespace {

// The grid every placement here is computed for: 100 rows and 50 columns of vertices, so 99 by 49
// quads.
const int rows = 100;
const int columns = 50;

// Row and column bounds and the s ends must match exactly, while the t ends may differ by
// rounding.
void expectBand(const LabelBand& got, const LabelBand& want, const char* what) {
    EXPECT_EQ(got.rowFrom, want.rowFrom) << what;
    EXPECT_EQ(got.rowTo, want.rowTo) << what;
    EXPECT_EQ(got.columnFrom, want.columnFrom) << what;
    EXPECT_EQ(got.columnTo, want.columnTo) << what;
    // t limits come from 1 - 0.1 a.
    EXPECT_NEAR(got.t0, want.t0, 1e-12) << what;
    EXPECT_NEAR(got.t1, want.t1, 1e-12) << what;
    EXPECT_EQ(got.s0, want.s0) << what;
    EXPECT_EQ(got.s1, want.s1) << what;
}

// In the expected values the first row is morph × 200 wrapped into 0..99, each full lap of 100
// rows toggles the mirror, and endRow is firstRow + 10 mod 100. Example: 0.46 gives row 92 and end
// 2, so the label crosses the seam and splits into rows 92..99 with t 0 to 0.8 and rows 0..2 with
// t 0.8 to 1, the wrapped part mirrored into columns 19..29. A label starting on row 99 (0.495)
// has no quads there and keeps only rows 0..9, t from 0.1. NaN lands on row 0, unmirrored.
TEST(KleinLabelPlacementTest, RowsColumnsAndMirroring) {
    const struct {
        double morph;
        int c;
        int a;
        bool flipped;
        std::vector<LabelBand> label;
    } cases[] = {
        {0.07, 14, 24, false, {{14, 24, 20, 30, 0, 1, 1, 0}}},
        {0.5, 0, 10, true, {{0, 10, 19, 29, 0, 1, 0, 1}}},
        {0.46, 92, 2, false, {{0, 2, 19, 29, 0.8, 1, 0, 1}, {92, 99, 20, 30, 0, 0.8, 1, 0}}},
        {0.45, 90, 0, false, {{90, 99, 20, 30, 0, 1, 1, 0}}},
        {0.495, 99, 9, false, {{0, 9, 19, 29, 0.1, 1, 0, 1}}},
        {0.96, 92, 2, true, {{0, 2, 20, 30, 0.8, 1, 1, 0}, {92, 99, 19, 29, 0, 0.8, 0, 1}}},
        {1.07, 14, 24, false, {{14, 24, 20, 30, 0, 1, 1, 0}}},
        // Backwards: each lap of 100 rows added to reach row 0 or above toggles the mirror.
        {-0.01, 98, 8, true, {{0, 8, 20, 30, 0.2, 1, 1, 0}, {98, 99, 19, 29, 0, 0.2, 0, 1}}},
        {-0.43, 14, 24, true, {{14, 24, 19, 29, 0, 1, 0, 1}}},
        {-0.5, 0, 10, true, {{0, 10, 19, 29, 0, 1, 0, 1}}},
        {-0.93, 14, 24, false, {{14, 24, 20, 30, 0, 1, 1, 0}}},
        {-1.0, 0, 10, false, {{0, 10, 20, 30, 0, 1, 1, 0}}},
        // A dial left spinning for a very long time.
        {1000000.07, 14, 24, false, {{14, 24, 20, 30, 0, 1, 1, 0}}},
        {std::numeric_limits<double>::quiet_NaN(), 0, 10, false, {{0, 10, 20, 30, 0, 1, 1, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "morph " << c.morph);
        const LabelPlacement p = placeLabel(c.morph, rows, columns);
        EXPECT_EQ(p.firstRow, c.c);
        EXPECT_EQ(p.endRow, c.a);
        EXPECT_EQ(p.flipped, c.flipped);
        // ASSERT rather than EXPECT, so the band loop below never indexes past the shorter list.
        ASSERT_EQ(p.labelBands.size(), c.label.size());
        for (std::size_t k = 0; k < c.label.size(); ++k)
            expectBand(p.labelBands[k], c.label[k], "label band");
    }
}

// Every quad of the grid is drawn exactly once, by the label or by the glass, wherever the
// label is, including for values that no dial reaches.
TEST(KleinLabelPlacementTest, LabelAndGlassCoverTheGridExactlyOnce) {
    // The values run from −1.2499 to 1.2501 in steps of 0.005, one row at a time under morph ×
    // 200, over more than two laps each way; the 0.0001 offset keeps them off the exact steps.
    std::vector<double> values;
    for (int step = -250; step <= 250; ++step)
        values.push_back(step * 0.005 + 0.0001);
    const double huge = std::numeric_limits<double>::max();
    const double infinity = std::numeric_limits<double>::infinity();
    // Extremes, including both infinities and values whose row count overflows an int, must still
    // give a first row in range.
    for (double v : {1e300, -1e300, huge, -huge, infinity, -infinity, 3e9, -3e9})
        values.push_back(v);
    for (double morph : values) {
        const LabelPlacement p = placeLabel(morph, rows, columns);
        ASSERT_GE(p.firstRow, 0) << morph;
        ASSERT_LT(p.firstRow, rows) << morph;
        ASSERT_EQ(p.endRow, (p.firstRow + 10) % rows) << morph;
        // One counter per quad, row-major with 49 quads to a row: the quad at row r, column col
        // sits at r × 49 + col.
        std::vector<int> covered((rows - 1) * (columns - 1), 0);
        // Label and glass bands are counted together; rowTo and columnTo are exclusive, so a band
        // 14..24 covers quad rows 14 to 23.
        for (const auto* bands : {&p.labelBands, &p.glassBands})
            for (const LabelBand& b : *bands)
                for (int r = b.rowFrom; r < b.rowTo; ++r)
                    for (int col = b.columnFrom; col < b.columnTo; ++col)
                        ++covered[std::size_t(r * (columns - 1) + col)];
        // A count of 0 would be a hole and 2 an overlap, so all 4851 quads must hold exactly 1.
        for (int r = 0; r < rows - 1; ++r)
            for (int col = 0; col < columns - 1; ++col)
                ASSERT_EQ(covered[std::size_t(r * (columns - 1) + col)], 1)
                    << "morph " << morph << " quad " << r << "," << col;
    }
}

// The decoder on a stream held in a buffer of exactly its size, so that a read past its end
// shows under the address sanitizer.
struct Decoded {
    // Decodes at construction, so result and image are ready at once; an empty stream is passed as
    // a null pointer with size 0, and largestSide defaults to maxLabelSide.
    explicit Decoded(std::vector<unsigned char> bytes, int largestSide = maxLabelSide)
        : stream(std::move(bytes)) {
        result = decodeLabelImage(stream.empty() ? nullptr : stream.data(), stream.size(), image,
                                  largestSide);
    }
    std::vector<unsigned char> stream;
    LabelImage image;
    LabelDecodeResult result;
};

// Header 0,2,0,1 makes a 2 by 1 picture, width then height, high byte first. A count of 1 repeats
// the next colour over two pixels, 254 takes six bytes as two literal pixels, 255 one, and 0 ends
// the stream. A packet cut short is neither counted nor written, so bytesRead stays at 5 with the
// picture still 0. An overlong packet is read whole, fills only what fits, and decoding stops
// before the end byte, e.g. 12 of 13 bytes.
TEST(LabelDecoderTest, SmallStreams) {
    const struct {
        const char* what;
        std::vector<unsigned char> stream;
        LabelDecodeStatus status;
        std::size_t bytesRead;
        std::vector<unsigned char> pixels;
    } cases[] = {
        {"repeat of two",
         {0, 2, 0, 1, 1, 10, 20, 30, 0},
         LabelDecodeComplete,
         9,
         {10, 20, 30, 10, 20, 30}},
        {"two literals",
         {0, 2, 0, 1, 254, 1, 2, 3, 4, 5, 6, 0},
         LabelDecodeComplete,
         12,
         {1, 2, 3, 4, 5, 6}},
        {"bytes after the end byte are not read",
         {0, 2, 0, 1, 1, 7, 8, 9, 0, 99, 99},
         LabelDecodeComplete,
         9,
         {7, 8, 9, 7, 8, 9}},
        {"end byte before the picture is full",
         {0, 2, 0, 1, 255, 1, 2, 3, 0},
         LabelDecodeShort,
         9,
         {1, 2, 3, 0, 0, 0}},
        {"no packets at all", {0, 2, 0, 1, 0}, LabelDecodeShort, 5, {0, 0, 0, 0, 0, 0}},
        {"no end byte", {0, 2, 0, 1, 1, 7, 8, 9}, LabelDecodeTruncated, 8, {7, 8, 9, 7, 8, 9}},
        {"header only", {0, 2, 0, 1}, LabelDecodeTruncated, 4, {0, 0, 0, 0, 0, 0}},
        {"repeat cut inside its colour",
         {0, 2, 0, 1, 1, 7, 8},
         LabelDecodeTruncated,
         5,
         {0, 0, 0, 0, 0, 0}},
        {"literal cut inside its pixels",
         {0, 2, 0, 1, 254, 1, 2, 3, 4},
         LabelDecodeTruncated,
         5,
         {0, 0, 0, 0, 0, 0}},
        {"repeat longer than the picture",
         {0, 2, 0, 1, 127, 5, 6, 7, 0},
         LabelDecodeOverlong,
         8,
         {5, 6, 7, 5, 6, 7}},
        {"literal longer than the picture",
         {0, 1, 0, 1, 254, 1, 2, 3, 4, 5, 6, 0},
         LabelDecodeOverlong,
         11,
         {1, 2, 3}},
        {"a packet after the picture is full",
         {0, 1, 0, 1, 255, 1, 2, 3, 1, 4, 5, 6, 0},
         LabelDecodeOverlong,
         12,
         {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Decoded d(c.stream);
        EXPECT_EQ(d.result.status, c.status);
        EXPECT_EQ(d.result.bytesRead, c.bytesRead);
        EXPECT_LE(d.result.bytesRead, c.stream.size());
        EXPECT_EQ(d.image.pixels, c.pixels);
        // The pixel buffer always holds width × height × 3 bytes, even for a short or truncated
        // stream, with unwritten pixels left 0.
        EXPECT_EQ(d.image.pixels.size(), std::size_t(d.image.width * d.image.height * 3));
    }
}

// Rejected headers: fewer than four bytes, a side of 0, or a side over the limit; 0x1001 is 4097,
// one over the cap of 4096 the next test shows, and 0xFFFF is 65535.
TEST(LabelDecoderTest, HeadersThatCannotDescribeAPicture) {
    const struct {
        const char* what;
        std::vector<unsigned char> stream;
    } cases[] = {
        {"empty", {}},
        {"three bytes", {0, 2, 0}},
        {"zero width", {0, 0, 0, 1, 0}},
        {"zero height", {0, 1, 0, 0, 0}},
        {"too wide", {0x10, 0x01, 0, 1, 0}},
        {"too high", {0, 1, 0xFF, 0xFF, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Decoded d(c.stream);
        EXPECT_EQ(d.result.status, LabelDecodeBadHeader);
        // A bad header writes nothing and leaves the image 0 by 0 with no pixels.
        EXPECT_EQ(d.result.pixelBytesWritten, 0u);
        EXPECT_EQ(d.image.width, 0);
        EXPECT_EQ(d.image.height, 0);
        EXPECT_TRUE(d.image.pixels.empty());
    }
}

// Each stream is a bare header and the end byte, so an accepted size decodes as Short with a full
// zero-filled buffer, and a rejected one must fail before the vector reserves anything. Each side
// must be within both the caller's limit and 4096; a limit of 0 or below rejects even 1 by 1.
TEST(LabelDecoderTest, TheCallersSizeLimitDecidesBeforeAnythingIsAllocated) {
    const struct {
        int width, height, largestSide;
        bool accepted;
    } cases[] = {
        {64, 64, 64, true},       {65, 1, 64, false},   {1, 65, 64, false},
        {512, 512, 512, true},    {513, 2, 512, false}, {4096, 1, 100000, true},
        {4097, 1, 100000, false}, // the decoder's own cap stands above any caller's
        {1, 1, 0, false},         {1, 1, -5, false},
    };
    for (const auto& c : cases) {
        // Width and height go high byte first, so 513 is written as 2, 1.
        const std::vector<unsigned char> stream = {
            (unsigned char)(c.width >> 8), (unsigned char)(c.width & 255),
            (unsigned char)(c.height >> 8), (unsigned char)(c.height & 255), 0};
        const Decoded d(stream, c.largestSide);
        SCOPED_TRACE(testing::Message()
                     << c.width << " x " << c.height << " within " << c.largestSide);
        if (c.accepted) {
            EXPECT_EQ(d.result.status, LabelDecodeShort);
            EXPECT_EQ(d.image.pixels.size(), std::size_t(c.width) * std::size_t(c.height) * 3);
        } else {
            EXPECT_EQ(d.result.status, LabelDecodeBadHeader);
            EXPECT_EQ(d.image.pixels.capacity(), 0u) << "nothing allocated";
        }
    }
}

// The count of 8 gives nine pixels of 1,1,1 for the 3 by 3 picture; after the 1 by 1 decode into
// the same image none of its 27 bytes may remain.
TEST(LabelDecoderTest, DecodingAgainReplacesTheEarlierPicture) {
    LabelImage image;
    const std::vector<unsigned char> big = {0, 3, 0, 3, 8, 1, 1, 1, 0};
    const std::vector<unsigned char> small = {0, 1, 0, 1, 255, 9, 9, 9, 0};
    EXPECT_EQ(decodeLabelImage(big.data(), big.size(), image, maxLabelSide).status,
              LabelDecodeComplete);
    EXPECT_EQ(decodeLabelImage(small.data(), small.size(), image, maxLabelSide).status,
              LabelDecodeComplete);
    EXPECT_EQ(image.width, 1);
    EXPECT_EQ(image.pixels, (std::vector<unsigned char>{9, 9, 9}));
}

// 786432 is 512 × 512 × 3; comparing with paintLabel() catches a stream that no longer matches
// what the generator paints.
TEST(LabelDecoderTest, BuiltInLabelFillsItsPictureAndIsWhatTheGeneratorPaints) {
    LabelImage image;
    const LabelDecodeResult r =
        decodeLabelImage(builtInLabelStream, builtInLabelStreamSize, image, builtInLabelSide);
    EXPECT_EQ(r.status, LabelDecodeComplete);
    EXPECT_EQ(r.bytesRead, builtInLabelStreamSize) << "the whole stream, end byte included";
    EXPECT_EQ(r.pixelBytesWritten, 786432u);
    EXPECT_EQ(image.width, 512);
    EXPECT_EQ(image.height, 512);
    ASSERT_EQ(image.pixels.size(), 786432u);
    EXPECT_TRUE(image.pixels == paintLabel())
        << "scenes/klein/label_stream.cpp is out of date: build the target klein-label-source";
}

// A fixed seed keeps the pictures the same on every run. Colour k is (k, 3k, 255 − k), so with 256
// colours 3k wraps in the byte cast; one colour gives a single run over the whole picture, many
// colours give mostly literals.
TEST(LabelDecoderTest, EncoderAndDecoderRoundTrip) {
    std::mt19937 random(7);
    const struct {
        int width;
        int height;
        int colours; // fewer colours give longer runs
    } cases[] = {{1, 1, 1}, {7, 3, 2}, {64, 64, 1}, {300, 5, 3}, {129, 2, 256}, {200, 200, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", " << c.colours);
        std::vector<unsigned char> rgb(std::size_t(c.width * c.height * 3));
        for (std::size_t p = 0; p < rgb.size(); p += 3) {
            const int k = int(random() % unsigned(c.colours));
            rgb[p] = (unsigned char)k;
            rgb[p + 1] = (unsigned char)(k * 3);
            rgb[p + 2] = (unsigned char)(255 - k);
        }
        const Decoded d(encodeLabelStream(c.width, c.height, rgb));
        EXPECT_EQ(d.result.status, LabelDecodeComplete);
        // The encoded stream must be consumed to its last byte, end byte included, and give back
        // exactly the pixels encoded.
        EXPECT_EQ(d.result.bytesRead, d.stream.size());
        EXPECT_TRUE(d.image.pixels == rgb);
    }
}

// 3000 streams of 4 to 203 random bytes from a fixed seed; the asserts require counts within the
// stream and the pixel buffer, and Complete to mean every pixel byte was written.
TEST(LabelDecoderTest, RandomStreamsStayWithinTheirBuffers) {
    std::mt19937 random(11);
    for (int trial = 0; trial < 3000; ++trial) {
        std::vector<unsigned char> bytes(4 + random() % 200);
        for (unsigned char& b : bytes)
            b = (unsigned char)(random() % 256);
        // Zeroing the high bytes keeps width and height below 256.
        bytes[0] = 0;
        bytes[2] = 0; // small pictures, so that many streams reach their end
        const Decoded d(bytes);
        ASSERT_LE(d.result.bytesRead, bytes.size()) << trial;
        ASSERT_LE(d.result.pixelBytesWritten, d.image.pixels.size()) << trial;
        if (d.result.status == LabelDecodeComplete) {
            ASSERT_EQ(d.result.pixelBytesWritten, d.image.pixels.size()) << trial;
        }
    }
}

} // namespace
