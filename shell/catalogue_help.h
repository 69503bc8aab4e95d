// The catalogue's help: the keys, one a line, as `?` shows them over the picture.
#pragma once

#include <string>
#include <vector>

// The lines of the help, in Italian, a heading first.
const std::vector<std::string>& catalogueHelpLines();
