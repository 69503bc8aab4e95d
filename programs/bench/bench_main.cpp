// Entry point of the benchmark.
#include "core/heap_settings.h"
#include "programs/bench/bench.h"

int main(int argc, char** argv) {
    keepFreedMemoryInProcess();
    return runBench(argc, argv);
}
