// The catalogue viewer's window: checks the command line, opens the window and turns the
// toolkit's events into the catalogue session's input. What the catalogue does with them is the
// session's; this file only knows freeglut.
#include "programs/catalogue/catalogue_window.h"

#include <GL/freeglut.h>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/elapsed_time.h"
#include "programs/common/gl_error_report.h"
#include "programs/common/program_info.h"
#include "roster/roster.h"
#include "shell/catalogue_options.h"
#include "shell/catalogue_session.h"
#include "shell/event_dispatch.h"

namespace {

// The toolkit's handlers are plain functions; this is the session they serve, set once before
// the main loop starts.
CatalogueSession* session = nullptr;
bool checkGl = false;

long long now() {
    return elapsedTimeMs();
}

// At rest the program sleeps in the toolkit, woken by input or by the heartbeat that runs the
// idle reset and the tour; a frame the session wants is drawn as soon as its pacing allows.
const unsigned heartbeatMs = 100;
bool frameAsked = false; // a frame timer is set or a redisplay posted

void frameDue(int) {
    glutPostRedisplay();
}

void askFrameIfWanted() {
    if (frameAsked || !session->frameWanted())
        return;
    frameAsked = true;
    const double wait = session->msUntilFrameAllowed(now());
    if (wait <= 0)
        glutPostRedisplay();
    else
        glutTimerFunc(unsigned(std::ceil(wait)), frameDue, 0);
}

void display() {
    frameAsked = false;
    session->drawFrame(now());
    glutSwapBuffers();
    if (checkGl)
        reportGlErrors();
    askFrameIfWanted();
}

void heartbeat(int) {
    session->tick(now());
    askFrameIfWanted();
    glutTimerFunc(heartbeatMs, heartbeat, 0);
}

// The toolkit gives Escape, Tab and Enter as characters.
KeyPress characterKey(unsigned char key) {
    KeyPress press;
    press.key = key == 27   ? CatalogueKey::Escape
                : key == 9  ? CatalogueKey::Tab
                : key == 13 ? CatalogueKey::Enter
                            : CatalogueKey::Character;
    press.character = key;
    const int modifiers = glutGetModifiers();
    press.ctrl = modifiers & GLUT_ACTIVE_CTRL;
    press.alt = modifiers & GLUT_ACTIVE_ALT;
    press.shift = modifiers & GLUT_ACTIVE_SHIFT;
    return press;
}

void keyboard(unsigned char key, int, int) {
    session->key(characterKey(key), now());
    askFrameIfWanted();
}

// The toolkit's special keys that the catalogue names; any other is CatalogueKey::Other.
void specialKey(int key, int, int) {
    static const struct {
        int toolkit;
        CatalogueKey key;
    } named[] = {
        {GLUT_KEY_LEFT, CatalogueKey::Left},      {GLUT_KEY_RIGHT, CatalogueKey::Right},
        {GLUT_KEY_UP, CatalogueKey::Up},          {GLUT_KEY_DOWN, CatalogueKey::Down},
        {GLUT_KEY_PAGE_UP, CatalogueKey::PageUp}, {GLUT_KEY_PAGE_DOWN, CatalogueKey::PageDown},
        {GLUT_KEY_HOME, CatalogueKey::Home},      {GLUT_KEY_END, CatalogueKey::End},
        {GLUT_KEY_F1, CatalogueKey::F1},          {GLUT_KEY_F2, CatalogueKey::F2},
        {GLUT_KEY_F3, CatalogueKey::F3}};
    KeyPress press;
    press.shift = glutGetModifiers() & GLUT_ACTIVE_SHIFT;
    for (const auto& n : named)
        if (n.toolkit == key)
            press.key = n.key;
    session->key(press, now());
    askFrameIfWanted();
}

// The toolkit numbers the left, middle and right buttons 0 to 2 and gives wheel ticks the
// numbers after them.
PointerButton pointerButton(int button) {
    switch (button) {
    case GLUT_LEFT_BUTTON:
        return PointerButton::Primary;
    case GLUT_MIDDLE_BUTTON:
        return PointerButton::Middle;
    case GLUT_RIGHT_BUTTON:
        return PointerButton::Secondary;
    default:
        return PointerButton::Wheel;
    }
}

void mouse(int button, int state, int x, int y) {
    if (state == GLUT_DOWN || state == GLUT_UP)
        session->pointerButton(pointerButton(button), state == GLUT_DOWN, {x, y}, now());
    askFrameIfWanted();
}

void motion(int x, int y) {
    session->pointerMove({x, y}, true, now());
    askFrameIfWanted();
}

void passiveMotion(int x, int y) {
    session->pointerMove({x, y}, false, now());
    askFrameIfWanted();
}

void reshape(int width, int height) {
    session->resize(width, height);
    askFrameIfWanted();
}

int refuse(const std::string& message) {
    std::fprintf(stderr, "diroraziv-catalogue: %s\n", message.c_str());
    return 2;
}

} // namespace

int runCatalogue(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (answerInfoRequest(args, "diroraziv-catalogue", catalogueUsage()))
        return 0;
    CatalogueOptions options;
    const std::string problem = parseCatalogueOptions(args, catalogueKeys(), options);
    if (!problem.empty())
        return refuse(problem);

    // The toolkit sees no arguments: every one of them is the catalogue's own.
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    openWindow(&toolkitArgc, toolkitArgv);

    const bool fillsScreen = options.fullscreen || options.kiosk;
    double uiScale = options.uiScale;
    if (fillsScreen && !options.hasUiScale)
        uiScale = uiScaleForScreen(glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT));
    checkGl = options.checkGl;
    static CatalogueSession catalogue(options, catalogueKeys(), CataloguePlatform(),
                                      ViewportSize.width, ViewportSize.height, uiScale, now());
    session = &catalogue;

    if (fillsScreen)
        glutFullScreen();
    if (options.hideCursor)
        glutSetCursor(GLUT_CURSOR_NONE);
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    glutKeyboardFunc(keyboard);
    glutSpecialFunc(specialKey);
    glutMouseFunc(mouse);
    glutMotionFunc(motion);
    glutPassiveMotionFunc(passiveMotion);
    // No idle handler: drawing without pause is what the pacing replaces.
    glutIdleFunc(nullptr);
    glutTimerFunc(heartbeatMs, heartbeat, 0);

    glutMainLoop();
    return 0;
}
