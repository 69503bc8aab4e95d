// Entry point of the viewer.
#include <GL/freeglut.h>

#include "core/heap_settings.h"
#include "shell/event_dispatch.h"

int main(int argc, char** argv) {
    keepFreedMemoryInProcess();
    openWindow(&argc, argv);
    startUp();
    glutMainLoop();
    return 0;
}
