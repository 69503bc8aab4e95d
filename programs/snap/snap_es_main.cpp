// Entry point of the snapshot renderer drawing through the portable layer on OpenGL ES 2, in an
// EGL pbuffer.
#include "core/heap_settings.h"
#include "programs/snap/pbuffer_surface.h"
#include "programs/snap/snapshot.h"

int main(int argc, char** argv) {
    keepFreedMemoryInProcess();
    PbufferSurface surface;
    return runSnapshot(argc, argv, surface);
}
