// Turning read-back pixels into pictures and writing them: block averages, transparency from
// two backgrounds, tiles, the safe file writer, GIF films and the progress bar.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <functional>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "output/atomic_output.h"
#include "output/gif_writer.h"
#include "output/png_bytes.h"
#include "output/png_file.h"
#include "output/progress_bar.h"
#include "output/supersampler.h"
#include "support/png_image.h"

namespace {

// A picture read back from GL: rows from the bottom, RGB.
std::vector<unsigned char> bottomUp(int width, int height,
                                    const std::function<std::array<int, 3>(int, int)>& colour) {
    // Three bytes per pixel, with row 0 at the bottom as glReadPixels returns it. The colour
    // callback is given y counted from the bottom.
    std::vector<unsigned char> pixels(size_t(width) * size_t(height) * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto c = colour(x, y);
            for (int k = 0; k < 3; ++k)
                pixels[(size_t(y) * size_t(width) + size_t(x)) * 3 + size_t(k)] =
                    (unsigned char)c[size_t(k)];
        }
    return pixels;
}

// Picture::at counts rows from the top. A picture with three channels reads as fully opaque, alpha
// 255.
std::array<int, 4> pixelOf(const Picture& p, int x, int yFromTop) {
    const unsigned char* q = p.at(x, yFromTop);
    return {q[0], q[1], q[2], p.channels == 4 ? q[3] : 255};
}

std::string temporaryFolder() {
    char name[] = "/tmp/diroraziv-picture-output-XXXXXX";
    // mkdtemp fills in the XXXXXX in place. An empty string comes back when no folder could be
    // made.
    return mkdtemp(name) ? name : "";
}

// Names starting with '.' are skipped, which drops "." and "..".
int entriesIn(const std::string& folder) {
    int count = 0;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir))
            count += entry->d_name[0] != '.';
        closedir(dir);
    }
    return count;
}

// The bottom-up rows y = 2 and 3 become the top output row. In the top-left block two pixels are
// (255, 0, 100) and two are black. Red averages to 510/4 = 127.5, shown as 128, and blue to 200/4
// = 50.
TEST(Supersampler, BlocksAverageToRoundedMeansAndRowsTurnTopFirst) {
    // 4 x 4 read back with n = 2: the bottom half dark, the top-left block a checkerboard.
    const auto pixels = bottomUp(4, 4, [](int x, int y) -> std::array<int, 3> {
        if (y < 2)
            return {10, 20, 30};
        if (x < 2)
            return (x + y) % 2 ? std::array<int, 3>{255, 0, 100} : std::array<int, 3>{0, 0, 0};
        return {200, 200, 200};
    });
    const Picture p = averageBlocks(pixels.data(), 4, 4, 2);
    ASSERT_EQ(p.width, 2);
    ASSERT_EQ(p.height, 2);
    EXPECT_EQ(pixelOf(p, 0, 1), (std::array<int, 4>{10, 20, 30, 255})) << "flat stays exact";
    EXPECT_EQ(pixelOf(p, 1, 1), (std::array<int, 4>{10, 20, 30, 255}));
    EXPECT_EQ(pixelOf(p, 1, 0), (std::array<int, 4>{200, 200, 200, 255}));
    EXPECT_EQ(pixelOf(p, 0, 0), (std::array<int, 4>{128, 0, 50, 255})) << "127.5 rounds up";
    // With n = 1 nothing is averaged but rows are still flipped. The top-left output pixel is
    // therefore bottom-up row 3, column 0.
    const Picture same = averageBlocks(pixels.data(), 4, 4, 1);
    EXPECT_EQ(pixelOf(same, 0, 0), (std::array<int, 4>{255, 0, 100, 255})) << "top-left";
    EXPECT_EQ(pixelOf(same, 0, 3), (std::array<int, 4>{10, 20, 30, 255})) << "bottom-left";
}

// Each case gives a pixel drawn over black and over white. The white minus black difference gives
// the uncovered share. In the half case 228 - 100 = 128, giving alpha 255 - 128 = 127. The colour
// over black, 100, scaled by 255/127 gives about 200.
TEST(Supersampler, TwoBackgroundsGiveCoverageAndOwnColour) {
    struct Case {
        std::array<int, 3> onBlack, onWhite;
        std::array<int, 4> expected;
        const char* what;
    } cases[] = {
        {{0, 0, 0}, {255, 255, 255}, {0, 0, 0, 0}, "background only"},
        {{40, 80, 120}, {40, 80, 120}, {40, 80, 120, 255}, "opaque model"},
        // Half covered by (200, 100, 0): 100, 50, 0 on black; 228, 178, 128 on white.
        {{100, 50, 0}, {228, 178, 128}, {200, 100, 0, 127}, "an edge pixel half covered"},
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0, 255}, "opaque black"},
    };
    for (const Case& c : cases) {
        Picture black(1, 1, 3), white(1, 1, 3);
        for (int k = 0; k < 3; ++k) {
            black.pixels[size_t(k)] = (unsigned char)c.onBlack[size_t(k)];
            white.pixels[size_t(k)] = (unsigned char)c.onWhite[size_t(k)];
        }
        const Picture matte = matteFromBackgrounds(black, white);
        ASSERT_EQ(matte.channels, 4);
        const auto got = pixelOf(matte, 0, 0);
        for (size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(got[k], c.expected[k], 1) << c.what << " channel " << k;
    }
}

TEST(Supersampler, PartsLandWhereTheyBelong) {
    Picture whole(3, 2, 4);
    Picture part(2, 1, 4);
    for (size_t i = 0; i < part.pixels.size(); ++i)
        part.pixels[i] = (unsigned char)(i + 1);
    // The part's top-left lands at column 1 of row 1, counted from the top. The whole picture's
    // other pixels keep their starting zeros.
    placePicture(part, whole, 1, 1);
    EXPECT_EQ(pixelOf(whole, 0, 1), (std::array<int, 4>{0, 0, 0, 0}));
    // The part's bytes run 1 to 8, so its first pixel is 1, 2, 3, 4 and its second is 5, 6, 7, 8.
    EXPECT_EQ(pixelOf(whole, 1, 1), (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_EQ(pixelOf(whole, 2, 1), (std::array<int, 4>{5, 6, 7, 8}));
    EXPECT_EQ(pixelOf(whole, 2, 0), (std::array<int, 4>{0, 0, 0, 0}));
}

TEST(SafeFileWriter, AFailedWriteLeavesNothingAndTheOldFileStands) {
    const std::string folder = temporaryFolder();
    const std::string path = folder + "/film.gif";
    ASSERT_EQ(writeFileAtomically(path,
                                  [](FILE* f) {
                                      std::fputs("old", f);
                                      return std::string();
                                  }),
              "");
    const std::string error = writeFileAtomically(path, [](FILE* f) {
        std::fputs("half a film", f);
        return std::string("the encoder gave up");
    });
    EXPECT_EQ(error, "cannot write " + path + ": the encoder gave up");
    // The only entry left must be film.gif itself.
    EXPECT_EQ(entriesIn(folder), 1) << "no temporary file left";
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char text[8] = {};
    // Up to 7 bytes are read into the zeroed buffer. Exactly 3 must come back, so the file holds
    // "old" and nothing more.
    EXPECT_EQ(std::fread(text, 1, sizeof text - 1, f), 3u);
    std::fclose(f);
    EXPECT_STREQ(text, "old");
    unlink(path.c_str());
    rmdir(folder.c_str());
}

TEST(SafeFileWriter, FinishedFilesAreAsReadableAsAnyNewFile) {
    const std::string folder = temporaryFolder();
    const std::string path = folder + "/picture.png";
    // With umask 022 a plain new file gets 0644. The finished PNG must carry that mode too. The
    // old mask is restored right after the write.
    const mode_t saved = umask(022);
    const std::string error = writePngFile(path, 1, 1, {1, 2, 3, 4}, 4);
    umask(saved);
    EXPECT_EQ(error, "");
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u) << std::oct << (info.st_mode & 0777);
    unlink(path.c_str());
    rmdir(folder.c_str());
}

// The library-free encoder's files, read back by the tests' libpng reader: every size from one
// pixel to 800 x 600, RGB and RGBA, with content that deflates well (a flat picture, a pattern)
// and content that does not (noise, sent in stored blocks).
TEST(LibraryFreePng, ReadsBackAsTheSamePixels) {
    enum Content { pattern, flat, noise };
    struct Case {
        int width, height, channels;
        Content content;
        // Only the flat cases set a limit. 20000 bytes for 800 x 600 shows that flat content is
        // actually compressed.
        size_t largestFile; // bytes; 0: no limit
    };
    const Case cases[] = {
        {1, 1, 3, pattern, 0},      {1, 1, 4, pattern, 0},      {7, 3, 3, pattern, 0},
        {200, 150, 3, pattern, 0},  {200, 150, 4, pattern, 0},  {800, 600, 4, pattern, 0},
        {800, 600, 3, flat, 20000}, {800, 600, 4, flat, 20000}, {200, 150, 3, noise, 0},
        {801, 7, 4, noise, 0},
    };
    const std::string folder = temporaryFolder();
    const std::string path = folder + "/picture.png";
    // A fixed linear congruential seed makes the noise the same on every run. Its top byte, seed
    // >> 24, is the noise value.
    std::uint32_t seed = 12345;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + "x" +
                     std::to_string(c.channels) + " content " + std::to_string(c.content));
        std::vector<unsigned char> pixels(size_t(c.width) * size_t(c.height) * size_t(c.channels));
        // Opaque where there is alpha: the reader composes a picture with alpha over black.
        for (size_t i = 0; i < pixels.size(); ++i) {
            seed = seed * 1664525u + 1013904223u;
            // Flat content cycles through 40, 41, 42. The pattern is (i * 7 + i / 5) kept to its
            // low 8 bits.
            const unsigned char value = c.content == flat ? static_cast<unsigned char>(40 + i % 3)
                                        : c.content == noise
                                            ? static_cast<unsigned char>(seed >> 24)
                                            : static_cast<unsigned char>((i * 7 + i / 5) & 0xff);
            // Every fourth byte of an RGBA picture is alpha and is forced to 255.
            pixels[i] = c.channels == 4 && i % 4 == 3 ? 255 : value;
        }
        const std::string bytes = pngBytes(c.width, c.height, pixels, c.channels);
        ASSERT_FALSE(bytes.empty());
        if (c.largestFile) {
            EXPECT_LE(bytes.size(), c.largestFile);
        }
        // However badly it deflates, the data is never much larger than the pixels.
        EXPECT_LE(bytes.size(), pixels.size() + size_t(c.height) + 200 + pixels.size() / 1000);
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        // readPng returns RGB only, so just the first three channels of each pixel are compared.
        const RgbImage image = readPng(path);
        ASSERT_EQ(image.width, c.width);
        ASSERT_EQ(image.height, c.height);
        for (size_t p = 0; p < size_t(c.width) * size_t(c.height); ++p)
            for (int k = 0; k < 3; ++k)
                ASSERT_EQ(image.rgb[p * 3 + size_t(k)], pixels[p * size_t(c.channels) + size_t(k)])
                    << "pixel " << p << " channel " << k;
    }
    // Nothing to encode gives nothing.
    EXPECT_EQ(pngBytes(0, 1, {}), "");
    // Two bytes cannot fill a 1 x 1 RGB picture, which needs 3, so the encoder returns an empty
    // string.
    EXPECT_EQ(pngBytes(1, 1, {1, 2}, 3), "");
    unlink(path.c_str());
    rmdir(folder.c_str());
}

// Reads a GIF written to `path` back with giflib.
struct GifReadBack {
    // Null when the file could not be opened or read completely. Tests check this before using it.
    GifFileType* gif = nullptr;
    explicit GifReadBack(const std::string& path) {
        int error = 0;
        gif = DGifOpenFileName(path.c_str(), &error);
        // DGifSlurp reads every frame into SavedImages. On failure the handle is closed and
        // dropped so the destructor does not close it twice.
        if (gif && DGifSlurp(gif) == GIF_ERROR) {
            DGifCloseFile(gif, &error);
            gif = nullptr;
        }
    }
    ~GifReadBack() {
        if (gif)
            DGifCloseFile(gif, nullptr);
    }
    // Looks up the pixel's index in the frame's own colour map, ImageDesc.ColorMap, with rows
    // counted from the top.
    std::array<int, 3> colour(int frame, int x, int y) const {
        const SavedImage& image = gif->SavedImages[frame];
        const int index = image.RasterBits[y * image.ImageDesc.Width + x];
        const GifColorType c = image.ImageDesc.ColorMap->Colors[index];
        return {c.Red, c.Green, c.Blue};
    }
    // Extracts the frame's graphics control block: the delay in hundredths of a second, the
    // transparent index and the disposal mode.
    GraphicsControlBlock control(int frame) const {
        GraphicsControlBlock block{};
        DGifSavedExtensionToGCB(gif, frame, &block);
        return block;
    }
};

// The writer takes its size from the first frame, so frames must not be empty. The first frame
// error is returned at once, which makes writeFileAtomically discard the file.
std::string writeGif(const std::string& path, int delay, const std::vector<Picture>& frames) {
    return writeFileAtomically(path, [&](FILE* f) {
        GifWriter writer(f, frames[0].width, frames[0].height, delay);
        for (const Picture& frame : frames) {
            const std::string error = writer.addFrame(frame);
            if (!error.empty())
                return error;
        }
        return writer.finish();
    });
}

TEST(GifWriterTest, FramesComeBackWithTheirSizeDelayAndColours) {
    // A smooth ramp needs far more than 256 colours: the quantiser must still come close.
    std::vector<Picture> frames;
    // Red runs 0 to 252 across and green 0 to 235 down, 3072 colours in each frame. Blue is
    // constant per frame at 0, 80 or 160.
    for (int f = 0; f < 3; ++f) {
        Picture p(64, 48, 3);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                unsigned char* q = p.at(x, y);
                q[0] = (unsigned char)(x * 4);
                q[1] = (unsigned char)(y * 5);
                q[2] = (unsigned char)(80 * f);
            }
        frames.push_back(p);
    }
    const std::string folder = temporaryFolder();
    const std::string path = folder + "/ramp.gif";
    ASSERT_EQ(writeGif(path, 4, frames), "");
    GifReadBack back(path);
    ASSERT_NE(back.gif, nullptr);
    EXPECT_EQ(back.gif->SWidth, 64);
    EXPECT_EQ(back.gif->SHeight, 48);
    ASSERT_EQ(back.gif->ImageCount, 3);
    int worst = 0;
    for (int f = 0; f < 3; ++f) {
        // Every frame must carry the delay passed to writeGif.
        EXPECT_EQ(back.control(f).DelayTime, 4) << f;
        // Opaque frames must have no transparent index.
        EXPECT_EQ(back.control(f).TransparentColor, NO_TRANSPARENT_COLOR) << f;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                const auto c = back.colour(f, x, y);
                const unsigned char* want = frames[size_t(f)].at(x, y);
                for (int k = 0; k < 3; ++k)
                    worst = std::max(worst, std::abs(c[size_t(k)] - want[k]));
            }
    }
    // Dithering with 256 colours over a 2-D ramp of 3072 colours: errors stay a few levels.
    EXPECT_LE(worst, 24);
    // Looks for a NETSCAPE2.0 application extension among the first frame's extension blocks. That
    // is where giflib keeps the looping block it reads.
    bool loops = false;
    for (int i = 0; i < back.gif->SavedImages[0].ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = back.gif->SavedImages[0].ExtensionBlocks[i];
        loops = loops ||
                (block.Function == APPLICATION_EXT_FUNC_CODE &&
                 std::string((const char*)block.Bytes, size_t(block.ByteCount)) == "NETSCAPE2.0");
    }
    EXPECT_TRUE(loops) << "the film loops";
    unlink(path.c_str());
    rmdir(folder.c_str());
}

TEST(GifWriterTest, UncoveredPixelsBecomeTheTransparentColour) {
    Picture p(8, 8, 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            unsigned char* q = p.at(x, y);
            q[0] = 200;
            q[1] = 30;
            q[2] = 60;
            // Columns 0 to 3 are opaque, column 4 has alpha 140, column 5 has 100, and the rest 0.
            // Only columns 5 and up are expected to become transparent.
            q[3] = x < 4 ? 255 : (x == 4 ? 140 : (x == 5 ? 100 : 0));
        }
    const std::string folder = temporaryFolder();
    const std::string path = folder + "/half.gif";
    ASSERT_EQ(writeGif(path, 10, {p, p}), "");
    GifReadBack back(path);
    ASSERT_NE(back.gif, nullptr);
    ASSERT_EQ(back.gif->ImageCount, 2);
    const GraphicsControlBlock control = back.control(1);
    ASSERT_NE(control.TransparentColor, NO_TRANSPARENT_COLOR);
    // Background disposal clears each frame before the next is drawn, so the page shows through
    // instead of the previous frame.
    EXPECT_EQ(control.DisposalMode, DISPOSE_BACKGROUND) << "the page shows, not the last frame";
    const SavedImage& image = back.gif->SavedImages[1];
    for (int x = 0; x < 8; ++x) {
        // Row 3 is the one examined. A pixel is hidden when its index equals the frame's
        // transparent index.
        const bool hidden = image.RasterBits[3 * 8 + x] == control.TransparentColor;
        EXPECT_EQ(hidden, x >= 5) << "column " << x;
        if (!hidden) {
            EXPECT_EQ(back.colour(1, x, 3), (std::array<int, 3>{200, 30, 60})) << x;
        }
    }
    unlink(path.c_str());
    rmdir(folder.c_str());
}

TEST(GifWriterTest, AFrameOfTheWrongSizeIsAnErrorAndNoFileAppears) {
    const std::string folder = temporaryFolder();
    const std::string path = folder + "/odd.gif";
    // The second frame is 5 pixels wide against the first's 4. The error must say "wrong size",
    // and the folder must stay empty.
    const std::string error = writeGif(path, 4, {Picture(4, 4, 3), Picture(5, 4, 3)});
    EXPECT_NE(error.find("wrong size"), std::string::npos) << error;
    EXPECT_EQ(entriesIn(folder), 0);
    rmdir(folder.c_str());
}

TEST(ProgressBarTest, DrawsInPlaceOnlyWhenShown) {
    // The bar has 30 cells, so 2 of 4 fills 15. A count past the total is shown as 4/4 with the
    // bar full.
    EXPECT_EQ(ProgressBar::line(0, 4, "frames"), "[..............................] 0/4 frames");
    EXPECT_EQ(ProgressBar::line(2, 4, "frames"), "[###############...............] 2/4 frames");
    EXPECT_EQ(ProgressBar::line(9, 4, "frames"), "[##############################] 4/4 frames");
    for (const bool shown : {false, true}) {
        FILE* stream = std::tmpfile();
        ASSERT_NE(stream, nullptr);
        {
            // Arguments are the stream, whether to draw, the total and the label. Leaving the
            // scope ends the bar, and when shown that adds the final newline.
            ProgressBar bar(stream, shown, 2, "exhibits");
            bar.show(1);
            bar.show(2);
        }
        // Rewinds the temporary stream so everything the bar wrote can be read back.
        std::rewind(stream);
        std::string text;
        for (int c; (c = std::fgetc(stream)) != EOF;)
            text += char(c);
        std::fclose(stream);
        if (shown)
            EXPECT_EQ(text, "\r" + ProgressBar::line(1, 2, "exhibits") + "\r" +
                                ProgressBar::line(2, 2, "exhibits") + "\n");
        else
            EXPECT_EQ(text, "");
    }
}

} // namespace
