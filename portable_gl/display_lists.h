// Display lists. A list is the sequence of calls made while it was built, each kept as a closure
// with its arguments and replayed through the same entry points; every part of the layer whose
// calls are compiled into lists offers them here.
#pragma once

#include <functional>

namespace portable_gl {

// Offers a call to the display list being compiled, if any: true when the list takes it and it
// is not to run now (GL_COMPILE), false when it is to run now as well or there is no list.
// Calls made while a list is replayed belong to the list that is executing: none is taken then.
bool listTakes(std::function<void()> call);

} // namespace portable_gl
