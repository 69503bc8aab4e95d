// Entry point of the snapshot renderer, drawing through the system's GL in a freeglut window.
#include "core/heap_settings.h"
#include "programs/snap/snapshot.h"
#include "programs/snap/window_surface.h"

int main(int argc, char** argv) {
    keepFreedMemoryInProcess();
    WindowSurface surface(argv[0]);
    return runSnapshot(argc, argv, surface);
}
