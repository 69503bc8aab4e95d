// A program that builds one exhibit more under a key the roster already gives; it must never
// get as far as printing.
#include <cstdio>

#include "roster/roster.h"
#include "scenes/projective/projective_scenes.h"

static CrossCapScene again("ProjectivePlane1");

int main() {
    buildCataloguePlaylist();
    std::puts("started with a key taken twice");
    return 0;
}
