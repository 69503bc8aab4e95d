// Choosing between sending, compiling and replaying a drawing, from its key.
#include "geom/drawing_cache.h"

#include <algorithm>
#include <cstring>

bool DrawingCache::Key::operator==(const Key& other) const {
    // Bit for bit: -0 and 0 may draw differently, and a NaN must still match itself.
    return size == other.size &&
           std::memcmp(values.data(), other.values.data(), size * sizeof(double)) == 0;
}

DrawingCache::Step DrawingCache::nextStep(std::initializer_list<double> values) {
    Key key;
    // A key too long to hold could not be told from another: such a drawing is always sent.
    if (values.size() > keyCapacity) {
        previousValid_ = false;
        return Step::Sent;
    }
    key.size = values.size();
    std::copy(values.begin(), values.end(), key.values.begin());
    const bool sameAsBefore = previousValid_ && key == previous_;
    previous_ = key;
    previousValid_ = true;
    if (listValid_ && key == compiled_)
        return Step::Replayed;
    if (!sameAsBefore)
        return Step::Sent;
    compiled_ = key;
    listValid_ = true;
    return Step::Compiled;
}

GLuint DrawingCache::list() {
    if (list_ == 0)
        list_ = glGenLists(1);
    return list_;
}

void DrawingCache::forget() {
    listValid_ = false;
    previousValid_ = false;
}
