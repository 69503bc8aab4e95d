// Stroke-font text: draw, measure, draw scaled at a point, Italian text with its accents, and
// integers as decimal text.
#pragma once

#include <string>

// Draws each byte with glutStrokeCharacter, leaving the matrix advanced past the text.
void drawStrokeText(void* font, std::string text);
// The unscaled width of the text in font units; 0 for an empty string.
double strokeTextWidth(void* font, std::string text);
// Draws the text in the Roman stroke font with its baseline starting at (x, y), scaled by
// size * 0.2; leaves the matrix as it found it.
void drawTextAt(double x, double y, double size, std::string text);
// Text given in UTF-8, drawn in the Roman stroke font as Italian writes it. The font has only
// ASCII; a vowel with a grave or acute accent (à, è, é, ì, ò, ù and the others, capitals too)
// is drawn as its plain letter with a stroke above it, and any other character beyond ASCII as
// nothing. Leaves the matrix advanced past the text, as drawStrokeText does.
void drawRomanText(const std::string& text);
// Its unscaled width in font units, measured as strokeTextWidth measures.
double romanTextWidth(const std::string& text);
// Whether drawRomanText draws every character of the text: printable ASCII and the accented
// vowels, nothing it would leave out.
bool romanTextDrawable(const std::string& text);

// Decimal digits of a non-negative value, "0" for zero.
std::string formatInteger(int value);
