// The freeglut window: opening it, drawing into it and redrawing while idle. The handlers it
// installs are the window-free ones of event_dispatch.cpp.
#include "shell/event_dispatch.h"

#include <GL/freeglut_std.h>

#include "stage/frame.h"
#include "stage/scene.h"
#include "stage/scene_registry.h"

void onDisplay() {
    Scene* scene = SceneRegistry::instance().current();
    if (!scene)
        return;
    drawFrame(*scene, ViewportSize.width, ViewportSize.height, true);
    glutSwapBuffers();
}

void onIdle() {
    glutPostRedisplay();
}

void openWindow(int* argc, char** argv) {
    glutInit(argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(800, 600);
    glutCreateWindow("Diroraziv");
    redisplayRequest = glutPostRedisplay;
    glutDisplayFunc(onDisplay);
    glutReshapeFunc(onReshape);
    glutMouseFunc(onMouse);
    glutPassiveMotionFunc(onPassiveMotion);
    glutMotionFunc(onMotion);
    glutIdleFunc(onIdle);
    glutKeyboardFunc(onKeyboard);
    glutSpecialFunc(onSpecialKey);
}
