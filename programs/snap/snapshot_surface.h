// Where the snapshot tool draws. The two snapshot programs differ only here: one opens a
// freeglut window on the system's GL, the other an EGL pbuffer for the portable layer.
#pragma once

#include <string>

#include "programs/common/offscreen_target.h"

class SnapshotSurface {
public:
    virtual ~SnapshotSurface() = default;

    // The program's name, as its messages and --version begin.
    virtual const char* programName() const = 0;
    // Makes a GL context current whose drawable is width x height pixels, or the nearest the
    // system gives, and reports its size; done before any file is made. Returns "" or a
    // one-line message naming what is missing (no display, no ES 2...).
    virtual std::string open(int width, int height, int& drawableWidth, int& drawableHeight) = 0;
    // The largest side of a drawable worth asking for; pictures beyond are drawn in tiles.
    virtual int largestDrawable() const = 0;
    // Where framebuffer objects' functions are found, or null when the context has none.
    virtual GlProcLookup framebufferFunctions() const = 0;
    // The GL calls refused so far, for a message: "" for a GL that refuses none.
    virtual std::string refusedCalls() const { return ""; }
};
