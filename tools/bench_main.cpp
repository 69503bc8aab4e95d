// Entry point of the benchmark.
#include "app/heap_settings.h"
#include "tools/bench.h"

int main(int argc, char** argv) {
    keepFreedMemoryInProcess();
    return runBench(argc, argv);
}
