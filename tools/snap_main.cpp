// Entry point of the snapshot renderer.
#include "tools/snapshot.h"

int main(int argc, char** argv) { return runSnapshot(argc, argv); }
