// Whole-pixel conversion of window coordinates that never overflows an int.
#pragma once

// v truncated toward zero, as a cast would, but held within +-1e9 (NaN counts as the low end)
// so that a wild coordinate cannot make the conversion undefined.
inline int truncatedPixel(double v) {
    if (!(v > -1e9))
        return -1000000000;
    if (v > 1e9)
        return 1000000000;
    return int(v);
}
