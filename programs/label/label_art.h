// The program's bottle label, painted in software from shapes and stroke letters.
#pragma once

#include <vector>

constexpr int labelSide = 512;

// labelSide x labelSide RGB pixels, rows from the bottom.
std::vector<unsigned char> paintLabel();
