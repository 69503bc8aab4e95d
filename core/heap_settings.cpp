// The allocator settings every program applies at start.
#include "core/heap_settings.h"

#include <malloc.h>

bool keepFreedMemoryInProcess() {
    const int mmapThreshold = 768 * 1024;
    const int trimThreshold = 256 * 1024 * 1024;
    const bool mmapSet = mallopt(M_MMAP_THRESHOLD, mmapThreshold) == 1;
    const bool trimSet = mallopt(M_TRIM_THRESHOLD, trimThreshold) == 1;
    return mmapSet && trimSet;
}

void giveBackFreeMemory() {
#ifndef __EMSCRIPTEN__
    malloc_trim(0);
#endif
    // A web page's heap is the module's memory, which never shrinks: nothing to give back.
}
