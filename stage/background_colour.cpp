// The background colour every scene starts with.
#include "stage/background_colour.h"

int ClearColour[3] = {9, 48, 75};
