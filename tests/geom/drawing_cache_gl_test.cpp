// The drawing cache: when it sends, compiles and replays, and that a replay shows what the
// drawing itself shows for the key it was compiled at, never another key's picture.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geom/drawing_cache.h"
#include "support/gl_context.h"

namespace {

using Step = DrawingCache::Step;

// A square whose place along x is the key's value: a replay of a stale list shows it in
// the wrong place.
void drawSquareAt(double x) {
    glColor3d(1, 0.5, 0.25);
    glBegin(GL_QUADS);
    glVertex2d(x - 0.1, -0.1);
    glVertex2d(x + 0.1, -0.1);
    glVertex2d(x + 0.1, 0.1);
    glVertex2d(x - 0.1, 0.1);
    glEnd();
}

std::vector<unsigned char> readBack() {
    std::vector<unsigned char> pixels(size_t(gltest::windowWidth) * gltest::windowHeight * 3);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, gltest::windowWidth, gltest::windowHeight, GL_RGB, GL_UNSIGNED_BYTE,
                 pixels.data());
    return pixels;
}

// The square at x, sent straight, as every frame would show it without the cache.
std::vector<unsigned char> expectedPicture(double x) {
    gltest::resetState();
    drawSquareAt(x);
    return readBack();
}

struct Frame {
    double key;
    Step step; // what the cache must do for it
};

struct Sequence {
    const char* name;
    std::vector<Frame> frames;
};

const Sequence sequences[] = {
    {"holds still", {{0.2, Step::Sent}, {0.2, Step::Compiled}, {0.2, Step::Replayed},
                     {0.2, Step::Replayed}}},
    {"keeps moving", {{0.1, Step::Sent}, {0.2, Step::Sent}, {0.3, Step::Sent},
                      {0.4, Step::Sent}}},
    {"moves, then holds at a new value",
     {{0.2, Step::Sent}, {0.2, Step::Compiled}, {0.5, Step::Sent}, {0.5, Step::Compiled},
      {0.5, Step::Replayed}}},
    {"leaves and comes back for a frame",
     {{0.2, Step::Sent}, {0.2, Step::Compiled}, {0.6, Step::Sent}, {0.2, Step::Replayed},
      {0.2, Step::Replayed}}},
    {"comes back to a value it compiled before another",
     {{0.2, Step::Sent}, {0.2, Step::Compiled}, {0.6, Step::Sent}, {0.6, Step::Compiled},
      {0.2, Step::Sent}, {0.2, Step::Compiled}}},
    {"minus zero is not zero", {{0.0, Step::Sent}, {0.0, Step::Compiled}, {-0.0, Step::Sent},
                                {0.0, Step::Replayed}}},
};

TEST(DrawingCache, SendsCompilesAndReplaysAsTheKeysCome) {
    for (const Sequence& sequence : sequences) {
        DrawingCache cache;
        for (size_t i = 0; i < sequence.frames.size(); ++i) {
            const Frame& frame = sequence.frames[i];
            int sent = 0;
            gltest::resetState();
            cache.draw({frame.key}, [&] {
                ++sent;
                drawSquareAt(frame.key);
            });
            const std::string where = std::string(sequence.name) + ", frame " + std::to_string(i);
            EXPECT_EQ(int(cache.lastStep()), int(frame.step)) << where;
            EXPECT_EQ(sent, frame.step == Step::Replayed ? 0 : 1) << where;
            EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << where;
            // What is on screen is the key's own picture, whichever way it came.
            const std::vector<unsigned char> shown = readBack();
            EXPECT_TRUE(shown == expectedPicture(frame.key)) << where;
        }
    }
}

TEST(DrawingCache, KeysOfSeveralValuesDifferInAnyOne) {
    DrawingCache cache;
    int sent = 0;
    auto send = [&] { ++sent; };
    cache.draw({1, 2, 3}, send);
    cache.draw({1, 2, 3}, send);
    EXPECT_EQ(cache.lastStep(), Step::Compiled);
    cache.draw({1, 2, 4}, send);
    EXPECT_EQ(cache.lastStep(), Step::Sent);
    cache.draw({1, 2}, send);
    EXPECT_EQ(cache.lastStep(), Step::Sent) << "a shorter key is another key";
    cache.draw({1, 2, 3}, send);
    EXPECT_EQ(cache.lastStep(), Step::Replayed);
    EXPECT_EQ(sent, 4);
}

TEST(DrawingCache, AKeyTooLongToHoldIsAlwaysSent) {
    DrawingCache cache;
    const std::initializer_list<double> longKey = {0, 1, 2,  3,  4,  5,  6,  7,  8,
                                                   9, 10, 11, 12, 13, 14, 15, 16, 17,
                                                   18, 19, 20, 21, 22, 23, 24};
    ASSERT_GT(longKey.size(), DrawingCache::keyCapacity);
    int sent = 0;
    for (int frame = 0; frame < 4; ++frame) {
        cache.draw(longKey, [&] { ++sent; });
        EXPECT_EQ(cache.lastStep(), Step::Sent) << "frame " << frame;
    }
    EXPECT_EQ(sent, 4);
}

TEST(DrawingCache, ForgettingOrCopyingStartsAfresh) {
    DrawingCache cache;
    auto nothing = [] {};
    cache.draw({7}, nothing);
    cache.draw({7}, nothing);
    cache.forget();
    cache.draw({7}, nothing);
    EXPECT_EQ(cache.lastStep(), Step::Sent) << "after forget";

    cache.draw({7}, nothing);
    ASSERT_EQ(cache.lastStep(), Step::Compiled);
    // A copy compiling into the original's list would leave the original replaying the
    // copy's picture.
    DrawingCache copy = cache;
    gltest::resetState();
    copy.draw({0.5}, [] { drawSquareAt(0.5); });
    copy.draw({0.5}, [] { drawSquareAt(0.5); });
    EXPECT_EQ(copy.lastStep(), Step::Compiled);
    gltest::resetState();
    cache.draw({0.2}, [] { drawSquareAt(0.2); });
    cache.draw({0.2}, [] { drawSquareAt(0.2); });
    gltest::resetState();
    copy.draw({0.5}, [] { drawSquareAt(0.5); });
    EXPECT_EQ(copy.lastStep(), Step::Replayed);
    EXPECT_TRUE(readBack() == expectedPicture(0.5));

    DrawingCache assigned;
    assigned = cache;
    assigned.draw({0.2}, [] {});
    EXPECT_EQ(assigned.lastStep(), Step::Sent) << "an assigned cache replays nothing";
}

} // namespace
