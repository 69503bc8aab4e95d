// Display lists: each a sequence of recorded calls, replayed through the entry points.
#include "portable_gl/display_lists.h"

#include "portable_gl/front_state.h"

#include <memory>
#include <utility>

namespace portable_gl {

using namespace front;

bool listTakes(std::function<void()> call) {
    if (!recording())
        return false;
    gl.building.push_back(std::move(call));
    return gl.listMode == GL_COMPILE;
}

} // namespace portable_gl

using namespace portable_gl;
using namespace portable_gl::front;

extern "C" {

GLuint glGenLists(GLsizei range) {
    if (range <= 0)
        return 0;
    // The first of `range` consecutive names that no list holds.
    GLuint first = 1;
    for (const auto& list : gl.lists) {
        if (list.first >= first + GLuint(range))
            break;
        if (list.first >= first)
            first = list.first + 1;
    }
    for (GLuint name = first; name < first + GLuint(range); ++name)
        gl.lists[name];
    return first;
}

void glDeleteLists(GLuint list, GLsizei range) {
    for (GLsizei k = 0; k < range; ++k)
        gl.lists.erase(list + GLuint(k));
}

void glNewList(GLuint list, GLenum mode) {
    if (list == 0 || (mode != GL_COMPILE && mode != GL_COMPILE_AND_EXECUTE)) {
        setError(list == 0 ? GL_INVALID_VALUE : GL_INVALID_ENUM);
        return;
    }
    if (gl.compilingList != 0 || gl.inside) {
        setError(GL_INVALID_OPERATION);
        return;
    }
    gl.compilingList = list;
    gl.listMode = mode;
    gl.building.clear();
}

void glEndList() {
    if (gl.compilingList == 0 || gl.replayDepth > 0) {
        setError(GL_INVALID_OPERATION);
        return;
    }
    gl.lists[gl.compilingList] =
        std::make_shared<const std::vector<std::function<void()>>>(std::move(gl.building));
    gl.building.clear();
    gl.compilingList = 0;
}

void glCallList(GLuint list) {
    PORTABLE_GL_RECORD(glCallList(list));
    // GL's limit on lists calling lists, which also stops a list that calls itself.
    if (gl.replayDepth >= 64)
        return;
    const auto found = gl.lists.find(list);
    if (found == gl.lists.end() || !found->second)
        return;
    const auto calls = found->second;
    ++gl.replayDepth;
    for (const auto& call : *calls)
        call();
    --gl.replayDepth;
}

} // extern "C"
