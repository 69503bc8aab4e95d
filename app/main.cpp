// Entry point of the viewer.
#include <GL/freeglut.h>

#include "app/event_dispatch.h"
#include "app/heap_settings.h"

int main(int argc, char** argv) {
    keepFreedMemoryInProcess();
    openWindow(&argc, argv);
    startUp();
    glutMainLoop();
    return 0;
}
