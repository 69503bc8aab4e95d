// The exhibits: every one is built here, once, before main, with the trackballs they share, and
// the two playlists are made of them.
#pragma once

#include <string>
#include <vector>

class Scene;

// All sixteen exhibits in teaching order: the catalogue's playlist.
const std::vector<Scene*>& teachingOrder();
// Their keys, in the same order.
const std::vector<std::string>& catalogueKeys();
// The viewer's fixed playlist: "Moebius", "Moebius2", "Moebius3", "Moebius5".
const std::vector<Scene*>& viewerOrder();

// Appends the catalogue's exhibits to the registry's playlist. (The viewer's come from the
// registry's buildPlaylist, with the keys the roster gives it.)
void buildCataloguePlaylist();
