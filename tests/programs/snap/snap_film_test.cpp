// The snapshot renderer's teaching material as a user makes it: large, smooth and transparent
// stills, films as PNG frames or GIF, and their refusals.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/app_driver.h"
#include "support/exhibit_keys.h"
#include "support/file_contents.h"

namespace {

// The same, with DIRORAZIV_SNAP_TILE set for the run when `tile` is not empty.
SnapRun snapWithTile(const std::string& tile, const std::vector<std::string>& args) {
    // The variable is removed after every run, whether or not it was set, so it never carries into
    // the next run.
    if (!tile.empty())
        setenv("DIRORAZIV_SNAP_TILE", tile.c_str(), 1);
    SnapRun run = snap(args);
    unsetenv("DIRORAZIV_SNAP_TILE");
    return run;
}

// Removes a path of any kind: a folder is emptied depth first and then removed, anything opendir
// cannot open is unlinked, and a missing path is simply left alone.
void removeTree(const std::string& path) {
    if (DIR* dir = opendir(path.c_str())) {
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                removeTree(path + "/" + name);
        }
        closedir(dir);
        rmdir(path.c_str());
    } else {
        unlink(path.c_str());
    }
}

// Clears a whole tree, since some outputs here are folders of frames.
std::string freshPath(const std::string& name) {
    const std::string path = artifactPath(name);
    removeTree(path);
    return path;
}

// A picture with its alpha: rows from the top, 4 bytes a pixel (alpha 255 for RGB files).
struct Rgba {
    // Width and height stay 0 when a read fails.
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    // Rows run from the top at 4 bytes a pixel, so pixel (x, y) starts at byte (y * width + x) *
    // 4.
    std::array<int, 4> at(int x, int yFromTop) const {
        const unsigned char* p = &pixels[(size_t(yFromTop) * size_t(width) + size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

// Reads with libpng's simplified interface and asks for RGBA, so RGB files gain alpha 255; on
// failure the picture comes back with width 0 and no pixels.
Rgba readRgba(const std::string& path) {
    Rgba picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return picture;
    image.format = PNG_FORMAT_RGBA;
    picture.pixels.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 makes libpng pack the rows tightly from the top, the layout at() expects.
    if (png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) {
        picture.width = int(image.width);
        picture.height = int(image.height);
    } else {
        picture.pixels.clear();
    }
    png_image_free(&image);
    return picture;
}

// The largest absolute difference over all four channels, alpha included: (10, 20, 30, 255)
// against (12, 17, 30, 255) gives 3.
int channelGap(const std::array<int, 4>& a, const std::array<int, 4>& b) {
    int gap = 0;
    for (size_t c = 0; c < 4; ++c)
        gap = std::max(gap, std::abs(a[c] - b[c]));
    return gap;
}

// How two pictures of one size differ: pixels differing at all, beyond `tolerance` in some
// channel, and the largest difference.
struct Difference {
    int differing = 0, beyond = 0, largest = 0;
};

// Walks over a's size and reads b at the same places, so both pictures must have the same size.
Difference compare(const Rgba& a, const Rgba& b, int tolerance = 0) {
    Difference d;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const int gap = channelGap(a.at(x, y), b.at(x, y));
            d.differing += gap > 0;
            d.beyond += gap > tolerance;
            d.largest = std::max(d.largest, gap);
        }
    return d;
}

std::ostream& operator<<(std::ostream& out, const Difference& d) {
    return out << d.differing << " pixels differ, " << d.beyond << " beyond the tolerance, by "
               << "at most " << d.largest;
}

// Frames are numbered from 1, with four digits.
const std::string frame1 = "/frame-0001.png";

// Each film is checked at both ends against a still drawn with the film's start or end settings
// and time. Traced: 4 frames at 10 a second from 500 ms end at 500 + 3 x 100 = 800; 3 frames at 5
// a second from 1000 ms end at 1400; the turntable's last still at 820 is three steps of 40 ms
// after 700, and 40 degrees over 4 frames is 10 a frame, so 30 by the last.
TEST(SnapFilm, FirstAndLastFramesEqualStillsAtTheStartAndEndSettings) {
    struct Case {
        const char* what;
        std::vector<std::string> film, first, last; // the scene key is appended to each
        const char* key;
        const char* lastFrame;
    } cases[] = {
        {"two controls swept",
         {"--sweep", "0=0.2:0.9", "--sweep", "1=0:3", "--frames", "4", "--fps", "10", "--at",
          "500"},
         {"--set", "0=0.2", "--set", "1=0", "--at", "500"},
         {"--set", "0=0.9", "--set", "1=3", "--at", "800"},
         "Moebius",
         "/frame-0004.png"},
        {"a wheel rolling on the clock",
         {"--set", "0=1", "--frames", "3", "--fps", "5", "--at", "1000"},
         {"--set", "0=1", "--at", "1000"},
         {"--set", "0=1", "--at", "1400"},
         "Moebius2",
         "/frame-0003.png"},
        {"a turntable: 40 degrees over 4 frames, 30 by the last",
         {"--spin", "40", "--frames", "4", "--at", "700"},
         {"--at", "700"},
         {"--turn", "30,0", "--at", "820"},
         "KleinBottle1",
         "/frame-0004.png"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> size = {"--size", "320x240"};
        const std::string folder = freshPath("film-stills");
        std::vector<std::string> film = size;
        film.insert(film.end(), c.film.begin(), c.film.end());
        film.insert(film.end(), {"--film", folder, c.key});
        const SnapRun run = snap(film);
        ASSERT_EQ(run.status, 0) << c.what << ": " << run.err;
        // The film's standard error is a pipe, not a terminal, so it must be empty.
        EXPECT_EQ(run.err, "") << "no progress bar when standard error is not a terminal";

        Rgba stills[2];
        const std::vector<std::string>* settings[2] = {&c.first, &c.last};
        for (int i = 0; i < 2; ++i) {
            const std::string path = freshPath(i == 0 ? "film-first.png" : "film-last.png");
            std::vector<std::string> args = size;
            args.insert(args.end(), settings[i]->begin(), settings[i]->end());
            args.insert(args.end(), {c.key, path});
            ASSERT_EQ(snap(args).status, 0) << c.what;
            stills[i] = readRgba(path);
        }
        const Rgba first = readRgba(folder + frame1), last = readRgba(folder + c.lastFrame);
        ASSERT_EQ(first.width, 320) << c.what;
        ASSERT_EQ(last.width, 320) << c.what;
        EXPECT_EQ(compare(first, stills[0]).differing, 0)
            << c.what << ", first frame: " << compare(first, stills[0]);
        EXPECT_EQ(compare(last, stills[1]).differing, 0)
            << c.what << ", last frame: " << compare(last, stills[1]);
        // More than 100 differing pixels between the two ends shows the film is not one picture
        // repeated.
        EXPECT_GT(compare(first, last).differing, 100) << c.what << ": the film shows motion";
    }
}

// Writes a 5-frame GIF and reads it back with giflib to check the screen size, the frame count,
// and each frame's size and delay.
TEST(SnapFilm, AGifReadBackHasItsFramesDelayAndSize) {
    const std::string gifPath = freshPath("film-strip.gif");
    const SnapRun run = snap({"--size", "200x150", "--frames", "5", "--fps", "20", "--sweep",
                              "0=0:1", "--at", "500", "--film", gifPath, "Moebius"});
    ASSERT_EQ(run.status, 0) << run.err;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(gifPath.c_str(), &error);
    ASSERT_NE(gif, nullptr) << GifErrorString(error);
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    EXPECT_EQ(gif->SWidth, 200);
    EXPECT_EQ(gif->SHeight, 150);
    EXPECT_EQ(gif->ImageCount, 5);
    for (int i = 0; i < gif->ImageCount; ++i) {
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, i, &control);
        // GIF delays count hundredths of a second, so 20 frames a second is 100 / 20 = 5.
        EXPECT_EQ(control.DelayTime, 5) << "frame " << i << ": 20 frames a second";
        EXPECT_EQ(gif->SavedImages[i].ImageDesc.Width, 200) << i;
        EXPECT_EQ(gif->SavedImages[i].ImageDesc.Height, 150) << i;
    }

    // The first frame is the still, in 256 colours.
    const std::string stillPath = freshPath("film-strip-start.png");
    ASSERT_EQ(
        snap({"--size", "200x150", "--set", "0=0", "--at", "500", "Moebius", stillPath}).status, 0);
    const Rgba still = readRgba(stillPath);
    const SavedImage& image = gif->SavedImages[0];
    // Uses the frame's own colour map if it has one, and the file's global map otherwise.
    const ColorMapObject* map =
        image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    ASSERT_NE(map, nullptr);
    // Sums the absolute differences over the three colour channels of every pixel; divided by 200
    // x 150 x 3, this gives the average error per channel in levels.
    double total = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) {
            // Each frame is 200 wide, as checked above, so pixel (x, y) is raster index y * 200 +
            // x.
            const GifColorType c = map->Colors[image.RasterBits[y * 200 + x]];
            const auto want = still.at(x, y);
            total += std::abs(c.Red - want[0]) + std::abs(c.Green - want[1]) +
                     std::abs(c.Blue - want[2]);
        }
    // Quantised to 256 colours with dithering: a level or two on average.
    EXPECT_LT(total / (200 * 150 * 3), 3.0);
    DGifCloseFile(gif, &error);
    // Reports the file's size on standard output as information only; nothing is checked.
    std::printf("GIF of 5 frames at 200x150: %lld bytes\n", [&] {
        struct stat info {};
        stat(gifPath.c_str(), &info);
        return (long long)info.st_size;
    }());
}

// Scales a picture down by averaging the area each smaller pixel covers.
Rgba scaledDown(const Rgba& big, int width, int height) {
    Rgba small;
    small.width = width;
    small.height = height;
    small.pixels.resize(size_t(width) * size_t(height) * 4);
    // Going from 4096 to 800, each small pixel spans 5.12 large ones.
    const double sx = double(big.width) / width, sy = double(big.height) / height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The box runs from the floor of its start to the ceiling of its end, so large pixels
            // the box cuts count whole: small x = 1 spans 5.12 to 10.24 and averages large columns
            // 5 to 10.
            const int x0 = int(std::floor(x * sx)), x1 = int(std::ceil((x + 1) * sx));
            const int y0 = int(std::floor(y * sy)), y1 = int(std::ceil((y + 1) * sy));
            double sum[4] = {0, 0, 0, 0};
            for (int v = y0; v < y1; ++v)
                for (int u = x0; u < x1; ++u)
                    for (size_t c = 0; c < 4; ++c)
                        sum[c] += big.at(u, v)[c];
            // The number of large pixels averaged; it is never zero, since sx and sy are positive.
            const double count = double(x1 - x0) * (y1 - y0);
            for (size_t c = 0; c < 4; ++c)
                small.pixels[(size_t(y) * size_t(width) + size_t(x)) * 4 + c] =
                    (unsigned char)std::lround(sum[c] / count);
        }
    return small;
}

// An 800 x 600 still and a 4096 x 3072 still of the same fixed scene are compared after scaling
// the large one down, once without DIRORAZIV_SNAP_TILE and once with tiles of 1000.
TEST(SnapFilm, ALargeStillIsTheSmallOneScaledUpWhateverTheTarget) {
    const std::vector<std::string> scene = {"--no-panel", "--set", "0=0.7",
                                            "--at",       "1000",  "Moebius"};
    const std::string smallPath = freshPath("still-800.png");
    std::vector<std::string> args = scene;
    args.push_back(smallPath);
    ASSERT_EQ(snap(args).status, 0);
    const Rgba small = readRgba(smallPath);
    struct Case {
        const char* what;
        const char* tile; // DIRORAZIV_SNAP_TILE, empty for none
    } cases[] = {{"framebuffer object", ""}, {"window tiles", "1000"}};
    for (const Case& c : cases) {
        const std::string bigPath = freshPath("still-4096.png");
        args = {"--size", "4096x3072"};
        args.insert(args.end(), scene.begin(), scene.end());
        args.push_back(bigPath);
        const SnapRun run = snapWithTile(c.tile, args);
        ASSERT_EQ(run.status, 0) << c.what << ": " << run.err;
        const Rgba big = readRgba(bigPath);
        ASSERT_EQ(big.width, 4096) << c.what;
        ASSERT_EQ(big.height, 3072) << c.what;
        // Along the strip's outline an 800 x 600 pixel is all strip or all background, while
        // the same place scaled down from 4096 x 3072 mixes both; elsewhere the shading is
        // sampled at slightly different points. So: 8 levels, and up to 1% of the pixels
        // beyond that.
        const Difference d = compare(scaledDown(big, 800, 600), small, 8);
        EXPECT_LT(d.beyond, 800 * 600 / 100) << c.what << ": " << d;
    }
}

// Each picture is drawn whole and then in tiles set by DIRORAZIV_SNAP_TILE, and the two are
// compared: fewer than 480 pixels may differ at all, and fewer than 10 by more than 16 levels.
TEST(SnapFilm, TilesJoinWithoutSeams) {
    struct Case {
        const char* what;
        std::vector<std::string> options;
        const char* tile;
    } cases[] = {
        {"800x600 in tiles of 256", {}, "256"},
        {"antialias 2 in tiles of 124 (125 rounded to whole blocks)", {"--antialias", "2"}, "125"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"--set", "0=0.7", "--at", "1000", "Moebius"});
        const std::string wholePath = freshPath("tiles-whole.png");
        const std::string tiledPath = freshPath("tiles-joined.png");
        args.push_back(wholePath);
        ASSERT_EQ(snap(args).status, 0) << c.what;
        args.back() = tiledPath;
        const SnapRun run = snapWithTile(c.tile, args);
        ASSERT_EQ(run.status, 0) << c.what << ": " << run.err;
        // A tile's projection is the whole picture's times a scale and shift in floats, so a
        // polygon edge may fall on the other side of a pixel centre: edge pixels only.
        const Difference d = compare(readRgba(tiledPath), readRgba(wholePath), 16);
        EXPECT_LT(d.differing, 800 * 600 / 1000) << c.what << ": " << d;
        EXPECT_LT(d.beyond, 10) << c.what << ": " << d;
    }
}

// True when c lies between a and b in each colour channel and is more than 6 levels from each of
// them in some channel. For example, between (9, 48, 75) and (200, 200, 200), the colour (100,
// 120, 140) counts, while (10, 48, 75) is too close to the first.
bool between(const std::array<int, 4>& c, const std::array<int, 4>& a,
             const std::array<int, 4>& b) {
    for (size_t k = 0; k < 3; ++k)
        if (c[k] < std::min(a[k], b[k]) || c[k] > std::max(a[k], b[k]))
            return false;
    return channelGap(c, a) > 6 && channelGap(c, b) > 6;
}

// The same flat square is drawn without a panel, once plain and once with --antialias 2.
TEST(SnapFilm, AntialiasingSoftensEdgesAndLeavesFlatRegions) {
    const std::string plainPath = freshPath("aa-1.png"), smoothPath = freshPath("aa-2.png");
    ASSERT_EQ(snap({"--no-panel", "--set", "0=0", "Moebius", plainPath}).status, 0);
    ASSERT_EQ(
        snap({"--no-panel", "--set", "0=0", "--antialias", "2", "Moebius", smoothPath}).status, 0);
    const Rgba plain = readRgba(plainPath), smooth = readRgba(smoothPath);
    ASSERT_EQ(smooth.width, 800);
    ASSERT_EQ(smooth.height, 600);

    // Flat: wherever the plain picture is one colour over 5 x 5 pixels.
    int flat = 0, changed = 0;
    // Starting at 2 and stopping 2 short of each edge keeps the 5 x 5 window inside the picture;
    // the window scan stops at the first differing pixel.
    for (int y = 2; y < 598; ++y)
        for (int x = 2; x < 798; ++x) {
            bool uniform = true;
            for (int v = -2; v <= 2 && uniform; ++v)
                for (int u = -2; u <= 2 && uniform; ++u)
                    uniform = plain.at(x + u, y + v) == plain.at(x, y);
            if (!uniform)
                continue;
            ++flat;
            changed += smooth.at(x, y) != plain.at(x, y);
        }
    // Of the 796 x 596 = 474416 pixels tested, more than 400000 must be flat.
    EXPECT_GT(flat, 400000) << "most of the picture is background";
    EXPECT_EQ(changed, 0) << "of " << flat << " flat pixels";

    // The flat square's left edge along the middle row: plain goes straight from the
    // background to the square, smooth passes through colours between.
    const auto background = plain.at(5, 300);
    const auto inside = plain.at(400, 300);
    int plainBetween = 0, smoothBetween = 0;
    for (int x = 5; x < 400; ++x) {
        plainBetween += between(plain.at(x, 300), background, inside);
        smoothBetween += between(smooth.at(x, 300), background, inside);
    }
    EXPECT_EQ(plainBetween, 0);
    EXPECT_GE(smoothBetween, 1);
    int hard = 0, softened = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            hard += between(plain.at(x, y), background, inside);
            softened += between(smooth.at(x, y), background, inside);
        }
    // Over the whole picture, antialiasing must give at least 41 more in-between pixels than the
    // plain drawing.
    EXPECT_GT(softened, hard + 40) << "pixels between the two colours along the outline";
}

// The same square is drawn once opaque, then on a transparent background with --antialias 1 and
// with --antialias 2.
TEST(SnapFilm, TransparentBackgroundOpaqueModelAndControls) {
    const std::string opaquePath = freshPath("opaque.png");
    ASSERT_EQ(snap({"--set", "0=0", "Moebius", opaquePath}).status, 0);
    const Rgba opaque = readRgba(opaquePath);
    for (const char* antialias : {"1", "2"}) {
        const std::string path = freshPath(std::string("transparent-") + antialias + ".png");
        const SnapRun run =
            snap({"--transparent", "--antialias", antialias, "--set", "0=0", "Moebius", path});
        ASSERT_EQ(run.status, 0) << run.err;
        const Rgba picture = readRgba(path);
        ASSERT_EQ(picture.width, 800);
        // Background places have alpha 0, while the square is fully opaque and within 1 level of
        // its opaque colour.
        for (auto [x, y] : {std::pair<int, int>{0, 0}, {799, 0}, {400, 100}, {799, 599}})
            EXPECT_EQ(picture.at(x, y)[3], 0) << x << "," << y << " antialias " << antialias;
        EXPECT_EQ(picture.at(400, 300)[3], 255) << "the square, antialias " << antialias;
        EXPECT_LE(channelGap(picture.at(400, 300), opaque.at(400, 300)), 1)
            << "its own colour, antialias " << antialias;
        if (std::string(antialias) == "1") {
            // Rgba counts rows from the top, so row 579 is 20 rows above the bottom edge.
            EXPECT_EQ(picture.at(60, 579)[3], 255) << "the next arrow";
        }
        // Counts the middle row's partly covered pixels; only with antialiasing must there be any.
        int partial = 0;
        for (int x = 0; x < 800; ++x)
            partial += picture.at(x, 300)[3] > 0 && picture.at(x, 300)[3] < 255;
        if (std::string(antialias) == "2") {
            EXPECT_GE(partial, 1) << "edges partly covered";
        }
    }
}

// The folder starts with frames 1, 5 and 6 of an older film and the user's notes.txt; a 4-frame
// film must leave exactly frames 1 to 4 and the notes, so old frames past 4 are removed and other
// files are kept.
TEST(SnapFilm, FramesGoToAFolderWhichHoldsJustThisFilm) {
    const std::string folder = freshPath("film-folder");
    mkdir(folder.c_str(), 0755);
    // An earlier, longer film and a file of the user's own.
    for (const char* name : {"frame-0001.png", "frame-0005.png", "frame-0006.png", "notes.txt"})
        close(open((folder + "/" + name).c_str(), O_CREAT | O_WRONLY, 0644));
    const SnapRun run = snap({"--size", "64x48", "--frames", "4", "--film", folder, "ring"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(filesIn(folder),
              (std::vector<std::string>{"frame-0001.png", "frame-0002.png", "frame-0003.png",
                                        "frame-0004.png", "notes.txt"}));
    EXPECT_EQ(readRgba(folder + "/frame-0004.png").width, 64);
}

// Each case must exit with status 2 and create neither the GIF nor the folder. Among them, 55
// frames a second is within the 1 to 60 that --fps takes but above what a GIF shows, and the sweep
// cases repeat the range checks made for --set.
TEST(SnapFilm, BadInputIsRefusedWithStatus2AndNothingWritten) {
    struct Case {
        std::vector<std::string> args; // OUT stands for a GIF path, DIR for a folder
        const char* message;
    } cases[] = {
        {{"--sweep", "4=0:1", "--film", "OUT", "Moebius"}, "Moebius has no control 4"},
        {{"--sweep", "0=0:1.5", "--film", "OUT", "Moebius"}, "is not a number from 0"},
        {{"--sweep", "3=0:3", "--film", "OUT", "Moebius2"}, "is not a choice from 0 to 2"},
        {{"--sweep", "0=0:2", "--film", "OUT", "Moebius2"}, "is a button and cannot be swept"},
        {{"--frames", "1", "--film", "OUT", "Moebius"}, "--frames needs a whole number from 2"},
        {{"--frames", "5000", "--film", "DIR", "Moebius"}, "--frames needs"},
        {{"--fps", "0", "--film", "DIR", "Moebius"}, "--fps needs a number from 1 to 60"},
        {{"--fps", "55", "--film", "OUT", "Moebius"}, "a GIF shows at most 50 frames a second"},
        {{"--antialias", "8", "--film", "OUT", "Moebius"}, "--antialias needs"},
        {{"--ui-scale", "0", "Moebius", "OUT"}, "--ui-scale needs"},
        {{"--size", "9000x100", "--film", "OUT", "Moebius"}, "out of range"},
        {{"--film", "OUT", "--all", "DIR"}, "cannot be used with --all"},
        {{"--spin", "30", "--all", "DIR"}, "--spin belongs to a film"},
    };
    const std::string out = freshPath("refused.gif");
    const std::string folder = freshPath("refused-folder");
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // OUT becomes the GIF path and DIR the folder path; every other argument stays as it is.
        for (std::string& arg : args)
            arg = arg == "OUT" ? out : arg == "DIR" ? folder : arg;
        const SnapRun run = snap(args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(fileExists(out)) << c.message;
        EXPECT_FALSE(fileExists(folder)) << c.message;
    }
    // A tile size of 12 is refused with status 2 and a message that names the variable.
    const SnapRun badTile = snapWithTile("12", {"Moebius", freshPath("refused.png")});
    EXPECT_EQ(badTile.status, 2);
    EXPECT_NE(badTile.err.find("DIRORAZIV_SNAP_TILE"), std::string::npos) << badTile.err;
}

// A film output that cannot be written is status 1, with a message saying why: a missing parent
// for a GIF or for a frames folder, a plain file where a folder is wanted, and a folder where a
// GIF is wanted.
TEST(SnapFilm, OutputThatCannotBeWrittenIsStatus1AndLeavesNothing) {
    const std::string notFolder = freshPath("plain-file");
    close(open(notFolder.c_str(), O_CREAT | O_WRONLY, 0644));
    const std::string gifFolder = freshPath("folder.gif");
    mkdir(gifFolder.c_str(), 0755);
    struct Case {
        std::string out, message;
    } cases[] = {
        {"/nonexistent-folder/film.gif", "cannot write /nonexistent-folder/film.gif"},
        {"/nonexistent-folder/frames", "cannot create folder /nonexistent-folder/frames"},
        {notFolder, "not a folder"},
        {gifFolder, "will not replace " + gifFolder + ": it is a folder"},
    };
    for (const Case& c : cases) {
        const SnapRun run = snap({"--size", "64x48", "--frames", "3", "--film", c.out, "ring"});
        EXPECT_EQ(run.status, 1) << c.out;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    const std::vector<std::string> artifacts = filesIn(artifactPath(""));
    // No ".partial-" file may remain in the artifacts folder after these refusals.
    EXPECT_EQ(std::count_if(artifacts.begin(), artifacts.end(),
                            [](const std::string& name) {
                                return name.find(".partial-") != std::string::npos;
                            }),
              0)
        << "no temporary file left";

    // Frame 3 would replace a folder of that name: refused before any frame is drawn, and the
    // user's folder stays.
    const std::string folder = freshPath("film-broken");
    mkdir(folder.c_str(), 0755);
    mkdir((folder + "/frame-0003.png").c_str(), 0755);
    const SnapRun run = snap({"--size", "64x48", "--frames", "4", "--film", folder, "ring"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("will not replace " + folder + "/frame-0003.png: it is a folder"),
              std::string::npos)
        << run.err;
    // Only the user's frame-0003.png folder is left: no frame was written and the folder was not
    // removed.
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"frame-0003.png"});
}

// Runs the program with its standard error on a terminal and returns what the terminal showed.
std::string onTerminal(std::vector<std::string> args) {
    // The program's path goes first, as argv[0] for execv.
    args.insert(args.begin(), programPath("diroraziv-snap"));
    int master = -1;
    // forkpty gives the child a new terminal as its standard input, output and error, and gives
    // the parent the master end to read what that terminal shows.
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) {
        std::vector<char*> argv;
        // &arg[0] gives the mutable char* that execv takes; the strings live in the child's copy
        // of args until execv replaces the process.
        for (std::string& arg : args)
            argv.push_back(&arg[0]);
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only if execv fails.
        _exit(127);
    }
    std::string shown;
    char chunk[512];
    ssize_t n;
    // Reads until the master end reports an end or an error, which is how the child's exit shows
    // on that side.
    while ((n = read(master, chunk, sizeof chunk)) > 0)
        shown.append(chunk, size_t(n));
    close(master);
    waitpid(pid, nullptr, 0);
    return shown;
}

// On a terminal, a 3-frame film shows "1/3 frames" and, at the end, a full bar of 30 marks, and
// --all shows its exhibit count out of itself; the same --all with standard error on a pipe prints
// nothing there.
TEST(SnapFilm, AProgressBarOnATerminalOnly) {
    const std::string folder = freshPath("film-progress");
    const std::string shown =
        onTerminal({"--size", "64x48", "--frames", "3", "--film", folder, "ring"});
    EXPECT_NE(shown.find("1/3 frames"), std::string::npos) << shown;
    EXPECT_NE(shown.find("[##############################] 3/3 frames"), std::string::npos)
        << shown;
    const std::string all = freshPath("all-progress");
    const std::string allShown = onTerminal({"--size", "64x48", "--all", all});
    const std::string count = std::to_string(expectedCatalogueKeys().size());
    EXPECT_NE(allShown.find(count + "/" + count + " exhibits"), std::string::npos) << allShown;
    const SnapRun quiet = snap({"--size", "64x48", "--all", all});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.err, "") << "not a terminal: nothing";
}

} // namespace
