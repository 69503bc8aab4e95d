// Entry point of the catalogue viewer: the same window with every exhibit in its playlist.
#include <GL/freeglut.h>
#include <cstring>

#include "app/event_dispatch.h"
#include "tools/catalogue.h"
#include "tools/gl_error_report.h"

int main(int argc, char** argv) {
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
