// How the C library's allocator keeps freed memory: set once at the start of every program.
#pragma once

// Keeps the GL driver's per-flush vertex buffers (512 KiB, taken anew every few frames) inside
// the process instead of handing them back to the kernel and faulting them in again a moment
// later: blocks under 768 KiB come from the heap, and the heap is trimmed only past 256 MiB of
// free space at its top. Larger blocks are mapped from the kernel: the driver's 1 MiB buffers
// come about once a second, too rarely for their page faults to matter, and in the heap each
// needed a hole of its own, so it grew by a mebibyte at a time through the first minute.
// Returns false where the allocator refused a setting (for example under a sanitizer, which
// brings its own allocator); the program runs on regardless.
bool keepFreedMemoryInProcess();

// Hands the free pages inside the heap back to the kernel now, whatever the thresholds. For
// rare events, not frames: the driver faults the pages it reuses in again afterwards.
void giveBackFreeMemory();
