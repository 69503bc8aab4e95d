// Entry point of the snapshot renderer.
#include "core/heap_settings.h"
#include "programs/snap/snapshot.h"

int main(int argc, char** argv) {
    keepFreedMemoryInProcess();
    return runSnapshot(argc, argv);
}
