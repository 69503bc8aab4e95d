// The guide's one list entry, end to end: a build tree configured with the example family
// (DIRORAZIV_EXAMPLE_EXHIBIT) gives a snapshot tool that lists the torus beside every exhibit of
// the build as shipped, finds its controls by name and draws it as the guide's command does;
// the build as shipped leaves it out.
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <unistd.h>

#include "support/app_driver.h"

namespace {

const std::string tree = EXAMPLE_TREE;

std::set<std::string> linesOf(const std::string& text) {
    std::set<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.insert(line);
    return lines;
}

class ExampleBuild : public testing::Test {
protected:
    // Configured and built once for the suite; a tree left by an earlier run is brought up to
    // date, and ccache serves what an earlier build compiled.
    static void SetUpTestSuite() {
        std::string out, err;
        // The example switched on, with the shipped build's compilers; no tests. Neither
        // optimised nor with debugging information: the guide's steps are what is checked,
        // and such a build compiles in a fraction of the time.
        std::vector<std::string> configure = {CMAKE_COMMAND_PATH, "-S", SOURCE_DIR, "-B", tree};
        for (const char* setting : {"-DCMAKE_BUILD_TYPE=", "-DCMAKE_C_COMPILER=" C_COMPILER,
                                    "-DCMAKE_CXX_COMPILER=" CXX_COMPILER, "-DDIRORAZIV_WERROR=ON",
                                    "-DDIRORAZIV_TESTS=OFF", "-DDIRORAZIV_EXAMPLE_EXHIBIT=ON"})
            configure.push_back(setting);
        configure.insert(configure.end(), {"-G", CMAKE_GENERATOR_NAME});
        if (runProgram(configure, &out, &err) != 0) {
            problem = "configuring failed:\n" + out + err;
            return;
        }
        if (runProgram({CMAKE_COMMAND_PATH, "--build", tree, "--target", "diroraziv-snap", "-j2"},
                       &out, &err) != 0)
            problem = "building failed:\n" + out + err;
    }
    void SetUp() override { ASSERT_EQ(problem, ""); }

    static SnapRun exampleSnap(const std::vector<std::string>& args) {
        std::vector<std::string> argv = {tree + "/bin/diroraziv-snap"};
        argv.insert(argv.end(), args.begin(), args.end());
        SnapRun run;
        run.status = runProgram(argv, &run.out, &run.err);
        return run;
    }

    static std::string problem;
};

std::string ExampleBuild::problem;

TEST_F(ExampleBuild, ListsTheTorusBesideEveryShippedExhibit) {
    const SnapRun shipped = snap({"--list"});
    const SnapRun example = exampleSnap({"--list"});
    ASSERT_EQ(shipped.status, 0) << shipped.err;
    ASSERT_EQ(example.status, 0) << example.err;
    EXPECT_EQ(shipped.out.find("Toro"), std::string::npos) << "the build as shipped leaves it out";
    std::set<std::string> expected = linesOf(shipped.out);
    expected.insert("Toro\tToro");
    EXPECT_EQ(linesOf(example.out), expected);
}

TEST_F(ExampleBuild, FindsItsControlsByName) {
    const SnapRun run = exampleSnap({"--list-controls", "Toro"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("thickness"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("turn"), std::string::npos) << run.out;
}

TEST_F(ExampleBuild, DrawsItAsTheGuideSays) {
    // Pixels that are not the window's dark blue.
    const auto modelPixels = [](const RgbImage& image) {
        int count = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                count += !near(image.at(x, y), {9, 48, 75}, 2);
        return count;
    };
    const std::string thin = artifactPath("example-toro.png");
    const std::string thick = artifactPath("example-toro-thick.png");
    unlink(thin.c_str());
    unlink(thick.c_str());
    const SnapRun drawn = exampleSnap({"--no-panel", "Toro", thin});
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    const SnapRun thicker = exampleSnap({"--no-panel", "--set", "thickness=1", "Toro", thick});
    ASSERT_EQ(thicker.status, 0) << thicker.err;
    const int atStart = modelPixels(readPng(thin));
    EXPECT_GT(atStart, 800 * 600 / 20) << "the torus covers a good part of the window";
    EXPECT_GT(modelPixels(readPng(thick)), atStart) << "a thicker tube covers more of it";
}

} // namespace
