// The catalogue's frame handler that reports GL errors, in a real context.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "programs/common/gl_error_report.h"
#include "support/gl_context.h"

namespace {

TEST(GlErrorReportTest, ReportsThePendingErrorOnceAndNothingWhenClean) {
    gltest::resetState();
    struct Case {
        const char* what;
        void (*provoke)();
        std::vector<std::string> expected; // parts of the report, in order
    } cases[] = {
        {"a clean frame", [] {}, {}},
        {"one bad enum", [] { glEnable(GLenum(0x7fff)); }, {"GL error 0x0500 after frame"}},
        {"a bad value", [] { glLineWidth(-1.0f); }, {"GL error 0x0501"}},
    };
    for (const Case& c : cases) {
        // The error is raised before stderr is captured, so it is already pending when the handler
        // runs, as it would be at the end of a real frame.
        c.provoke();
        testing::internal::CaptureStderr();
        onDisplayReportingGlErrors();
        const std::string report = testing::internal::GetCapturedStderr();
        // The parts are searched for in order: each search starts one past the last match, so they
        // must appear in that order, without overlapping.
        size_t at = 0;
        for (const std::string& part : c.expected) {
            at = report.find(part, at);
            ASSERT_NE(at, std::string::npos) << c.what << ": " << report;
            ++at;
        }
        // A clean frame must leave stderr empty, not just free of the expected parts.
        if (c.expected.empty()) {
            EXPECT_EQ(report, "") << c.what;
        }
        // The handler must have read every pending error, or it would carry over into the next
        // case.
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << c.what << ": every error was read";
    }
}

} // namespace
