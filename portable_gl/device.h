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
    float texture[2]; // s, t: read only while a texture is in use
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
// Draws GL_TRIANGLES or GL_LINES whose corners are `indices` into `vertices`: the same pixels
// as drawing the corners one by one, with each shared vertex sent and processed once.
void deviceDrawIndexed(unsigned kind, const DeviceVertex* vertices, int vertexCount,
                       const unsigned* indices, int indexCount);

// Textures. The device keeps the images; sampling follows GL 1.1 in the shader (bilinear or
// nearest, GL_REPEAT or GL_CLAMP with its black border per axis), so that any size works on
// ES 2 and WebGL, which repeat only power-of-two images and have no border.
unsigned deviceCreateTexture();
void deviceDeleteTexture(unsigned name);
// RGB bytes, rows bottom first, tightly packed.
void deviceTextureImage(unsigned name, int width, int height, const unsigned char* rgb);
struct DeviceSampling {
    unsigned name;
    int width, height;
    bool repeatS, repeatT;
    bool linear;
};
// The texture the next draws modulate their colour with; null for none.
void deviceUseTexture(const DeviceSampling* sampling);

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
void deviceFinish();
void deviceFlush();
void deviceMaxViewport(int dims[2]);
// RGBA bytes, rows bottom first, tightly packed.
void deviceReadRgba(int x, int y, int width, int height, unsigned char* out);
const char* deviceVersion();

} // namespace portable_gl
