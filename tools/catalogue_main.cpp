// Entry point of the catalogue viewer: the same window with every exhibit in its playlist.
#include <GL/freeglut.h>
#include <cstring>

#include "app/event_dispatch.h"
#include "app/heap_settings.h"
#include "tools/catalogue.h"
#include "tools/gl_error_report.h"
#include "tools/program_info.h"

int main(int argc, char** argv) {
    keepFreedMemoryInProcess();
    if (answerInfoRequest({argv + 1, argv + argc}, "diroraziv-catalogue",
                          "usage: diroraziv-catalogue [--check-gl]\n"
                          "       diroraziv-catalogue --help | --version\n"
                          "Opens the Diroraziv window with all sixteen exhibits in its playlist.\n"
                          "  --check-gl  report GL errors after every frame on standard error\n"))
        return 0;
    openWindow(&argc, argv);
    // --check-gl: report GL errors after every frame (the soak test watches for them).
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--check-gl") == 0)
            glutDisplayFunc(onDisplayReportingGlErrors);
    buildCataloguePlaylist();
    prepareFirstScene();
    glutMainLoop();
    return 0;
}
