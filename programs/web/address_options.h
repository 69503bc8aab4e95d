// The page's address as the catalogue's options: each query parameter is the option of the same
// name (?tour=30 is --tour 30, ?kiosk=1 is --kiosk), read by the catalogue's own parser.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "shell/catalogue_options.h"

struct AddressOptions {
    CatalogueOptions options;
    // One line for each parameter that was left out, saying why; the rest still apply.
    std::vector<std::string> notices;
};

// The page's own parameters, which are not the catalogue's: the test clock and the benchmark.
bool isPageParameter(const std::string& name);

// Reads the query's parameters (name, value), in their order, against the exhibits' keys. A
// parameter the catalogue refuses, alone or with those before it, is left out with a notice.
AddressOptions optionsFromAddress(const std::vector<std::pair<std::string, std::string>>& query,
                                  const std::vector<std::string>& knownKeys);
