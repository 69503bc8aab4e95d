// freeglut's Roman stroke font as the layer keeps it: the line strips and advances recorded
// from the system's freeglut at build time (record_stroke_font writes the table).
#pragma once

namespace portable_gl {

constexpr int strokeCharacters = 256;

struct StrokeStrip {
    int firstPoint; // index of its first x, y pair in strokePoints
    int points;
};

struct StrokeGlyph {
    int firstStrip;
    int strips;
    float advance; // what glutStrokeCharacter translates along x after drawing
    int width;     // what glutStrokeWidth returns
};

extern const float strokePoints[];
extern const StrokeStrip strokeStrips[];
extern const StrokeGlyph strokeGlyphs[strokeCharacters];

} // namespace portable_gl
