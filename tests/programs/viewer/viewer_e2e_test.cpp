// The real viewer under X: its window, and the keys that end it or leave it running.
#include <gtest/gtest.h>

#include "support/app_driver.h"

namespace {

TEST(ShellEndToEnd, OpensOneWindowTitledDirorazivOf800By600) {
    AppUnderTest app(programPath("diroraziv"));
    ASSERT_TRUE(app.waitForWindow("Diroraziv"));
    EXPECT_EQ(app.windowTitle(), "Diroraziv");
    EXPECT_EQ(app.width(), 800);
    EXPECT_EQ(app.height(), 600);
    app.screenshot("shell-first-frame.png");
}

TEST(ShellEndToEnd, EscapeAndF1ToF3EndTheProgramWithStatusZero) {
    for (const char* key : {"Escape", "F1", "F2", "F3"}) {
        AppUnderTest app(programPath("diroraziv"));
        ASSERT_TRUE(app.waitForWindow()) << key;
        app.key(key);
        EXPECT_EQ(app.waitExit(10000), 0) << key;
    }
}

TEST(ShellEndToEnd, OtherKeysLeaveItRunning) {
    AppUnderTest app(programPath("diroraziv"));
    ASSERT_TRUE(app.waitForWindow());
    for (const char* key : {"a", "q", "Return", "space", "F4", "F12", "Up", "Down", "Home", "End",
                            "Tab", "BackSpace", "Delete", "ctrl+c", "alt+F4"}) {
        // Each key returns once a frame has been drawn after it, or at once if it ended the
        // program.
        app.key(key);
        EXPECT_TRUE(app.running()) << key;
    }
    app.key("Escape");
    EXPECT_EQ(app.waitExit(), 0);
}

} // namespace
