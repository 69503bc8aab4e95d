// Stroke-font text: draw, measure, draw scaled at a point, and integers as decimal text.
#pragma once

#include <string>

// Draws each byte with glutStrokeCharacter, leaving the matrix advanced past the text.
void drawStrokeText(void* font, std::string text);
// The unscaled width of the text in font units; 0 for an empty string.
double strokeTextWidth(void* font, std::string text);
// Draws the text in the Roman stroke font with its baseline starting at (x, y), scaled by
// size * 0.2; leaves the matrix as it found it.
void drawTextAt(double x, double y, double size, std::string text);
// Decimal digits of a non-negative value, "0" for zero.
std::string formatInteger(int value);
