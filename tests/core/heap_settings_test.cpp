// Where the allocator puts the GL driver's large buffers once the program's settings are made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <malloc.h>

#include "core/heap_settings.h"

namespace {

// The sizes this driver asks for: a vertex buffer every few frames, a larger one about once a
// second (each with the few bytes the driver adds for its alignment).
const std::size_t vertexBufferBytes = 512 * 1024 + 48;
const std::size_t largeBufferBytes = 1024 * 1024 + 48;

void* touched(std::size_t bytes) {
    void* block = std::malloc(bytes);
    std::memset(block, 1, bytes);
    // Keeps the compiler from leaving out an allocation nothing reads.
    asm volatile("" : : "r"(block) : "memory");
    return block;
}

// Its own program, so the heap is young: no freed block big enough to serve these sizes.
TEST(HeapSettings, VertexBuffersStayInTheHeapAndLargerBlocksAreMapped) {
    if (!keepFreedMemoryInProcess())
        GTEST_SKIP() << "this allocator refuses the settings (a sanitizer's, for one)";

    const std::size_t mappedBefore = mallinfo2().hblks;
    void* vertexBuffer = touched(vertexBufferBytes);
    EXPECT_EQ(mallinfo2().hblks, mappedBefore) << "a vertex buffer was mapped from the kernel";
    void* largeBuffer = touched(largeBufferBytes);
    EXPECT_EQ(mallinfo2().hblks, mappedBefore + 1) << "a 1 MiB buffer came from the heap";

    // A freed vertex buffer stays in the process for the next one.
    const std::size_t heapBytes = mallinfo2().arena;
    std::free(vertexBuffer);
    EXPECT_EQ(mallinfo2().arena, heapBytes) << "the heap was trimmed after a free";
    std::free(largeBuffer);
    EXPECT_EQ(mallinfo2().hblks, mappedBefore);
}

} // namespace
