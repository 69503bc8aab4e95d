// The benchmark's startup timing, run for real: the viewer and the two windows it is compared
// against each show a frame and are timed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/app_driver.h"

namespace {

// The number after `label` on its line of the table, or -1.
double figureAfter(const std::string& table, const std::string& label) {
    const size_t at = table.find(label);
    if (at == std::string::npos)
        return -1;
    return std::strtod(table.c_str() + at + label.size(), nullptr);
}

TEST(BenchStartup, TimesEachStartToItsFirstFrame) {
    std::string out, err;
    const int status = runProgram({programPath("diroraziv-bench"), "--startup", "1"}, &out, &err);
    ASSERT_EQ(status, 0) << out << err;
    const double empty = figureAfter(out, "empty freeglut window");
    const double least = figureAfter(out, "window drawing one of each kind");
    const double viewer = figureAfter(out, "diroraziv ");
    // Each start takes some time, and none comes near the 30 s the timing waits at most.
    for (const double ms : {empty, least, viewer}) {
        EXPECT_GT(ms, 1.0) << out;
        EXPECT_LT(ms, 30000.0) << out;
    }
    // The differences are worked out from the figures as printed, to a tenth of a ms each.
    EXPECT_NEAR(figureAfter(out, "diroraziv - empty window"), viewer - empty, 0.11) << out;
    EXPECT_NEAR(figureAfter(out, "diroraziv - one of each kind"), viewer - least, 0.11) << out;
}

TEST(BenchStartup, RefusesWithoutADisplay) {
    std::string out, err;
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    const int status = runProgram({programPath("diroraziv-bench"), "--startup", "1"}, &out, &err);
    setenv("DISPLAY", saved.c_str(), 1);
    EXPECT_EQ(status, 1) << out << err;
    EXPECT_NE(err.find("no X display"), std::string::npos) << err;
}

} // namespace
