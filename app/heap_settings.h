// How the C library's allocator keeps freed memory: set once at the start of every program.
#pragma once

// Keeps large freed blocks (the GL driver's per-flush vertex buffers among them) inside the
// process instead of handing them back to the kernel and faulting them in again a moment
// later: blocks up to 64 MiB come from the heap, and the heap is trimmed only past 256 MiB of
// free space at its top. Returns false where the allocator refused a setting (for example
// under a sanitizer, which brings its own allocator); the program runs on regardless.
bool keepFreedMemoryInProcess();

// Hands the free pages inside the heap back to the kernel now, whatever the thresholds. For
// rare events, not frames: the driver faults the pages it reuses in again afterwards.
void giveBackFreeMemory();
