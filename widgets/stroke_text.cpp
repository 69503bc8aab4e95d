// Stroke-font text routines.
#include "widgets/stroke_text.h"

#include <GL/freeglut_std.h>
#include <algorithm>

void drawStrokeText(void* font, std::string text) {
    for (unsigned char c : text)
        glutStrokeCharacter(font, c);
}

double strokeTextWidth(void* font, std::string text) {
    double width = 0.0;
    for (unsigned char c : text)
        width += glutStrokeWidth(font, c);
    return width;
}

void drawTextAt(double x, double y, double size, std::string text) {
    glPushMatrix();
    glTranslated(x, y, 0);
    glScaled(size * 0.2, size * 0.2, size * 0.2);
    drawStrokeText(GLUT_STROKE_ROMAN, text);
    glPopMatrix();
}

std::string formatInteger(int value) {
    if (value == 0)
        return "0";
    std::string digits;
    // Callers pass colour components; a negative value would still come out as digits.
    long long rest = value < 0 ? -static_cast<long long>(value) : value;
    while (rest > 0) {
        digits.push_back(char('0' + rest % 10));
        rest /= 10;
    }
    std::reverse(digits.begin(), digits.end());
    return digits;
}
