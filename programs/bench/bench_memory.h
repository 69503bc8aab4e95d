// Resident memory and the allocator's blocks in use while an exhibit idles or while the map
// is clicked, and their table and JSON.
#pragma once

#include <string>
#include <vector>

struct BenchOptions;

// Resident memory at each sample of an idle span (or before the clicks, after the first and
// after the last), in bytes.
struct MemoryTrace {
    std::string key;
    std::vector<double> seconds;
    std::vector<long> residentBytes;
    // The allocator's blocks in use at the same samples: what a leak adds to, without the
    // free space the heap keeps for reuse.
    std::vector<long> heapBytes;
    int clicks = 0; // 0 for an idle span
    long growth() const {
        return residentBytes.empty() ? 0 : residentBytes.back() - residentBytes.front();
    }
    long heapGrowth() const { return heapBytes.empty() ? 0 : heapBytes.back() - heapBytes.front(); }
    // Growth per minute over the span; 0 for a trace without time.
    double growthPerMinute() const;
    // Growth once settled: after the first click, or after the first minute of an idle span
    // (while the driver's buffers find their sizes, the heap's free pages are touched once);
    // false where the trace has no such part.
    bool settledGrowth(long& bytes) const;
};

// Resident memory of this process in bytes, or -1 where it cannot be read.
long residentBytes();
// Bytes in blocks the C library's allocator has handed out and not had back.
long heapBytesInUse();

// Each exhibit at the playlist indices drawn for the options' span, sampled every interval.
std::vector<MemoryTrace> measureIdleMemory(const BenchOptions& options,
                                           const std::vector<int>& indices);
// The options' clicks on a region of Moebius6's map, sampled before the clicks, after the
// first and after the last; returns "" or what went wrong.
std::string measureClicks(const BenchOptions& options, std::vector<MemoryTrace>& traces);

std::string formatMemoryTable(const std::vector<MemoryTrace>& traces);
std::string formatMemoryJson(const std::vector<MemoryTrace>& traces);
