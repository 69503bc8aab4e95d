// A freeglut window, opened only once the X display is known to be there: freeglut itself
// would exit with its own message.
#include "programs/snap/window_surface.h"

#include <GL/freeglut.h>

#include "programs/common/x_display.h"

std::string WindowSurface::open(int width, int height, int& drawableWidth, int& drawableHeight) {
    // This connection stays open until the toolkit's window exists: a server that resets
    // when its last client leaves would otherwise reset between this check and the
    // toolkit's own connection, and drop that one.
    Display* display = openDisplayPatiently();
    if (!display)
        return "no X display to draw on (set DISPLAY, or run under a virtual X server such as "
               "Xvfb)";
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv0_, nullptr};
    glutInit(&toolkitArgc, toolkitArgv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(width, height);
    glutCreateWindow("Diroraziv snapshot");
    glutDisplayFunc([] {});
    for (int i = 0; i < 10; ++i)
        glutMainLoopEvent();
    XCloseDisplay(display);
    drawableWidth = glutGet(GLUT_WINDOW_WIDTH);
    drawableHeight = glutGet(GLUT_WINDOW_HEIGHT);
    return "";
}

GlProcLookup WindowSurface::framebufferFunctions() const {
    return glutGetProcAddress;
}
