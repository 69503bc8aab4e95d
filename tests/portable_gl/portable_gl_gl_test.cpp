// The layer against the driver: the probe scenes drawn here through the system's GL, and by
// the probe program through the layer on ES 2 under the same display, must give the same
// pixels within a small bound.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "probe_scenes.h"

namespace fs = std::filesystem;

namespace {

using Image = std::vector<unsigned char>;

struct CommandResult {
    int status;
    std::string output; // standard output and error together
};

CommandResult run(const std::string& command) {
    CommandResult result{-1, ""};
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        result.output += buffer;
    result.status = pclose(pipe);
    return result;
}

Image drawHere(const probe::Scene& scene) {
    scene.draw();
    glFinish();
    Image pixels(size_t(probe::size) * probe::size * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, probe::size, probe::size, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

Image readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Image(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Difference {
    int pixels = 0;  // pixels with any channel different
    int largest = 0; // the largest difference of one channel, in levels of 255
};

Difference compare(const Image& a, const Image& b) {
    Difference d;
    for (size_t pixel = 0; pixel + 2 < a.size(); pixel += 3) {
        int here = 0;
        for (size_t c = 0; c < 3; ++c)
            here = std::max(here, std::abs(int(a[pixel + c]) - int(b[pixel + c])));
        d.pixels += here > 0;
        d.largest = std::max(d.largest, here);
    }
    return d;
}

// Pixels that are not the clear colour: a drawing that drew nothing would compare equal.
int drawnPixels(const Image& image) {
    int drawn = 0;
    for (size_t pixel = 0; pixel + 2 < image.size(); pixel += 3)
        drawn += image[pixel] != image[0] || image[pixel + 1] != image[1] ||
                 image[pixel + 2] != image[2];
    return drawn;
}

class PortableGl : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        directory = fs::temp_directory_path() / ("portable_gl_probe_" + std::to_string(getpid()));
        fs::create_directories(directory);
        probe = run(std::string("'") + DIRORAZIV_PROBE + "' '" + directory.string() + "'");
    }
    static void TearDownTestSuite() { fs::remove_all(directory); }

    static fs::path directory;
    static CommandResult probe;
};

fs::path PortableGl::directory;
CommandResult PortableGl::probe;

// The bound: the same Mesa rasterises both, so geometry and coverage agree; what may differ is
// the lit colour, computed here in the CPU's float arithmetic and by the driver in its own
// (llvmpipe's approximate pow and reciprocal square roots), and rounded to 8 bits apart. That is
// at most a few levels, on a small share of the pixels (measured: 3 pixels of 230 400 differ,
// by 1 level; docs/portable-gl.md says what faults the bound catches).
struct Limits {
    int levels;   // the largest difference of a channel
    double share; // of the pixels that differ at all
};

Limits limitsFor(probe::Bound bound) {
    switch (bound) {
    case probe::Bound::wideLines:
        // Drawn by the layer as triangles: where a segment ends or runs at 45 degrees, the
        // driver's rounding decides whole pixels, so the share holds but not the levels.
        return {255, 0.005};
    case probe::Bound::textured:
        // Mesa's own texture modulation rounds its product up by one level where the shader's
        // product rounds down, on a few per cent of the textured pixels.
        return {1, 0.03};
    default:
        return {3, 0.005};
    }
}

TEST_F(PortableGl, TheProbeDrawsEveryScene) {
    ASSERT_EQ(probe.status, 0) << probe.output;
}

TEST_F(PortableGl, EveryScenePassesThroughTheLayerAsTheDriverDrawsIt) {
    ASSERT_EQ(probe.status, 0) << probe.output;
    const std::vector<probe::Scene>& scenes = probe::scenes();
    for (size_t index = 0; index < scenes.size(); ++index) {
        SCOPED_TRACE(scenes[index].name);
        const Image driver = drawHere(scenes[index]);
        const Image layer = readFile(directory / (std::to_string(index) + ".rgb"));
        ASSERT_EQ(layer.size(), driver.size());
        EXPECT_GT(drawnPixels(driver), probe::size * probe::size / 50);
        const Difference d = compare(driver, layer);
        std::printf("%-28s %5d pixels differ, by at most %d levels\n", scenes[index].name, d.pixels,
                    d.largest);
        const Limits limits = limitsFor(scenes[index].bound);
        EXPECT_LE(d.largest, limits.levels);
        EXPECT_LE(d.pixels, limits.share * probe::size * probe::size);
    }
}

TEST_F(PortableGl, MatrixCallsLeaveTheMatricesTheDriverReports) {
    const CommandResult result = run(std::string("'") + DIRORAZIV_PROBE + "' --matrices");
    ASSERT_EQ(result.status, 0) << result.output;
    std::istringstream lines(result.output);
    for (const probe::MatrixCase& matrixCase : probe::matrixCases()) {
        SCOPED_TRACE(matrixCase.name);
        matrixCase.set();
        const std::vector<double> driver = probe::readMatrices();
        std::string line;
        ASSERT_TRUE(std::getline(lines, line)) << result.output;
        std::istringstream values(line);
        for (size_t k = 0; k < driver.size(); ++k) {
            double layer = 0;
            ASSERT_TRUE(values >> layer) << line;
            // Both keep matrices in single precision; the order of operations may differ.
            EXPECT_NEAR(layer, driver[k], 1e-5 * std::max(1.0, std::abs(driver[k])))
                << "entry " << k;
        }
    }
}

// Widths are integers and advances floats that freeglut takes from its table; the layer's come
// from a table recorded from this freeglut, so they must be equal, not close.
TEST_F(PortableGl, StrokeWidthsAndAdvancesAreFreeglutsOwn) {
    const CommandResult result = run(std::string("'") + DIRORAZIV_PROBE + "' --stroke-measures");
    ASSERT_EQ(result.status, 0) << result.output;
    const std::vector<double> driver = probe::strokeMeasures();
    std::istringstream lines(result.output);
    int drawn = 0;
    for (size_t k = 0; k < driver.size(); ++k) {
        std::string line;
        ASSERT_TRUE(std::getline(lines, line)) << result.output;
        const double layer = std::strtod(line.c_str(), nullptr);
        const char* what[3] = {"glutStrokeWidth", "advance", "advance from a list"};
        EXPECT_EQ(layer, driver[k]) << what[k % 3] << " of character " << k / 3;
        drawn += k % 3 == 0 && driver[k] > 0;
    }
    // Every printable ASCII character has a width in freeglut's Roman font.
    EXPECT_GE(drawn, 95);
}

TEST_F(PortableGl, TheProbeLinksNeitherGlNorEsNorEgl) {
    // ES 2 and EGL are opened at run time; libGL beside the layer would clash with it.
    const CommandResult needed = run(std::string("readelf -d '") + DIRORAZIV_PROBE + "'");
    ASSERT_NE(needed.output.find("(NEEDED)"), std::string::npos) << needed.output;
    for (const char* library : {"libGL.", "libOpenGL", "libGLX", "libGLESv2", "libEGL"})
        EXPECT_EQ(needed.output.find(library), std::string::npos) << library;
}

TEST_F(PortableGl, WithoutEs2TheProbeSaysWhatIsMissingInOneLine) {
    const CommandResult result = run(std::string("PORTABLE_GL_ES_LIBRARY=libno-such-gles.so.2 '") +
                                     DIRORAZIV_PROBE + "' '" + directory.string() + "'");
    EXPECT_NE(result.status, 0);
    EXPECT_EQ(result.output,
              "portable_gl: OpenGL ES 2 is missing: cannot open libno-such-gles.so.2\n");
}

TEST_F(PortableGl, CallsNotImplementedAreRefusedAndCounted) {
    const CommandResult result = run(std::string("'") + DIRORAZIV_PROBE + "' --refuse");
#ifdef NDEBUG
    EXPECT_EQ(result.status, 0) << result.output;
    // Reported once each on stderr, then counted every time.
    EXPECT_NE(result.output.find("portable_gl: glTexImage2D other than one level of RGB bytes "
                                 "is not implemented"),
              std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("glTexImage2D other than one level of RGB bytes 2\n"),
              std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("glEnable(0x0D80) 1\n"), std::string::npos) << result.output;
#else
    // Debug builds stop at the first one.
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.output.find("portable_gl: glTexImage2D other than one level of RGB bytes "
                                 "is not implemented"),
              std::string::npos)
        << result.output;
#endif
}

} // namespace
