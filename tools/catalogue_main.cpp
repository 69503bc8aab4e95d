// Entry point of the catalogue viewer: the same window with every exhibit, or a chosen
// playlist, and the exhibit mode for classrooms and museums.
#include "app/heap_settings.h"
#include "tools/catalogue_window.h"

int main(int argc, char** argv) {
    keepFreedMemoryInProcess();
    return runCatalogue(argc, argv);
}
