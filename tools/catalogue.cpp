// The catalogue's playlist.
#include "tools/catalogue.h"

#include "app/scene_registry.h"

// The list is built on the first call and kept; every caller gets a reference to that same vector.
const std::vector<std::string>& catalogueKeys() {
    static const std::vector<std::string> keys = {
        "Moebius",          "Moebius2",         "Moebius3",     "Moebius4",
        "Moebius5",         "Moebius6",         "ring",         "ProjectivePlane1",
        "ProjectivePlane2", "KleinBottle1",     "KleinBottle3", "KleinBottle4",
        "KleinBottle5",     "tetratetra",       "cubeocta",     "icododeca"};
    return keys;
}

// Passes each key to appendToPlaylist in catalogue order; each call hands over all sixteen keys
// again.
void buildCataloguePlaylist() {
    for (const std::string& key : catalogueKeys())
        SceneRegistry::instance().appendToPlaylist(key);
}
