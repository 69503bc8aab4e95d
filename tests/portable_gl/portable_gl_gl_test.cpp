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

#include "exhibit_cases.h"
#include "probe_modes.h"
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

std::vector<double> numbersOf(const std::string& line) {
    std::vector<double> numbers;
    std::istringstream in(line);
    for (double value = 0; in >> value;)
        numbers.push_back(value);
    return numbers;
}

std::string joined(const std::vector<double>& values, size_t from, size_t count) {
    std::string text;
    char number[32];
    for (size_t k = from; k < std::min(values.size(), from + count); ++k) {
        std::snprintf(number, sizeof number, "%.7g ", values[k]);
        text += number;
    }
    return text;
}

// How far the layer's values may lie from the driver's: both compute in single precision,
// along different sums (measured: at most 4e-5 pixels, 1.2e-7 of the depth range and 6e-7 in
// a lit colour; printed per case).
constexpr double windowTolerance = 1e-3; // pixels
constexpr double depthTolerance = 1e-6;  // of the depth range
constexpr double colourTolerance = 1e-5; // of full intensity

// Hit records: name count, nearest and farthest depth (0 to 2^32 - 1), names. Counts and
// names must be equal, depths within the tolerance.
// The largest differences found: window position (pixels), depth (of the range), colour.
struct Largest {
    double window = 0, depth = 0, colour = 0;
};

void compareHits(const std::vector<double>& driver, const std::vector<double>& layer,
                 Largest& largest) {
    for (size_t at = 2; at < driver.size();) {
        SCOPED_TRACE("record at " + std::to_string(at - 2) + ": driver " +
                     joined(driver, at, 3 + size_t(driver[at])) + "| layer " +
                     joined(layer, at, 3 + size_t(driver[at])));
        ASSERT_LT(at, layer.size());
        ASSERT_EQ(layer[at], driver[at]);
        const size_t names = size_t(driver[at]);
        for (size_t k = 1; k < 3 + names && at + k < driver.size(); ++k) {
            ASSERT_LT(at + k, layer.size());
            if (k < 3) {
                EXPECT_NEAR(layer[at + k], driver[at + k], depthTolerance * 4294967295.0);
                largest.depth = std::max(largest.depth,
                                         std::abs(layer[at + k] - driver[at + k]) / 4294967295.0);
            } else
                EXPECT_EQ(layer[at + k], driver[at + k]);
        }
        at += 3 + names;
    }
}

// Tokens: polygons (vertex count, then vertices), lines (two vertices); each vertex x, y,
// then z unless 2D, then RGBA when coloured.
void compareTokens(const probe::ModeCase& modeCase, const std::vector<double>& driver,
                   const std::vector<double>& layer, Largest& largest) {
    const size_t perVertex = modeCase.type == GL_2D ? 2 : modeCase.type == GL_3D ? 3 : 7;
    int triangles[2] = {0, 0};
    for (size_t at = 2; at < driver.size();) {
        const size_t tokenAt = at;
        size_t vertices = 0;
        const GLenum token = GLenum(driver[at++]);
        if (at == driver.size())
            break; // an overflowed buffer ends anywhere
        if (token == GL_POLYGON_TOKEN) {
            vertices = size_t(driver[at++]);
            triangles[0] += int(vertices) - 2;
            if (at - 1 < layer.size() && layer[tokenAt] == driver[tokenAt])
                triangles[1] += int(layer[at - 1]) - 2;
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            vertices = 2;
        } else {
            ADD_FAILURE() << "unexpected token " << driver[tokenAt] << " at " << tokenAt - 2;
            return;
        }
        const size_t end = std::min(driver.size(), at + vertices * perVertex);
        SCOPED_TRACE("token at " + std::to_string(tokenAt - 2) + ": driver " +
                     joined(driver, tokenAt, end - tokenAt) + "| layer " +
                     joined(layer, tokenAt, end - tokenAt));
        ASSERT_LT(at - 1, layer.size());
        for (size_t k = tokenAt; k < at; ++k)
            ASSERT_EQ(layer[k], driver[k]) << "token or vertex count";
        for (size_t k = at; k < end; ++k) {
            ASSERT_LT(k, layer.size());
            const size_t component = (k - at) % perVertex;
            const bool depth = component == 2 && perVertex > 2;
            const double tolerance = component < 2 ? windowTolerance
                                     : depth       ? depthTolerance
                                                   : colourTolerance;
            double& kind = component < 2 ? largest.window : depth ? largest.depth : largest.colour;
            kind = std::max(kind, std::abs(layer[k] - driver[k]));
            ASSERT_NEAR(layer[k], driver[k], tolerance) << "value " << k - tokenAt;
        }
        at = end;
    }
    EXPECT_EQ(triangles[1], triangles[0]) << "triangles fed back";
}

TEST_F(PortableGl, SelectionAndFeedbackGiveTheDriversRecords) {
    const CommandResult result = run(std::string("'") + DIRORAZIV_PROBE + "' --modes");
    ASSERT_EQ(result.status, 0) << result.output;
    std::istringstream lines(result.output);
    for (const probe::ModeCase& modeCase : probe::modeCases()) {
        SCOPED_TRACE(modeCase.name);
        const std::vector<double> driver = probe::runModeCase(modeCase);
        std::string line;
        ASSERT_TRUE(std::getline(lines, line)) << result.output;
        const std::vector<double> layer = numbersOf(line);
        ASSERT_GE(layer.size(), 2u) << line;
        // A case that records nothing would compare equal however wrong the layer is.
        EXPECT_GT(driver.size(), 5u) << "the driver recorded nothing";
        EXPECT_EQ(layer[0], driver[0]) << "glRenderMode's result";
        EXPECT_EQ(layer[1], driver[1]) << "the error flag";
        EXPECT_EQ(layer.size(), driver.size()) << "values written";
        Largest largest;
        if (modeCase.mode == GL_SELECT)
            compareHits(driver, layer, largest);
        else
            compareTokens(modeCase, driver, layer, largest);
        std::printf("%-44s result %6g (layer %6g); differ by at most %.2g px, depth %.2g, "
                    "colour %.2g\n",
                    modeCase.name, driver[0], layer[0], largest.window, largest.depth,
                    largest.colour);
    }
}

TEST_F(PortableGl, DepthReadsOfAPickSquareGiveTheDriversDepths) {
    const CommandResult result = run(std::string("'") + DIRORAZIV_PROBE + "' --depths");
    ASSERT_EQ(result.status, 0) << result.output;
    std::istringstream lines(result.output);
    for (const probe::DepthCase& depthCase : probe::depthCases()) {
        SCOPED_TRACE(depthCase.name);
        const std::vector<float> driver = probe::runDepthCase(depthCase);
        std::string line;
        ASSERT_TRUE(std::getline(lines, line)) << result.output;
        const std::vector<double> layer = numbersOf(line);
        ASSERT_EQ(layer.size(), driver.size());
        // Both keep 24 bits of depth, a step of 6e-8; the depth planes are computed along
        // different sums (measured: at most 15 steps). A sample given to the wrong one of two
        // triangles on an edge differs by far more.
        int differing = 0, drawn = 0;
        double largest = 0;
        std::string first;
        for (size_t k = 0; k < driver.size(); ++k) {
            drawn += driver[k] < 1.0f;
            const double difference = std::abs(layer[k] - double(driver[k]));
            if (difference > 2e-6) {
                if (differing++ == 0)
                    first = "first at sample " + std::to_string(k) + ": driver " +
                            std::to_string(driver[k]) + ", layer " + std::to_string(layer[k]);
            }
            largest = std::max(largest, difference);
        }
        std::printf("%-34s %4zu samples, %4d drawn; %d differ by over 2e-6, at most %.3g\n",
                    depthCase.name, driver.size(), drawn, differing, largest);
        EXPECT_GT(drawn, int(driver.size()) / 4);
        EXPECT_EQ(differing, 0) << first;
    }
}

// One point's selection: the hit records as Scene::pick reads them.
struct HitRecord {
    double nearest, farthest;
    std::vector<double> names;
};

// Reads one point's records from `values` at `at`, moving `at` past them.
std::vector<HitRecord> hitRecordsAt(const std::vector<double>& values, size_t& at) {
    std::vector<HitRecord> records;
    if (at >= values.size())
        return records;
    const int hits = int(values[at++]);
    for (int k = 0; k < hits && at + 3 <= values.size(); ++k) {
        HitRecord record{values[at + 1], values[at + 2], {}};
        const size_t names = size_t(values[at]);
        at += 3;
        for (size_t n = 0; n < names && at < values.size(); ++n)
            record.names.push_back(values[at++]);
        records.push_back(record);
    }
    return records;
}

// The real drawing code, linked to the layer: selection on the map of "Moebius6" gives the
// driver's hit records at every point of a grid over the window, in two poses.
TEST_F(PortableGl, TheMapExhibitsHitRecordsAreTheDrivers) {
    const CommandResult result = run(std::string("'") + DIRORAZIV_EXHIBIT_PROBE + "' --hits");
    ASSERT_EQ(result.status, 0) << result.output;
    const std::vector<double> layer = numbersOf(result.output);
    const std::vector<double> driver = exhibit::mapHitRecords();
    size_t atDriver = 0, atLayer = 0;
    int points = 0, hitPoints = 0, records = 0;
    double largest = 0;
    while (atDriver < driver.size()) {
        const std::vector<HitRecord> expected = hitRecordsAt(driver, atDriver);
        const std::vector<HitRecord> got = hitRecordsAt(layer, atLayer);
        SCOPED_TRACE("point " + std::to_string(points));
        ++points;
        hitPoints += !expected.empty();
        ASSERT_EQ(got.size(), expected.size());
        for (size_t k = 0; k < expected.size(); ++k) {
            ++records;
            EXPECT_EQ(got[k].names, expected[k].names) << "record " << k;
            for (double difference : {std::abs(got[k].nearest - expected[k].nearest),
                                      std::abs(got[k].farthest - expected[k].farthest)}) {
                largest = std::max(largest, difference / 4294967295.0);
                EXPECT_LE(difference, 1e-6 * 4294967295.0)
                    << "record " << k << ": driver " << expected[k].nearest << " to "
                    << expected[k].farthest << ", layer " << got[k].nearest << " to "
                    << got[k].farthest;
            }
        }
    }
    std::printf("map hit records: %d points, %d with hits, %d records; depths differ by at most "
                "%.3g of the range\n",
                points, hitPoints, records, largest);
    EXPECT_EQ(atLayer, layer.size()) << "the layer selected more";
    EXPECT_GT(hitPoints, 50) << "the grid must cross the strip";
}

// The region each press finds: by selection (the reference path) it is the nearest record's
// name, by colour the colour code of the nearest sample, with depth read back. Colour picks
// must all be the driver's. A selection pick may differ only where the driver's two nearest
// records of different regions lie within a step of its depth scale (256 in 2^32 at the far
// end): which comes first there is decided by single-float rounding, not by the drawing.
TEST_F(PortableGl, TheMapExhibitPicksAsThroughTheDriver) {
    const CommandResult result = run(std::string("'") + DIRORAZIV_EXHIBIT_PROBE + "' --picks");
    ASSERT_EQ(result.status, 0) << result.output;
    const std::vector<double> layer = numbersOf(result.output);
    const std::vector<int> driver = exhibit::mapPicks();
    const std::vector<double> driverHits = exhibit::mapHitRecords();
    ASSERT_EQ(layer.size(), driver.size()) << result.output;
    int regions = 0, ties = 0;
    size_t at = 0;
    for (size_t k = 0; k < driver.size(); k += 2) {
        const std::vector<HitRecord> hits = hitRecordsAt(driverHits, at);
        for (size_t c = k; c < k + 2; ++c)
            regions += driver[c] > 0;
        SCOPED_TRACE("point " + std::to_string(k / 2));
        EXPECT_EQ(layer[k + 1], driver[k + 1]) << "by colour";
        if (layer[k] == driver[k])
            continue;
        // Differing: the driver's nearest record and one naming the layer's pick must be
        // within a step of each other.
        double nearest = 4294967295.0, nearestOfLayersPick = 4294967295.0;
        for (const HitRecord& record : hits) {
            const double name = record.names.empty() ? 0xFFFF : record.names.back();
            const double region = name == 0xFFFF ? 0 : name;
            nearest = std::min(nearest, record.nearest);
            if (region == layer[k])
                nearestOfLayersPick = std::min(nearestOfLayersPick, record.nearest);
        }
        ++ties;
        EXPECT_LE(nearestOfLayersPick - nearest, 256.0)
            << "by selection: driver " << driver[k] << ", layer " << layer[k];
    }
    std::printf("map picks: %zu, %d on a region; %d selection picks differ, each a tie within "
                "the driver's depth step\n",
                driver.size(), regions, ties);
    EXPECT_GT(regions, 50) << "the grid must cross the regions";
}

// The models of the Moebius exhibits (strips, wheels of GLU quadrics, lists), captured through
// feedback as the snapshot tool captures them: the same vertices after merging and the same
// triangles and colours.
TEST_F(PortableGl, TheMoebiusExhibitsModelsAreCapturedAsThroughTheDriver) {
    const CommandResult result = run(std::string("'") + DIRORAZIV_EXHIBIT_PROBE + "' --model");
    ASSERT_EQ(result.status, 0) << result.output;
    std::istringstream lines(result.output);
    for (const char* exhibit : exhibit::modelExhibits()) {
        SCOPED_TRACE(exhibit);
        std::string line;
        ASSERT_TRUE(std::getline(lines, line)) << result.output;
        const std::vector<double> layer = numbersOf(line);
        const std::vector<double> driver = exhibit::model(exhibit);
        ASSERT_GE(driver.size(), 3u);
        ASSERT_GE(layer.size(), 3u) << line;
        EXPECT_GT(driver[1], 500);
        ASSERT_EQ(layer[0], driver[0]) << "vertices after merging";
        ASSERT_EQ(layer[1], driver[1]) << "triangles";
        EXPECT_EQ(layer[2], driver[2]) << "lines and points";
        ASSERT_EQ(layer.size(), driver.size());
        const size_t vertexEnd = 3 + 3 * size_t(driver[0]);
        double largest = 0;
        int differing = 0;
        for (size_t k = 3; k < driver.size(); ++k) {
            // Positions within a millionth of a model's size (a few units); indices and
            // colours exactly.
            const double tolerance = k < vertexEnd ? 5e-6 : 0;
            const double difference = std::abs(layer[k] - driver[k]);
            if (k < vertexEnd)
                largest = std::max(largest, difference);
            if (difference > tolerance && differing++ < 5)
                ADD_FAILURE() << (k < vertexEnd ? "vertex value " : "triangle value ") << k
                              << ": driver " << driver[k] << ", layer " << layer[k];
        }
        std::printf("%-9s model: %g vertices, %g triangles, %g lines and points; positions "
                    "differ by at most %.3g, %d values beyond tolerance\n",
                    exhibit, driver[0], driver[1], driver[2], largest, differing);
    }
}

// The benchmark's triangle count: a frame fed back, as many triangles and values as the
// driver gives.
TEST_F(PortableGl, TheMapExhibitsFramesFeedBackTheDriversTriangleCount) {
    const CommandResult result = run(std::string("'") + DIRORAZIV_EXHIBIT_PROBE + "' --triangles");
    ASSERT_EQ(result.status, 0) << result.output;
    const std::vector<double> layer = numbersOf(result.output);
    const std::vector<long> driver = exhibit::frameTriangles();
    ASSERT_EQ(layer.size(), driver.size()) << result.output;
    for (size_t pose = 0; pose < driver.size(); pose += 2) {
        std::printf("map frame, pose %zu: driver %ld triangles in %ld values, layer %g in %g\n",
                    pose / 2, driver[pose], driver[pose + 1], layer[pose], layer[pose + 1]);
        EXPECT_GT(driver[pose], 1000);
        EXPECT_EQ(layer[pose], driver[pose]) << "triangles, pose " << pose / 2;
        EXPECT_EQ(layer[pose + 1], driver[pose + 1]) << "values fed back, pose " << pose / 2;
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
    EXPECT_NE(
        result.output.find("glReadPixels(GL_DEPTH_COMPONENT) outside a small scissor box 1\n"),
        std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("selection or feedback of polygons drawn as lines 1\n"),
              std::string::npos)
        << result.output;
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
