// Entry point of the catalogue viewer: the same window with every exhibit in its playlist.
#include <GL/freeglut.h>

#include "app/event_dispatch.h"
#include "app/heap_settings.h"
#include "tools/catalogue.h"

int main(int argc, char** argv) {
    keepFreedMemoryInProcess();
    openWindow(&argc, argv);
    buildCataloguePlaylist();
    prepareFirstScene();
    glutMainLoop();
    return 0;
}
