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

namespace {

enum Accent { NoAccent, Grave, Acute };

// One character of UTF-8 text as the Roman font draws it: a byte of ASCII, an accented vowel
// (its plain letter and the accent), or something it cannot draw.
struct RomanCharacter {
    unsigned char letter = 0;
    Accent accent = NoAccent;
    bool drawable = true;
};

// The vowels with accents that Latin-1 places at 0xC0 to 0xFF, UTF-8's second byte after 0xC3
// less 0x40: the capitals from 0x80, the small letters from 0xA0, 32 places apart.
RomanCharacter accentedVowel(unsigned char second) {
    static const struct {
        unsigned char code;
        char letter;
        Accent accent;
    } vowels[] = {{0x80, 'A', Grave}, {0x81, 'A', Acute}, {0x88, 'E', Grave}, {0x89, 'E', Acute},
                  {0x8C, 'I', Grave}, {0x8D, 'I', Acute}, {0x92, 'O', Grave}, {0x93, 'O', Acute},
                  {0x99, 'U', Grave}, {0x9A, 'U', Acute}};
    for (const auto& v : vowels) {
        if (second == v.code)
            return {static_cast<unsigned char>(v.letter), v.accent, true};
        if (second == v.code + 0x20)
            return {static_cast<unsigned char>(v.letter - 'A' + 'a'), v.accent, true};
    }
    RomanCharacter other;
    other.drawable = false;
    return other;
}

// Reads the character at text[at] and moves `at` past it; a broken sequence counts byte by
// byte, as something not drawn.
RomanCharacter nextCharacter(const std::string& text, size_t& at) {
    const unsigned char first = static_cast<unsigned char>(text[at++]);
    RomanCharacter c;
    if (first < 0x80) {
        c.letter = first;
        c.drawable = first >= 0x20 && first < 0x7F;
        return c;
    }
    c.drawable = false;
    const size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    size_t end = at;
    while (end < text.size() && end < at + length - 1 &&
           (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        ++end;
    if (end != at + length - 1) {
        at = end;
        return c;
    }
    if (first == 0xC3 && length == 2)
        c = accentedVowel(static_cast<unsigned char>(text[at]));
    at = end;
    return c;
}

// The middle of each vowel's drawing across, in font units, where its accent goes: the ink of
// freeglut's Roman letters (the small i's stem is at 14.78).
double accentCentre(unsigned char letter) {
    switch (letter) {
    case 'a':
        return 35.3;
    case 'e':
        return 34.3;
    case 'i':
        return 14.8;
    case 'o':
        return 35.9;
    case 'u':
        return 35.7;
    case 'A':
        return 40.6;
    case 'E':
        return 42.4;
    case 'I':
        return 10.9;
    case 'O':
        return 44.3;
    default: // 'U'
        return 44.9;
    }
}

// An accent as one stroke over the letter: above the small letters' height of 66.7 units, or
// the capitals' 100, within the font's 119 above the baseline.
void drawAccent(unsigned char letter, Accent accent) {
    const double centre = accentCentre(letter);
    const bool capital = letter < 'a';
    const double low = capital ? 106.0 : 76.0, high = capital ? 119.0 : 98.0;
    const double halfWidth = capital ? 6.0 : 8.0;
    glBegin(GL_LINES);
    if (accent == Grave) {
        glVertex2d(centre - halfWidth, high);
        glVertex2d(centre + halfWidth, low);
    } else {
        glVertex2d(centre - halfWidth, low);
        glVertex2d(centre + halfWidth, high);
    }
    glEnd();
}

} // namespace

void drawRomanText(const std::string& text) {
    for (size_t at = 0; at < text.size();) {
        const RomanCharacter c = nextCharacter(text, at);
        if (!c.drawable)
            continue;
        if (c.accent == NoAccent) {
            glutStrokeCharacter(GLUT_STROKE_ROMAN, c.letter);
            continue;
        }
        if (c.letter == 'i') {
            // The dot would stand where the accent goes: the stem alone.
            glBegin(GL_LINES);
            glVertex2d(accentCentre('i'), 0.0);
            glVertex2d(accentCentre('i'), 66.67);
            glEnd();
        } else {
            glPushMatrix();
            glutStrokeCharacter(GLUT_STROKE_ROMAN, c.letter);
            glPopMatrix();
        }
        drawAccent(c.letter, c.accent);
        glTranslated(glutStrokeWidth(GLUT_STROKE_ROMAN, c.letter), 0, 0);
    }
}

double romanTextWidth(const std::string& text) {
    double width = 0.0;
    for (size_t at = 0; at < text.size();) {
        const RomanCharacter c = nextCharacter(text, at);
        if (c.drawable)
            width += glutStrokeWidth(GLUT_STROKE_ROMAN, c.letter);
    }
    return width;
}

bool romanTextDrawable(const std::string& text) {
    for (size_t at = 0; at < text.size();)
        if (!nextCharacter(text, at).drawable)
            return false;
    return true;
}
