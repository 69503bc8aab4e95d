// freeglut's stroke-font calls, by their C names (freeglut's header is not included: it would
// bring the toolkit's window calls, which the layer does not provide). A character is drawn
// as freeglut draws it, one line strip at a time through the layer's own entry points, so it
// is transformed, coloured, widened and recorded into display lists like any other drawing.
#include <GL/gl.h>

#include "portable_gl/refusal.h"
#include "portable_gl/stroke_font.h"

using namespace portable_gl;

// The font freeglut's GLUT_STROKE_ROMAN points at: only its address is used, as the font's name.
extern "C" void* glutStrokeRoman;
void* glutStrokeRoman = nullptr;

namespace {

// The glyph of `character` in the Roman font; null for another font or a character outside the
// table, which freeglut draws as nothing too (its table ends before 256).
const StrokeGlyph* glyphOf(void* font, int character, const char* call) {
    if (font != &glutStrokeRoman) {
        refuse(call); // only the Roman font is recorded
        return nullptr;
    }
    if (character < 0 || character >= strokeCharacters)
        return nullptr;
    return &strokeGlyphs[character];
}

} // namespace

extern "C" {

void glutStrokeCharacter(void* font, int character) {
    const StrokeGlyph* glyph = glyphOf(font, character, "glutStrokeCharacter(another font)");
    if (!glyph)
        return;
    for (int s = glyph->firstStrip; s < glyph->firstStrip + glyph->strips; ++s) {
        const StrokeStrip& strip = strokeStrips[s];
        glBegin(GL_LINE_STRIP);
        for (int p = strip.firstPoint; p < strip.firstPoint + strip.points; ++p)
            glVertex3f(strokePoints[2 * p], strokePoints[2 * p + 1], 0);
        glEnd();
    }
    // A character freeglut lacks moves nothing.
    if (glyph->strips > 0 || glyph->advance != 0)
        glTranslatef(glyph->advance, 0, 0);
}

int glutStrokeWidth(void* font, int character) {
    const StrokeGlyph* glyph = glyphOf(font, character, "glutStrokeWidth(another font)");
    return glyph ? glyph->width : 0;
}

} // extern "C"
