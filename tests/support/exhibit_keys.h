// The exhibits the programs show, written out as the tests' own expectation, apart from the
// roster that builds them: adding or removing an exhibit changes these lists too.
#pragma once

#include <string>
#include <vector>

// The shipped exhibits in teaching order.
inline std::vector<std::string> shippedExhibitKeys() {
    return {"Moebius",          "Moebius2",     "Moebius3",     "Moebius4",
            "Moebius5",         "Moebius6",     "ring",         "ProjectivePlane1",
            "ProjectivePlane2", "KleinBottle1", "KleinBottle3", "KleinBottle4",
            "KleinBottle5",     "tetratetra",   "cubeocta",     "icododeca"};
}

// The catalogue's exhibits in teaching order as this build makes them: the shipped ones, and
// the guide's example last when the build takes it in (DIRORAZIV_EXAMPLE_EXHIBIT).
inline std::vector<std::string> expectedCatalogueKeys() {
    std::vector<std::string> keys = shippedExhibitKeys();
#ifdef DIRORAZIV_EXAMPLE_EXHIBIT
    keys.push_back("Toro");
#endif
    return keys;
}
