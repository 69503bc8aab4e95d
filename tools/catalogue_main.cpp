// Entry point of the catalogue viewer: the same window with every exhibit in its playlist.
#include <GL/freeglut.h>

#include "app/event_dispatch.h"
#include "app/heap_settings.h"
#include "tools/catalogue.h"
#include "tools/program_info.h"

int main(int argc, char** argv) {
    keepFreedMemoryInProcess();
    if (answerInfoRequest({argv + 1, argv + argc}, "diroraziv-catalogue",
                          "usage: diroraziv-catalogue\n"
                          "       diroraziv-catalogue --help | --version\n"
                          "Opens the Diroraziv window with all sixteen exhibits in its playlist.\n"))
        return 0;
    openWindow(&argc, argv);
    buildCataloguePlaylist();
    prepareFirstScene();
    glutMainLoop();
    return 0;
}
