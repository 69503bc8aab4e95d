// The background colour of every scene.
#pragma once

// Red, green, blue in 0..255. Written only by the background-colour selector (and by the
// companion programs that draw on a background of their own choosing).
extern int ClearColour[3];
