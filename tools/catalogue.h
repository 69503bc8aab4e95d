// The catalogue's playlist: every exhibit, in teaching order.
#pragma once

#include <string>
#include <vector>

// The sixteen scene keys in the order the catalogue visits them.
const std::vector<std::string>& catalogueKeys();

// Appends the registered ones among them to the registry's playlist.
void buildCataloguePlaylist();
