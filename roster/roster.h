// The exhibits: every family of scenes/families.cmake builds its own, once, before main, called
// from here after the trackballs they share, and the two playlists are made of them.
#pragma once

#include <string>
#include <vector>

class Scene;

// Every exhibit in teaching order: the catalogue's playlist. The families the roster knows come
// in the order of a lesson (Moebius, the woven band, the projective plane, the Klein bottle, the
// polyhedra), each in its own order; any other family follows, in the list's order.
const std::vector<Scene*>& teachingOrder();
// Their keys, in the same order.
const std::vector<std::string>& catalogueKeys();
// The viewer's fixed playlist: "Moebius", "Moebius2", "Moebius3", "Moebius5".
const std::vector<Scene*>& viewerOrder();

// Appends the catalogue's exhibits to the registry's playlist. (The viewer's come from the
// registry's buildPlaylist, with the keys the roster gives it.)
void buildCataloguePlaylist();
