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
#include "shell/event_dispatch.h"
#include "stage/scene.h"
#include "stage/scene_registry.h"
#include "roster/roster.h"
#include "programs/catalogue/catalogue_options.h"
#include "programs/catalogue/exhibit_mode.h"
#include "programs/common/gl_error_report.h"
#include "programs/common/program_info.h"

namespace {

// The toolkit's handlers are plain functions; this is the exhibit mode they serve, set once
// before the main loop starts.
ExhibitMode* exhibit = nullptr;

long long now() { return elapsedTimeMs(); }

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
}

void specialKey(int key, int x, int y) {
    exhibit->input(now());
    if (!exhibit->swallowsSpecialKey(key))
        onSpecialKey(key, x, y);
}

void mouse(int button, int state, int x, int y) {
    exhibit->button(state == GLUT_DOWN, now());
    onMouse(button, state, x, y);
}

void motion(int x, int y) {
    exhibit->input(now());
    onMotion(x, y);
}

void passiveMotion(int x, int y) {
    exhibit->input(now());
    onPassiveMotion(x, y);
}

void idle() {
    exhibit->tick(now());
    onIdle();
}

long long milliseconds(double seconds) { return std::llround(seconds * 1000.0); }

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

    SceneRegistry& registry = SceneRegistry::instance();
    registry.keepDesignedWidth = true;
    for (const std::string& key : playlistKeys(options, catalogueKeys()))
        registry.appendToPlaylist(key);
    for (int i = registry.count() - 1; i >= 0; --i)
        if (registry.at(i)->key() == options.start)
            registry.currentIndex = i;
    for (auto& entry : registry.scenesByKey)
        entry.second->panel()->uiScale = options.uiScale;

    if (options.fullscreen || options.kiosk)
        glutFullScreen();
    if (options.hideCursor)
        glutSetCursor(GLUT_CURSOR_NONE);
    if (options.checkGl)
        glutDisplayFunc(onDisplayReportingGlErrors);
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
    glutIdleFunc(idle);

    glutMainLoop();
    return 0;
}
