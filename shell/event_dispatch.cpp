// Event handlers: resizing, keys, and pointer routing with fling measurement. Nothing here
// calls the toolkit, so the catalogue session serves the web page through the same handlers as
// the desktop window; the freeglut window itself is in glut_window.cpp.
#include "shell/event_dispatch.h"

// For the toolkit's names of keys, buttons and states only: the handlers speak its vocabulary.
#include <GL/freeglut_std.h>
#include <cstdlib>

#include "core/elapsed_time.h"
#include "draw/drawing_state.h"
#include "stage/scene.h"
#include "stage/scene_registry.h"

ViewportSizeType ViewportSize;
Vec2 pointerPos;
Interactor* hoveredInteractor = nullptr;
std::vector<PointerSample> dragHistory;
void (*redisplayRequest)() = nullptr;

namespace {
const TimeMs flingWindowMs = 100;

void setPointer(int x, int y) {
    pointerPos = {double(x), double(ViewportSize.height - y)};
}

PointerSample sampleOfPointer() {
    return {int(pointerPos.x), int(pointerPos.y), elapsedTimeMs()};
}

// Handlers also run in tests that never open a window; there is nothing to redraw then.
void requestRedisplay() {
    if (redisplayRequest)
        redisplayRequest();
}

void toggleSelector() {
    if (Scene* scene = SceneRegistry::instance().current())
        scene->panel()->selector->hidden = !scene->panel()->selector->hidden;
}
} // namespace

void startUp() {
    SceneRegistry::instance().buildPlaylist();
    prepareFirstScene();
}

void prepareFirstScene() {
    if (Scene* scene = SceneRegistry::instance().current()) {
        scene->reshape(ViewportSize.width, ViewportSize.height);
        scene->setupGL();
    }
}

void onReshape(int width, int height) {
    ViewportSize = {width, height};
    glViewport(0, 0, width, height);
    if (Scene* scene = SceneRegistry::instance().current()) {
        scene->reshape(width, height);
        scene->panel()->resize(width, height);
    }
}

void onKeyboard(unsigned char key, int, int) {
    if (key == 27)
        std::exit(0);
    if (key == 'S' || key == 's')
        toggleSelector();
}

void onSpecialKey(int key, int, int) {
    SceneRegistry& registry = SceneRegistry::instance();
    const int n = registry.count();
    const int i = registry.currentIndex;
    switch (key) {
    case GLUT_KEY_F1:
    case GLUT_KEY_F2:
    case GLUT_KEY_F3:
        std::exit(0);
    case GLUT_KEY_LEFT:
    case GLUT_KEY_PAGE_UP:
        if (i > 0)
            registry.select(i - 1);
        break;
    case GLUT_KEY_RIGHT:
    case GLUT_KEY_PAGE_DOWN:
        if (i < n - 1)
            registry.select(i + 1);
        break;
    default:
        break;
    }
}

void updateHover() {
    Scene* scene = SceneRegistry::instance().current();
    if (!scene)
        return;
    Interactor* hit = scene->interactorAt(pointerPos);
    if (hit == hoveredInteractor)
        return;
    if (hoveredInteractor)
        hoveredInteractor->leave();
    hoveredInteractor = hit;
    if (hit)
        hit->enter();
}

void leaveHovered() {
    if (hoveredInteractor)
        hoveredInteractor->leave();
    hoveredInteractor = nullptr;
}

void onPassiveMotion(int x, int y) {
    setPointer(x, y);
    updateHover();
    if (hoveredInteractor)
        hoveredInteractor->hover(pointerPos);
}

void onMotion(int x, int y) {
    setPointer(x, y);
    if (hoveredInteractor)
        hoveredInteractor->drag(pointerPos);
    dragHistory.push_back(sampleOfPointer());
    requestRedisplay();
}

void onMouse(int button, int state, int x, int y) {
    // The toolkit reports each wheel tick as a press and release of button 3 or 4 (and
    // sideways scrolling as 5 and 6); a tick is not a click, so nothing of it is seen.
    if (button < GLUT_LEFT_BUTTON || button > GLUT_RIGHT_BUTTON)
        return;
    setPointer(x, y);
    if (state == GLUT_DOWN) {
        updateHover();
        if (hoveredInteractor)
            hoveredInteractor->press(pointerPos);
        std::vector<PointerSample>().swap(dragHistory);
        dragHistory.push_back(sampleOfPointer());
        return;
    }
    if (state != GLUT_UP)
        return;

    if (hoveredInteractor)
        hoveredInteractor->release(pointerPos);
    const TimeMs t = elapsedTimeMs();
    // The reference is the oldest sample of the unbroken run of samples younger than the
    // window that ends at the newest. With no such sample (an empty history, or a pointer
    // held still past the window) there is nothing to measure: no fling.
    const PointerSample* reference = nullptr;
    for (auto sample = dragHistory.rbegin(); sample != dragHistory.rend(); ++sample) {
        if (t - sample->timeMs >= flingWindowMs)
            break;
        reference = &*sample;
    }
    if (!reference)
        return;
    const TimeMs dt = t - reference->timeMs;
    if (dt <= 0)
        return;
    const Vec2 d = pointerPos - Vec2{double(reference->x), double(reference->y)};
    const Vec2 s = d * 1000.0;
    const Vec2 velocity = {s.x * (1.0 / double(dt)), s.y * (1.0 / double(dt))};
    if (hoveredInteractor)
        hoveredInteractor->fling(pointerPos, velocity);
}
