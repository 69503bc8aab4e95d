// Refusing a call the layer does not implement: counted, reported on stderr the first time,
// and fatal in debug builds.
#pragma once

namespace portable_gl {

void refuse(const char* call);

} // namespace portable_gl
