// The OpenGL ES 2 device under the layer: loads ES 2 at run time and draws what the GL 1.1
// front end has already transformed and lit. This header names no GL header, so the front end
// (which sees GL 1.1's prototypes) and the device (which sees ES 2's types) never meet in one
// file. Enum values passed through here are those GL 1.1 and ES 2 share.
#pragma once

#include <string>

namespace portable_gl {

// One vertex as the rasteriser receives it: clip coordinates and the colours for front- and
// back-facing polygons (chosen per fragment, as two-sided lighting asks).
struct DeviceVertex {
    float clip[4];
    float front[4];
    float back[4];
};

// Loads the ES 2 entry points from the library (libGLESv2.so.2 unless PORTABLE_GL_ES_LIBRARY
// names another), through dlsym and eglGetProcAddress. On failure, `error` is one line.
bool loadEs2(void* (*eglGetProcAddress)(const char*), std::string& error);

// Compiles and links the drawing shader in the current context; on failure `error` is one line
// naming the stage and the compiler's first complaint.
bool buildProgram(std::string& error);

bool deviceReady();

// Draws `count` vertices as ES primitives of `kind` (GL_TRIANGLES, GL_LINES, GL_LINE_STRIP...).
void deviceDraw(unsigned kind, const DeviceVertex* vertices, int count);

// State that ES 2 keeps with the same meaning as GL 1.1.
void deviceEnable(unsigned capability, bool on);
void deviceDepthFunc(unsigned func);
void deviceDepthMask(bool on);
void deviceBlendFunc(unsigned source, unsigned destination);
void deviceCullFace(unsigned face);
void deviceFrontFace(unsigned mode);
void deviceColorMask(bool r, bool g, bool b, bool a);
void deviceClearColor(float r, float g, float b, float a);
void deviceClearDepth(float depth);
void deviceClear(unsigned mask);
void deviceViewport(int x, int y, int width, int height);
void deviceScissor(int x, int y, int width, int height);
void deviceLineWidth(float width);
void deviceFinish();
void deviceFlush();
void deviceMaxViewport(int dims[2]);
// RGBA bytes, rows bottom first, tightly packed.
void deviceReadRgba(int x, int y, int width, int height, unsigned char* out);
const char* deviceVersion();

} // namespace portable_gl
