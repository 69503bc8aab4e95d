// The catalogue viewer: checks the command line, opens the window and puts the exhibit mode
// in front of the viewer's event handlers.
#include "programs/catalogue/catalogue_window.h"

#include <GL/freeglut.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/elapsed_time.h"
#include "programs/common/gl_error_report.h"
#include "programs/common/program_info.h"
#include "roster/roster.h"
#include "shell/catalogue_options.h"
#include "shell/catalogue_scenes.h"
#include "shell/event_dispatch.h"
#include "shell/exhibit_mode.h"
#include "stage/frame.h"
#include "stage/scene.h"
#include "stage/scene_registry.h"

namespace {

// The toolkit's handlers are plain functions; this is the exhibit mode they serve, set once
// before the main loop starts.
ExhibitMode* exhibit = nullptr;
bool showTitles = false;
bool checkGl = false;
double uiScale = 1.0;

long long now() {
    return elapsedTimeMs();
}

// Frame pacing: a frame is drawn when something changed, at most maxFps a second; while
// something moves by itself the next frame is asked for as each one ends. At rest the
// program sleeps in the toolkit, woken by input or by the heartbeat that runs the idle reset
// and the tour.
double frameIntervalMs = 1000.0 / 60;
const unsigned heartbeatMs = 100;
double lastFrameMs = -1e9;
bool frameAsked = false; // a frame timer is set or a redisplay posted
bool resting = true;     // the last frame found nothing moving

void frameDue(int) {
    glutPostRedisplay();
}

void askFrame() {
    if (frameAsked)
        return;
    frameAsked = true;
    const double wait = lastFrameMs + frameIntervalMs - double(now());
    if (wait <= 0)
        glutPostRedisplay();
    else
        glutTimerFunc(unsigned(std::ceil(wait)), frameDue, 0);
}

bool moving(Scene& scene) {
    return exhibit->buttonHeld() || exhibit->touring() || scene.moving();
}

void display() {
    frameAsked = false;
    lastFrameMs = double(now());
    exhibit->tick(now());
    Scene* scene = SceneRegistry::instance().current();
    if (!scene)
        return;
    if (resting)
        scene->resume();
    drawFrame(*scene, ViewportSize.width, ViewportSize.height, true);
    if (showTitles)
        drawCatalogueTitle(*scene, uiScale);
    glutSwapBuffers();
    if (checkGl)
        reportGlErrors();
    resting = !moving(*scene);
    if (!resting)
        askFrame();
}

void heartbeat(int) {
    if (exhibit->tick(now()))
        askFrame();
    glutTimerFunc(heartbeatMs, heartbeat, 0);
}

void quitIfStaffChord(unsigned char key) {
    const int modifiers = glutGetModifiers();
    if (ExhibitMode::isStaffChord(key, modifiers & GLUT_ACTIVE_CTRL, modifiers & GLUT_ACTIVE_ALT))
        std::exit(0);
}

void keyboard(unsigned char key, int x, int y) {
    exhibit->input(now());
    quitIfStaffChord(key);
    if (!exhibit->swallowsKey(key))
        onKeyboard(key, x, y);
    askFrame();
}

void specialKey(int key, int x, int y) {
    exhibit->input(now());
    if (!exhibit->swallowsSpecialKey(key))
        onSpecialKey(key, x, y);
    askFrame();
}

void mouse(int button, int state, int x, int y) {
    exhibit->button(state == GLUT_DOWN, now());
    onMouse(button, state, x, y);
    if (state == GLUT_DOWN)
        foldSceneListUnlessPressed();
    askFrame();
}

void motion(int x, int y) {
    exhibit->input(now());
    onMotion(x, y);
    askFrame();
}

void passiveMotion(int x, int y) {
    exhibit->input(now());
    onPassiveMotion(x, y);
    askFrame();
}

void reshape(int width, int height) {
    onReshape(width, height);
    askFrame();
}

long long milliseconds(double seconds) {
    return std::llround(seconds * 1000.0);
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

    queueCataloguePlaylist(options, catalogueKeys());
    SceneRegistry& registry = SceneRegistry::instance();
    const bool fillsScreen = options.fullscreen || options.kiosk;
    uiScale = options.uiScale;
    if (fillsScreen && !options.hasUiScale)
        uiScale = uiScaleForScreen(glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT));
    prepareCatalogueScenes(uiScale);
    showTitles = options.titles < 0 ? options.kiosk : options.titles == 1;
    checkGl = options.checkGl;
    frameIntervalMs = 1000.0 / options.maxFps;

    if (fillsScreen)
        glutFullScreen();
    if (options.hideCursor)
        glutSetCursor(GLUT_CURSOR_NONE);
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    prepareFirstScene();

    ExhibitSettings settings;
    settings.kiosk = options.kiosk;
    settings.idleResetMs = milliseconds(options.idleResetSeconds);
    settings.tourMs = milliseconds(options.tourSeconds);
    static ExhibitMode mode(registry, settings, now());
    exhibit = &mode;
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
