// What the companion programs answer to --version and --help, and when they answer nothing.
#include <gtest/gtest.h>

#include "programs/common/program_info.h"

namespace {

TEST(ProgramInfoTest, VersionIsTheProjectsOwn) {
    // The version line is the program's name, the project's name in brackets, and the version from
    // PROJECT_VERSION.
    EXPECT_STREQ(projectVersion(), PROJECT_VERSION);
    EXPECT_EQ(versionLine("diroraziv-snap"), "diroraziv-snap (Diroraziv) " PROJECT_VERSION);
}

TEST(ProgramInfoTest, AnswersOnlyVersionAndHelpWhereverTheyStand) {
    // The version line ends with a newline, and the usage text is expected back exactly as it was
    // passed in.
    const std::string version = "diroraziv-x (Diroraziv) " PROJECT_VERSION "\n";
    const std::string usage = "usage: diroraziv-x [options]\n";
    const struct {
        std::vector<std::string> args;
        bool answered;
        std::string printed;
    } cases[] = {
        {{"--version"}, true, version},
        {{"--help"}, true, usage},
        {{"-h"}, true, usage},
        {{"--size", "800x600", "--version"}, true, version},
        {{"--version", "--help"}, true, version}, // the first one asked is answered
        {{"--help", "--version"}, true, usage},
        {{}, false, ""},
        {{"Moebius", "out.png"}, false, ""},
        {{"--versions", "-help", "--Help"}, false, ""}, // near misses are not requests
    };
    for (const auto& c : cases) {
        // The joined arguments only label a failing case.
        std::string joined;
        for (const auto& arg : c.args)
            joined += arg + " ";
        // Stdout is captured around the call, so an argument list that is not a request must print
        // nothing at all, not merely return false.
        testing::internal::CaptureStdout();
        // The arguments exclude the program's own name; the name and usage are passed in and
        // printed as given.
        const bool answered = answerInfoRequest(c.args, "diroraziv-x", usage);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(answered, c.answered) << joined;
        EXPECT_EQ(printed, c.printed) << joined;
    }
}

} // namespace
