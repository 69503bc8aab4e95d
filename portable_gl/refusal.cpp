#include "portable_gl/refusal.h"
#include "portable_gl/portable_gl.h"

#include <cstdio>
#include <cstdlib>

namespace portable_gl {
namespace {
std::map<std::string, int>& refused() {
    // Never destroyed: a refused call may come from a static object's destructor at exit.
    static auto* calls = new std::map<std::string, int>;
    return *calls;
}
} // namespace

void refuse(const char* call) {
    int& count = refused()[call];
    if (count++ == 0)
        std::fprintf(stderr, "portable_gl: %s is not implemented on OpenGL ES 2 yet\n", call);
#ifndef NDEBUG
    std::abort();
#endif
}

std::map<std::string, int> refusedCalls() {
    return refused();
}

} // namespace portable_gl
