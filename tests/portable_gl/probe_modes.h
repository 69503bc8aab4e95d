// Selection and feedback cases, run once through the system's GL and once through the layer;
// each gives glRenderMode's result, the error flag and what the buffer holds.
#pragma once

#include <GL/gl.h>

#include <vector>

namespace probe {

struct ModeCase {
    const char* name;
    GLenum mode;    // GL_SELECT or GL_FEEDBACK
    GLenum type;    // feedback: GL_2D, GL_3D or GL_3D_COLOR
    int bufferSize; // in values
    void (*draw)();
};

const std::vector<ModeCase>& modeCases();

// glRenderMode's result on leaving the mode, glGetError's after, then the values written: all
// of the buffer when it overflowed.
std::vector<double> runModeCase(const ModeCase& modeCase);

// Depth reads of a small square drawn with the scissor test on, as colour picking reads them.
struct DepthCase {
    const char* name;
    int square[4]; // the scissor box, which is what is read
    void (*draw)();
};

const std::vector<DepthCase>& depthCases();

// Clears the square's depth, draws, and reads the square's depths (rows bottom first); the
// scissor test is off again after.
std::vector<float> runDepthCase(const DepthCase& depthCase);

} // namespace probe
