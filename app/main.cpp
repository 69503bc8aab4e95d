// Entry point of the viewer.
#include <GL/freeglut.h>

#include "app/event_dispatch.h"

int main(int argc, char** argv) {
    openWindow(&argc, argv);
    startUp();
    glutMainLoop();
    return 0;
}
