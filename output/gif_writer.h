// Animated GIF films: frames reduced to 256 colours each by a real quantiser, looping forever.
#pragma once

#include <cstdio>
#include <string>

#include "output/picture.h"

struct GifFileType;

class GifWriter {
public:
    // Starts a film of width x height frames on `file` (which stays open and is the caller's),
    // each frame shown for delayCentiseconds hundredths of a second.
    GifWriter(FILE* file, int width, int height, int delayCentiseconds);
    ~GifWriter();
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;

    // Adds a frame of the film's size: RGB, or RGB with alpha, where pixels less than half
    // covered become transparent (a GIF pixel is either shown or not). Returns an empty
    // string, or what went wrong.
    std::string addFrame(const Picture& picture);
    // Ends the film; after this no frame may be added. Returns an empty string, or what went
    // wrong.
    std::string finish();

private:
    GifFileType* gif_ = nullptr;
    int width_, height_, delay_;
    std::string error_;

    std::string fail(const std::string& what, int code);
};
