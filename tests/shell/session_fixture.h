// What the catalogue session's GL tests share: every exhibit as a fresh process has it, before
// and after each test, with the clock held at a reading the test moves on; and how much of a
// frame a box drawn over it changed.
#pragma once

#include <gtest/gtest.h>
#include <vector>

#include "core/elapsed_time.h"
#include "shell/event_dispatch.h"
#include "stage/scene.h"
#include "stage/scene_registry.h"
#include "support/gl_context.h"
#include "widgets/description_box.h"

namespace sessiontest {

// The registry's playlist emptied, every exhibit reset and the pointer's shared state cleared:
// a session started next finds what a new process would.
inline void clearShow() {
    SceneRegistry& registry = SceneRegistry::instance();
    registry.playlist.clear();
    registry.currentIndex = 0;
    for (auto& entry : registry.scenesByKey)
        entry.second->reset();
    hoveredInteractor = nullptr;
    dragHistory.clear();
}

class SessionFixture : public ::testing::Test {
protected:
    static constexpr long long startMs = 1000;

    void SetUp() override {
        clearShow();
        gltest::resetState();
        driveElapsedTime(startMs);
    }
    void TearDown() override {
        clearShow();
        releaseElapsedTime();
        gltest::resetState();
    }
};

// The pixels that differ between two window-sized RGB frames, and how many of them lie
// outside `box` (window pixels, origin bottom left).
struct BoxChange {
    int changed = 0;
    int outside = 0;
};

inline BoxChange changeAround(const std::vector<unsigned char>& before,
                              const std::vector<unsigned char>& after, const CaptionBox& box) {
    BoxChange change;
    for (int y = 0; y < gltest::windowHeight; ++y)
        for (int x = 0; x < gltest::windowWidth; ++x) {
            const size_t i = size_t(y * gltest::windowWidth + x) * 3;
            if (before[i] == after[i] && before[i + 1] == after[i + 1] &&
                before[i + 2] == after[i + 2])
                continue;
            ++change.changed;
            const bool inside =
                x + 1 >= box.left && x <= box.right && y + 1 >= box.bottom && y <= box.top;
            change.outside += inside ? 0 : 1;
        }
    return change;
}

} // namespace sessiontest
