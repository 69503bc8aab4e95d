// Memory over many frames and picks: what the GL driver and the program keep must not grow.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <malloc.h>
#include <string>

#include "roster/roster.h"
#include "scenes/moebius/map_scene.h"
#include "shell/event_dispatch.h"
#include "stage/frame.h"
#include "stage/scene.h"
#include "stage/scene_registry.h"
#include "support/gl_context.h"
#include "widgets/dial.h"

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer's runtime (its header is not always installed).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Bytes the allocator has handed out and not had back: the live heap, which is where both
// of the driver's old leaks went. Under the address sanitizer its own count, which leaves
// out the freed blocks it holds back.
long heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return long(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return long(info.uordblks + info.hblkhd);
#endif
}

Scene& show(const std::string& key) {
    SceneRegistry& registry = SceneRegistry::instance();
    if (registry.count() == 0)
        buildCataloguePlaylist();
    Scene* scene = registry.scenesByKey.at(key);
    gltest::resetState();
    ViewportSize = {gltest::windowWidth, gltest::windowHeight};
    scene->reshape(gltest::windowWidth, gltest::windowHeight);
    scene->setupGL();
    scene->panel()->resize(gltest::windowWidth, gltest::windowHeight);
    return *scene;
}

void frame(Scene& scene) {
    drawFrame(scene, ViewportSize.width, ViewportSize.height, true);
    glFinish();
}

// Growth allowed over 300 clicks: the driver's own caches settle within the warm-up, and
// what it keeps for reuse varies by some hundred kilobytes. Picking in selection mode grew
// by about 90 MB over the same clicks.
const long allowedClickGrowth = 3L * 1024 * 1024;
// Over 600 frames of the bottle: about 70 kB seen. Compiling the lists every frame grew by
// about 740 kB (1.2 kB a frame, 100 MB a day).
const long allowedFrameGrowth = 300L * 1024;

// The labelled bottle compiled its lists every frame, and the driver kept memory at each.
// The dial is turned now and then, so the label moves and the lists are rebuilt.
TEST(Memory, SixHundredFramesOfTheLabelledBottle) {
    Scene& scene = show("KleinBottle4");
    Dial* dial = nullptr;
    for (auto& widget : scene.panel()->widgets)
        if (auto* d = dynamic_cast<Dial*>(widget.get()))
            dial = d;
    ASSERT_NE(dial, nullptr);
    for (int i = 0; i < 60; ++i)
        frame(scene);
    const long before = heapInUse();
    for (int i = 0; i < 600; ++i) {
        if (i % 100 == 0)
            dial->setAngle(0.5 * (i / 100));
        frame(scene);
    }
    const long growth = heapInUse() - before;
    EXPECT_LT(growth, allowedFrameGrowth) << growth << " bytes more after 600 frames";
}

// Every pick in selection mode, followed by a frame, left memory behind in the driver.
TEST(Memory, ThreeHundredClicksOnTheMap) {
    auto& map = dynamic_cast<MapScene&>(show("Moebius6"));
    Vec2 onRegion;
    bool found = false;
    for (int y = 200; y < 400 && !found; y += 7)
        for (int x = 250; x < 550 && !found; x += 7)
            if (map.regionAt({double(x), double(y)}, FrameContext()) > 0) {
                onRegion = {double(x), double(y)};
                found = true;
            }
    ASSERT_TRUE(found) << "no region of the map under the grid";
    for (int i = 0; i < 10; ++i) {
        map.press(onRegion);
        map.release(onRegion);
        frame(map);
    }
    const long before = heapInUse();
    for (int i = 0; i < 300; ++i) {
        map.press(onRegion);
        map.release(onRegion);
        frame(map);
    }
    const long growth = heapInUse() - before;
    EXPECT_LT(growth, allowedClickGrowth) << growth << " bytes more after 300 clicks";
}

} // namespace
