// Entry point of the catalogue viewer: the same window with every exhibit, or a chosen
// playlist, and the exhibit mode for classrooms and museums.
#include "core/heap_settings.h"
#include "programs/catalogue/catalogue_window.h"

int main(int argc, char** argv) {
    keepFreedMemoryInProcess();
    return runCatalogue(argc, argv);
}
