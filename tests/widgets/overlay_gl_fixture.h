// What the overlay controls' GL tests share: colours as the 800 x 600 pixel projection shows
// them, pixel and block read-back, and the fixture that sets the projection up.
#pragma once

#include <GL/gl.h>
#include <array>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "core/elapsed_time.h"
#include "support/gl_context.h"
#include "widgets/choice_row.h"

namespace overlaytest {

using Rgb = std::array<int, 3>;

const Rgb black{0, 0, 0};
const Rgb white{255, 255, 255};
// Components such as 0.1 or 0.3 fall half a step between two 8-bit levels and may round
// either way, so colours given as fractions are compared within 1.
const int halfStep = 1;
const Rgb teal{26, 204, 204};         // (0.1, 0.8, 0.8)
const Rgb lightGrey{204, 217, 217};   // (0.8, 0.85, 0.85)
const Rgb deepBlue{51, 26, 204};      // (0.2, 0.1, 0.8)
const Rgb ringRed{237, 65, 92};       // the badge's ring and angle marker
const Rgb legBlue{0, 142, 169};       // the badge's legs
const Rgb markerGrey{77, 128, 140};   // (0.3, 0.5, 0.55), the choice row's markers
const Rgb currentGreen{102, 153, 51}; // (0.4, 0.6, 0.2), the scene list's outline

inline testing::AssertionResult colourAt(int x, int y, const Rgb& want, int tolerance) {
    const Rgb got = gltest::readPixel(x, y);
    for (int i = 0; i < 3; ++i)
        if (std::abs(got[size_t(i)] - want[size_t(i)]) > tolerance)
            return testing::AssertionFailure()
                   << "pixel (" << x << ", " << y << ") is " << got[0] << " " << got[1] << " "
                   << got[2] << ", expected " << want[0] << " " << want[1] << " " << want[2];
    return testing::AssertionSuccess();
}

inline bool near(const Rgb& a, const Rgb& b, int tolerance) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[size_t(i)] - b[size_t(i)]) > tolerance)
            return false;
    return true;
}

// The back buffer's pixels in x0..x1, y0..y1 (inclusive, y up).
struct Block {
    int x0 = 0, y0 = 0, width = 0, height = 0;
    std::vector<unsigned char> rgb;

    Rgb at(int x, int y) const {
        const size_t i = size_t(((y - y0) * width + (x - x0)) * 3);
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    int count(const std::function<bool(const Rgb&)>& matches) const {
        int n = 0;
        for (int y = y0; y < y0 + height; ++y)
            for (int x = x0; x < x0 + width; ++x)
                n += matches(at(x, y)) ? 1 : 0;
        return n;
    }
    int countNear(const Rgb& colour, int tolerance) const {
        return count([&](const Rgb& c) { return near(c, colour, tolerance); });
    }
};

inline Block readBlock(int x0, int y0, int x1, int y1) {
    Block block;
    block.x0 = x0;
    block.y0 = y0;
    block.width = x1 - x0 + 1;
    block.height = y1 - y0 + 1;
    block.rgb.resize(size_t(block.width * block.height * 3));
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x0, y0, block.width, block.height, GL_RGB, GL_UNSIGNED_BYTE, block.rgb.data());
    return block;
}

class OverlayGlTest : public testing::Test {
protected:
    void SetUp() override {
        gltest::resetState();
        glMatrixMode(GL_PROJECTION);
        glOrtho(0, 800, 0, 600, -200, 200);
        glMatrixMode(GL_MODELVIEW);
    }
    void TearDown() override { releaseElapsedTime(); }

    static void clearTo(const Rgb& c) {
        glClearColor(GLclampf(c[0] / 255.0), GLclampf(c[1] / 255.0), GLclampf(c[2] / 255.0), 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
};

// A row of three pictures that records where each picture is asked for; draws nothing itself.
class RecordingRow : public ChoiceRow {
public:
    RecordingRow() : ChoiceRow(3, 20) {}
    std::vector<int> drawn;
    std::vector<Vec2> origins;
    void drawChoice(int index) override {
        drawn.push_back(index);
        const auto m = gltest::readMatrix(GL_MODELVIEW_MATRIX);
        origins.push_back({m[12], m[13]});
    }
};

} // namespace overlaytest
