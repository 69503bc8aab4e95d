// diroraziv-snap-es, drawing through the portable layer on ES 2, against diroraziv-snap drawing
// through the driver's OpenGL 1.1 under the same Mesa: every exhibit in three poses, with and
// without the panel, at UI scale 1 and 2, must give the same picture within the layer's bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "stage/scene.h"
#include "stage/scene_registry.h"
#include "support/app_driver.h"
#include "support/exhibit_poses.h"
#include "support/png_image.h"

namespace fs = std::filesystem;

namespace {

// The layer's bound (docs/portable-gl.md): both drawings are rasterised by the same Mesa, so
// only lit and blended colours may differ, by a few levels on a small share of the pixels.
constexpr int largestLevels = 3;
constexpr double largestShareDifferent = 0.005;

struct Look {
    const char* name;
    bool withPanel;
    const char* uiScale;
};

// Under the sanitizers, which look for memory faults rather than differences of pictures, one
// look (the one that draws the most) in every pose: a quarter of the runs, each several times
// slower there.
const std::vector<Look> looks =
#ifdef DIRORAZIV_ONE_LOOK
    {{"panel, UI scale 2", true, "2"}};
#else
    {
        {"no panel, UI scale 1", false, "1"},
        {"no panel, UI scale 2", false, "2"},
        {"panel, UI scale 1", true, "1"},
        {"panel, UI scale 2", true, "2"},
};
#endif

// Pictures known to differ beyond the bound, with every look (the panel's flat colours match
// exactly): their figures are printed, not held to the bound. An entry that has come within the
// bound fails, so that it is removed and the picture held to the bound from then on.
struct Pending {
    const char* key;  // the exhibit
    const char* pose; // one of the poses' names, or null for all three
    const char* why;
};

// Differences of the layer's own drawing, measured and not yet explained or fixed in the layer
// (December 2026, Mesa 22.3.6 llvmpipe): none at present.
const std::vector<Pending> openDifferences = {};

const Pending* pendingFor(const std::string& key, const std::string& pose) {
    for (const Pending& entry : openDifferences)
        if (entry.key == key && (!entry.pose || entry.pose == pose))
            return &entry;
    return nullptr;
}

struct Difference {
    long pixels = 0; // pixels with any channel different
    int largest = 0; // the largest difference of one channel, in levels of 255
};

Difference compare(const RgbImage& a, const RgbImage& b) {
    Difference d;
    for (size_t pixel = 0; pixel + 2 < a.rgb.size(); pixel += 3) {
        int here = 0;
        for (size_t c = 0; c < 3; ++c)
            here = std::max(here, std::abs(int(a.rgb[pixel + c]) - int(b.rgb[pixel + c])));
        d.pixels += here > 0;
        d.largest = std::max(d.largest, here);
    }
    return d;
}

// Pixels other than the background's: two drawings of nothing would compare equal.
long drawnPixels(const RgbImage& image) {
    long drawn = 0;
    for (size_t pixel = 0; pixel + 2 < image.rgb.size(); pixel += 3)
        drawn += !std::equal(image.rgb.begin() + long(pixel), image.rgb.begin() + long(pixel) + 3,
                             image.rgb.begin());
    return drawn;
}

// The snapshot tool's arguments for one picture.
std::vector<std::string> snapArguments(Scene& scene, const Pose& pose, const Look& look,
                                       const std::string& output) {
    std::vector<std::string> args;
    for (const ControlSetting& setting : settingsFor(scene, pose))
        args.insert(args.end(), {"--set", std::to_string(setting.control) + "=" + setting.value});
    if (pose.timeMs > 0)
        args.insert(args.end(), {"--at", std::to_string(pose.timeMs)});
    if (pose.turnX != 0 || pose.turnY != 0)
        args.insert(args.end(),
                    {"--turn", std::to_string(pose.turnX) + "," + std::to_string(pose.turnY)});
    if (!look.withPanel)
        args.push_back("--no-panel");
    args.insert(args.end(), {"--ui-scale", look.uiScale, scene.key(), output});
    return args;
}

struct Drawn {
    int status = -1;
    std::string errors;
    RgbImage image;
};

Drawn draw(const std::string& program, std::vector<std::string> args) {
    args.insert(args.begin(), programPath(program));
    Drawn drawn;
    std::string output;
    drawn.status = runProgram(args, &output, &drawn.errors);
    drawn.image = readPng(args.back());
    return drawn;
}

std::string fileName(const std::string& text) {
    std::string name = text;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '-');
    return name;
}

TEST(SnapThroughTheLayer, EveryExhibitPosedAsTheDriverDrawsIt) {
    const fs::path folder = artifactPath("snap-es");
    fs::create_directories(folder);
    int compared = 0, held = 0, pendingDiffering = 0;
    for (const auto& entry : SceneRegistry::instance().scenesByKey) {
        Scene& scene = *entry.second;
        for (const Pose& pose : poses) {
            for (const Look& look : looks) {
                const std::string name = scene.key() + ", " + pose.name + ", " + look.name;
                SCOPED_TRACE(name);
                const std::string stem = (folder / fileName(name)).string();
                const std::vector<std::string> args =
                    snapArguments(scene, pose, look, stem + "-driver.png");
                const Drawn driver = draw("diroraziv-snap", args);
                std::vector<std::string> esArgs = args;
                esArgs.back() = stem + "-layer.png";
                const Drawn layer = draw("diroraziv-snap-es", esArgs);
                ASSERT_EQ(driver.status, 0) << driver.errors;
                ASSERT_EQ(layer.status, 0) << layer.errors;
                ASSERT_EQ(layer.image.width, driver.image.width);
                ASSERT_EQ(layer.image.height, driver.image.height);
                const long total = long(driver.image.width) * driver.image.height;
                EXPECT_GT(drawnPixels(driver.image), total / 1000)
                    << "the driver drew next to nothing";
                const Difference d = compare(driver.image, layer.image);
                const bool within =
                    d.largest <= largestLevels && d.pixels <= largestShareDifferent * total;
                ++compared;
                const Pending* waiting = pendingFor(scene.key(), pose.name);
                std::printf("%-56s %7ld pixels differ (%5.2f %%), by at most %3d levels%s%s\n",
                            name.c_str(), d.pixels, 100.0 * d.pixels / total, d.largest,
                            waiting ? ": known, " : "", waiting ? waiting->why : "");
                if (waiting) {
                    pendingDiffering += !within;
                    EXPECT_FALSE(within) << "now within the bound: remove its entry ("
                                         << waiting->why << ") from the known differences";
                } else {
                    ++held;
                    EXPECT_TRUE(within)
                        << d.pixels << " pixels differ (" << 100.0 * d.pixels / total
                        << " %, at most " << largestShareDifferent * 100 << " %), by at most "
                        << d.largest << " levels (at most " << largestLevels
                        << "); the pictures: " << stem << "-{driver,layer}.png\n"
                        << layer.errors;
                }
                // Pictures that differ stay behind to be looked at.
                if (within) {
                    fs::remove(stem + "-driver.png");
                    fs::remove(stem + "-layer.png");
                }
            }
        }
    }
    std::printf("%d pictures compared: %d held to the bound, %d known to differ (%d of them "
                "still do)\n",
                compared, held, compared - held, pendingDiffering);
}

// Lines of text, for "one line".
size_t lineCount(const std::string& text) {
    return size_t(std::count(text.begin(), text.end(), '\n'));
}

TEST(SnapThroughTheLayer, WithoutEs2ItSaysWhatIsMissingInOneLine) {
    const std::string path = artifactPath("snap-es-without-es2.png");
    fs::remove(path);
    setenv("PORTABLE_GL_ES_LIBRARY", "libGLESv2-missing.so.2", 1);
    std::string output, errors;
    const int status =
        runProgram({programPath("diroraziv-snap-es"), "Moebius", path}, &output, &errors);
    unsetenv("PORTABLE_GL_ES_LIBRARY");
    EXPECT_EQ(status, 1) << errors;
    EXPECT_EQ(lineCount(errors), 1u) << errors;
    EXPECT_NE(errors.find("diroraziv-snap-es: "), std::string::npos) << errors;
    EXPECT_NE(errors.find("OpenGL ES 2"), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(path));
}

TEST(SnapThroughTheLayer, HelpNamesTheProgramAsked) {
    for (const char* program : {"diroraziv-snap", "diroraziv-snap-es"}) {
        SCOPED_TRACE(program);
        std::string output, errors;
        EXPECT_EQ(runProgram({programPath(program), "--help"}, &output, &errors), 0) << errors;
        EXPECT_EQ(output.rfind(std::string("usage: ") + program + " [options] KEY OUT.png\n", 0),
                  0u)
            << output;
        EXPECT_EQ(errors, "");
    }
}

TEST(SnapThroughTheLayer, AModelIsTheDriversOrNone) {
    // Capture reads the drawing back in feedback mode. Through a layer that refuses feedback
    // the tool must fail in one line and write nothing; once the layer gives feedback, the
    // model must hold what the driver's does.
    for (const char* key : {"Moebius", "cubeocta"}) {
        SCOPED_TRACE(key);
        const std::string driverPath =
            artifactPath(std::string("snap-es-model-driver-") + key + ".obj");
        const std::string layerPath =
            artifactPath(std::string("snap-es-model-layer-") + key + ".obj");
        fs::remove(layerPath);
        std::string driverOut, driverErrors, layerOut, layerErrors;
        ASSERT_EQ(runProgram({programPath("diroraziv-snap"), "--model", driverPath, key},
                             &driverOut, &driverErrors),
                  0)
            << driverErrors;
        const int status = runProgram({programPath("diroraziv-snap-es"), "--model", layerPath, key},
                                      &layerOut, &layerErrors);
        if (status == 0) {
            // "OUT: N triangles, M vertices, ..." after the file's name.
            const auto figures = [](const std::string& out) { return out.substr(out.find(':')); };
            EXPECT_EQ(figures(layerOut), figures(driverOut));
        } else {
            EXPECT_EQ(status, 1);
            EXPECT_NE(layerErrors.find("no triangles were captured"), std::string::npos)
                << layerErrors;
            EXPECT_FALSE(fs::exists(layerPath)) << "a failed capture writes no file";
        }
    }
}

} // namespace
