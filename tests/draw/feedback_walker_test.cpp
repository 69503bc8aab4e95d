// Walking feedback buffers made by hand: every token, pass-through markers, cut and broken
// buffers. Each buffer is exactly as long as its used part, so a read past it is a fault the
// sanitizers catch.
#include "draw/feedback_walker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// What the walker handed on, one entry a line: the token, then each vertex's first value, or
// the pass-through marker's value.
struct Walk {
    bool whole = false;
    std::vector<std::string> entries;
};

// Runs walkFeedback over only the first `used` floats and writes each primitive it hands on as one
// line. For every vertex it also checks that vertex(k) sits at values + k * floatsPerVertex: in
// GL_3D, a polygon's third corner is values + 6.
Walk walk(const std::vector<GLfloat>& buffer, GLenum type, size_t used) {
    Walk result;
    result.whole = walkFeedback(buffer.data(), used, type, [&](const FeedbackPrimitive& p) {
        // The token is written as the integer of its GLenum, so the expected lines must build it
        // the same way.
        std::string line = std::to_string(p.token);
        if (p.token == GL_PASS_THROUGH_TOKEN)
            line += " pass " + std::to_string(p.passThrough);
        for (size_t k = 0; k < p.vertexCount; ++k) {
            EXPECT_EQ(p.vertex(k), p.values + k * p.floatsPerVertex);
            line += " " + std::to_string(p.vertex(k)[0]);
        }
        // Every primitive must carry the vertex size that feedbackVertexFloats gives for the
        // walk's type.
        EXPECT_EQ(p.floatsPerVertex, feedbackVertexFloats(type));
        result.entries.push_back(line);
    });
    return result;
}

Walk walk(const std::vector<GLfloat>& buffer, GLenum type) {
    return walk(buffer, type, buffer.size());
}

// Builds the line the walker should hand on for a token whose vertices begin with these values.
// Each value goes through GLfloat first, so its text matches what std::to_string prints for the
// float read from the buffer.
std::string entry(GLenum token, std::vector<double> firsts) {
    std::string line = std::to_string(token);
    for (double first : firsts)
        line += " " + std::to_string(GLfloat(first));
    return line;
}

// One of each token in GL_3D (three floats a vertex), each vertex starting with a number that
// names it; where each entry ends, and what the walker hands on for it.
struct Sample {
    std::vector<GLfloat> buffer;
    std::vector<size_t> ends;
    std::vector<std::string> entries;
};

// The ends are running buffer sizes. The pass-through entry ends at 2 and the point at 6. The line
// ends at 13, after a token and two 3-float vertices, and the polygon ends at 34. The last
// pass-through marker ends the buffer at 48.
Sample everyToken() {
    Sample s;
    auto add = [&s](std::vector<GLfloat> floats, std::string line) {
        s.buffer.insert(s.buffer.end(), floats.begin(), floats.end());
        s.ends.push_back(s.buffer.size());
        s.entries.push_back(line);
    };
    add({GL_PASS_THROUGH_TOKEN, 42.5f},
        std::to_string(GL_PASS_THROUGH_TOKEN) + " pass " + std::to_string(42.5f));
    add({GL_POINT_TOKEN, 1, 0, 0}, entry(GL_POINT_TOKEN, {1}));
    add({GL_LINE_TOKEN, 2, 0, 0, 3, 0, 0}, entry(GL_LINE_TOKEN, {2, 3}));
    add({GL_LINE_RESET_TOKEN, 4, 0, 0, 5, 0, 0}, entry(GL_LINE_RESET_TOKEN, {4, 5}));
    // After the polygon token comes its corner count (4), which is no vertex value. The corners
    // start after it, and the first of them is 6.
    add({GL_POLYGON_TOKEN, 4, 6, 0, 0, 7, 0, 0, 8, 0, 0, 9, 0, 0},
        entry(GL_POLYGON_TOKEN, {6, 7, 8, 9}));
    add({GL_BITMAP_TOKEN, 10, 0, 0}, entry(GL_BITMAP_TOKEN, {10}));
    add({GL_DRAW_PIXEL_TOKEN, 11, 0, 0}, entry(GL_DRAW_PIXEL_TOKEN, {11}));
    add({GL_COPY_PIXEL_TOKEN, 12, 0, 0}, entry(GL_COPY_PIXEL_TOKEN, {12}));
    // A second pass-through marker, with a negative value, closes the buffer, so every cut past
    // the copy-pixel entry still has all the entries before it.
    add({GL_PASS_THROUGH_TOKEN, -3},
        std::to_string(GL_PASS_THROUGH_TOKEN) + " pass " + std::to_string(-3.0f));
    return s;
}

TEST(FeedbackWalker, VertexSizesFollowTheFeedbackType) {
    const struct {
        GLenum type;
        size_t floats;
    } cases[] = {{GL_2D, 2},
                 {GL_3D, 3},
                 {GL_3D_COLOR, 7},
                 {GL_3D_COLOR_TEXTURE, 11},
                 {GL_4D_COLOR_TEXTURE, 12},
                 {GL_POLYGON_TOKEN, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(feedbackVertexFloats(c.type), c.floats) << c.type;
    // A type it cannot size is not walked at all.
    EXPECT_FALSE(walk({GL_POINT_TOKEN, 1, 2, 3}, GL_POLYGON_TOKEN).whole);
}

// Walking the whole sample must hand on its entries in buffer order and report the buffer whole.
TEST(FeedbackWalker, HandsOnEveryTokenInOrder) {
    const Sample sample = everyToken();
    const Walk got = walk(sample.buffer, GL_3D);
    EXPECT_TRUE(got.whole);
    EXPECT_EQ(got.entries, sample.entries);
    // An empty buffer is whole and hands on nothing.
    EXPECT_TRUE(walk({}, GL_3D).whole);
}

TEST(FeedbackWalker, VerticesAreAsLongAsTheTypeSays) {
    // A triangle and a line with a colour, then a point in 2D: each vertex's first value.
    const std::vector<GLfloat> coloured = {GL_POLYGON_TOKEN,
                                           3,
                                           1,
                                           0,
                                           0,
                                           0.1f,
                                           0.2f,
                                           0.3f,
                                           1,
                                           2,
                                           0,
                                           0,
                                           0.1f,
                                           0.2f,
                                           0.3f,
                                           1,
                                           3,
                                           0,
                                           0,
                                           0,
                                           0,
                                           0,
                                           1,
                                           GL_LINE_TOKEN,
                                           4,
                                           0,
                                           0,
                                           0,
                                           0,
                                           0,
                                           1,
                                           5,
                                           0,
                                           0,
                                           0,
                                           0,
                                           0,
                                           1};
    const Walk got = walk(coloured, GL_3D_COLOR);
    EXPECT_TRUE(got.whole);
    EXPECT_EQ(got.entries, (std::vector<std::string>{entry(GL_POLYGON_TOKEN, {1, 2, 3}),
                                                     entry(GL_LINE_TOKEN, {4, 5})}));
    // In GL_2D a vertex is 2 floats, so each point takes 3 and the second token sits at index 3.
    const Walk flat = walk({GL_POINT_TOKEN, 6, 0, GL_POINT_TOKEN, 7, 0}, GL_2D);
    EXPECT_TRUE(flat.whole);
    EXPECT_EQ(flat.entries,
              (std::vector<std::string>{entry(GL_POINT_TOKEN, {6}), entry(GL_POINT_TOKEN, {7})}));
}

TEST(FeedbackWalker, ACutBufferHandsOnOnlyItsWholeEntries) {
    const Sample sample = everyToken();
    // Tries every length short of the full buffer, including zero.
    for (size_t cut = 0; cut < sample.buffer.size(); ++cut) {
        // Copied to exactly the cut's length, so that nothing after it can be read.
        const std::vector<GLfloat> part(sample.buffer.begin(), sample.buffer.begin() + long(cut));
        // `whole` counts the entries that end at or before the cut. The walk counts as whole only
        // when the cut falls on an entry's end. At cut 8, the ends 2 and 6 fit but 13 does not:
        // two entries, not whole. At cut 6 there are two entries, whole.
        size_t whole = 0;
        bool atBoundary = cut == 0;
        for (size_t end : sample.ends) {
            whole += end <= cut;
            atBoundary = atBoundary || end == cut;
        }
        const Walk got = walk(part, GL_3D);
        EXPECT_EQ(got.whole, atBoundary) << "cut at " << cut;
        EXPECT_EQ(got.entries, std::vector<std::string>(sample.entries.begin(),
                                                        sample.entries.begin() + long(whole)))
            << "cut at " << cut;
    }
    // `used` short of the buffer's length is a cut too.
    const Walk got = walk(sample.buffer, GL_3D, sample.ends[1] + 2);
    EXPECT_FALSE(got.whole);
    EXPECT_EQ(got.entries.size(), 2u);
}

// Each tail follows one whole point. The walk must hand on that point, stop at the broken entry
// and report the buffer not whole. The tails cover bad tokens, polygon counts that are negative,
// fractional, NaN, infinite or too large, and entries cut short.
TEST(FeedbackWalker, ABrokenEntryStopsTheWalkAfterTheEntriesBeforeIt) {
    const GLfloat nan = std::numeric_limits<GLfloat>::quiet_NaN();
    const GLfloat infinity = std::numeric_limits<GLfloat>::infinity();
    const struct {
        const char* what;
        std::vector<GLfloat> tail; // after a whole point
    } cases[] = {
        {"a token GL does not write", {GL_LINE_RESET_TOKEN + 1, 0, 0, 0}},
        {"a token between two", {GL_POINT_TOKEN + 0.5f, 0, 0, 0}},
        {"a token below them all", {GL_PASS_THROUGH_TOKEN - 1, 0}},
        {"a negative token", {-1, 0, 0, 0}},
        {"a token that is no number", {nan, 0, 0, 0}},
        {"a polygon without its count", {GL_POLYGON_TOKEN}},
        {"a negative polygon count", {GL_POLYGON_TOKEN, -1, 0, 0, 0}},
        {"a polygon count that is not whole", {GL_POLYGON_TOKEN, 1.5f, 0, 0, 0, 0, 0, 0}},
        {"a polygon count that is no number", {GL_POLYGON_TOKEN, nan, 0, 0, 0}},
        {"an endless polygon count", {GL_POLYGON_TOKEN, infinity, 0, 0, 0}},
        {"a polygon count far past the end", {GL_POLYGON_TOKEN, 1e30f, 0, 0, 0}},
        {"a polygon one corner short", {GL_POLYGON_TOKEN, 3, 0, 0, 0, 0, 0, 0}},
        {"a line without its second end", {GL_LINE_TOKEN, 0, 0, 0}},
        {"a pass-through marker without its value", {GL_PASS_THROUGH_TOKEN}},
    };
    for (const auto& c : cases) {
        std::vector<GLfloat> buffer = {GL_POINT_TOKEN, 1, 0, 0};
        buffer.insert(buffer.end(), c.tail.begin(), c.tail.end());
        const Walk got = walk(buffer, GL_3D);
        EXPECT_FALSE(got.whole) << c.what;
        EXPECT_EQ(got.entries, std::vector<std::string>{entry(GL_POINT_TOKEN, {1})}) << c.what;
    }
}

// A polygon's count must be a whole number whose corners fit in the buffer. Counts of 0 and 1 are
// accepted as well as 3 and 5.
TEST(FeedbackWalker, PolygonsOfAnyWholeCountThatFits) {
    // GL writes no polygon of fewer than three corners, but one is still read as written.
    const struct {
        GLfloat count;
        size_t corners;
    } cases[] = {{0, 0}, {1, 1}, {3, 3}, {5, 5}};
    for (const auto& c : cases) {
        std::vector<GLfloat> buffer = {GL_POLYGON_TOKEN, c.count};
        for (size_t k = 0; k < c.corners; ++k)
            buffer.insert(buffer.end(), {GLfloat(k), 0, 0});
        size_t seen = 0;
        EXPECT_TRUE(walkFeedback(buffer.data(), buffer.size(), GL_3D,
                                 [&](const FeedbackPrimitive& p) {
                                     seen = p.vertexCount;
                                     EXPECT_EQ(p.token, GLenum(GL_POLYGON_TOKEN));
                                     // A polygon's values start after its token and its count, at
                                     // index 2.
                                     EXPECT_EQ(p.values, buffer.data() + 2);
                                 }))
            << c.count;
        // The corner count the walker reports must equal the count in the buffer.
        EXPECT_EQ(seen, c.corners);
    }
}

} // namespace
