// Entry point of the snapshot renderer.
#include "app/heap_settings.h"
#include "tools/snapshot.h"

int main(int argc, char** argv) {
    keepFreedMemoryInProcess();
    return runSnapshot(argc, argv);
}
