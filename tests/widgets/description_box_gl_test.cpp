// The description box and the Italian stroke text it is written in: accents drawn over their
// letters, the box inside the window and clear of the title at every size and scale, its
// letters at their designed size where the window has room, legible over any picture, and GL
// left as it was found.
#include <GL/freeglut_std.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "overlay_gl_fixture.h"
#include "support/gl_context.h"
#include "widgets/description_box.h"
#include "widgets/stroke_text.h"
#include "widgets/title_caption.h"

namespace {

using namespace overlaytest;

// As long as the longest description may be, with accents and a long word.
const std::string longText =
    "Un nastro con tre mezzi giri di torsione fa due volte il giro di un cerchio e, dove "
    "incontra se stesso, passa attraverso una fila di buchi aperti lungo il suo centro; ha una "
    "sola faccia e un solo bordo, segnato da un tubo. Il cursore in alto accorcia il nastro a "
    "partire da un'estremità, per seguirne il percorso, e il cursore in basso accorcia allo "
    "stesso modo il tubo del bordo. La manopola fa ruotare ogni sezione del nastro attorno "
    "alla sua linea centrale: così si vede perché è precipitevolissimevolmente intrecciato.";
const std::string shortText = "Un toro. La manopola lo fa ruotare.";
const std::string title = "Dal quadrato al nastro di Moebius";

// ---- Italian stroke text --------------------------------------------------------------------

std::vector<Vec3> drawn(const std::string& text) {
    return gltest::allVertices(gltest::captureGeometry([&] { drawRomanText(text); }, 400));
}

TEST_F(OverlayGlTest, RomanTextIsTheStrokeTextWhereTheTextIsAscii) {
    for (const char* text : {"Moebius", "un'etichetta, 3 figure: piena.", ""}) {
        const auto roman = drawn(text);
        const auto stroke = gltest::allVertices(
            gltest::captureGeometry([&] { drawStrokeText(GLUT_STROKE_ROMAN, text); }, 400));
        EXPECT_EQ(roman.size(), stroke.size()) << text;
        for (size_t i = 0; i < std::min(roman.size(), stroke.size()); ++i) {
            EXPECT_NEAR(roman[i].x, stroke[i].x, 0.2) << text << " " << i;
            EXPECT_NEAR(roman[i].y, stroke[i].y, 0.2) << text << " " << i;
        }
        EXPECT_EQ(romanTextWidth(text), strokeTextWidth(GLUT_STROKE_ROMAN, text)) << text;
        EXPECT_TRUE(romanTextDrawable(text)) << text;
    }
}

TEST_F(OverlayGlTest, AnAccentedVowelIsItsLetterWithOneStrokeAboveIt) {
    struct Case {
        const char* text;
        char letter;
        bool grave;
        double low; // the accent starts above the letter
    } cases[] = {
        {"\xC3\xA0", 'a', true, 70},  {"\xC3\xA8", 'e', true, 70},  {"\xC3\xA9", 'e', false, 70},
        {"\xC3\xB2", 'o', true, 70},  {"\xC3\xB9", 'u', true, 70},  {"\xC3\xB3", 'o', false, 70},
        {"\xC3\x88", 'E', true, 102}, {"\xC3\x80", 'A', true, 102}, {"\xC3\x89", 'E', false, 102},
        {"\xC3\x99", 'U', true, 102},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string plain(1, c.letter);
        EXPECT_EQ(romanTextWidth(c.text), romanTextWidth(plain));
        EXPECT_TRUE(romanTextDrawable(c.text));
        const auto letter = drawn(plain);
        const auto accented = drawn(c.text);
        // The letter's own strokes, then the accent: one line.
        ASSERT_EQ(accented.size(), letter.size() + 2);
        double left = 1e9, right = -1e9;
        for (size_t i = 0; i < letter.size(); ++i) {
            EXPECT_NEAR(accented[i].x, letter[i].x, 1e-3);
            EXPECT_NEAR(accented[i].y, letter[i].y, 1e-3);
            left = std::min(left, letter[i].x);
            right = std::max(right, letter[i].x);
        }
        const Vec3 from = accented[letter.size()], to = accented[letter.size() + 1];
        EXPECT_GT(std::min(from.y, to.y), c.low);
        EXPECT_LE(std::max(from.y, to.y), 119.1) << "within the font's height";
        EXPECT_GT(std::min(from.x, to.x), left);
        EXPECT_LT(std::max(from.x, to.x), right);
        // A grave accent falls to the right, an acute one rises.
        EXPECT_EQ((to.y - from.y) * (to.x - from.x) < 0, c.grave);
    }
}

TEST_F(OverlayGlTest, AnIWithAnAccentLosesItsDot) {
    const auto plain = drawn("i");
    const auto accented = drawn("\xC3\xAC");
    EXPECT_EQ(romanTextWidth("\xC3\xAC"), romanTextWidth("i"));
    // The plain i has its dot above the small letters; the accented one only its stem, up to
    // their height, and the accent.
    EXPECT_GT(std::count_if(plain.begin(), plain.end(), [](const Vec3& v) { return v.y > 90; }), 0);
    ASSERT_EQ(accented.size(), 4u);
    EXPECT_NEAR(accented[0].x, accented[1].x, 1e-3);
    EXPECT_NEAR(std::min(accented[0].y, accented[1].y), 0, 1e-3);
    EXPECT_NEAR(std::max(accented[0].y, accented[1].y), 66.67, 0.01);
    EXPECT_GT(std::min(accented[2].y, accented[3].y), 70);
}

TEST_F(OverlayGlTest, CharactersTheFontCannotDrawAreLeftOutAndSaidSo) {
    struct Case {
        const char* text;
        const char* same; // what it draws and measures like
    } cases[] = {
        {"a\xE2\x82\xAC"
         "b",
         "ab"}, // the euro sign
        {"\xC3\xBC"
         "ber",
         "ber"},        // u with a diaeresis
        {"x\xC3", "x"}, // a sequence cut short at the end
        {"\xC3x", "x"}, // ... and before a plain letter
        {"\xA8y", "y"}, // a continuation byte alone
        {"a\tb", "ab"}, // a control character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_FALSE(romanTextDrawable(c.text));
        EXPECT_EQ(romanTextWidth(c.text), romanTextWidth(c.same));
        EXPECT_EQ(drawn(c.text).size(), drawn(c.same).size());
    }
    EXPECT_TRUE(romanTextDrawable("perch\xC3\xA9 \xC3\xA8 cos\xC3\xAC: gi\xC3\xB9 e l\xC3\xA0."));
}

// ---- Layout --------------------------------------------------------------------------------

struct Screen {
    int width, height;
    double uiScale;
    // Whether the screen has the room its scale is meant for (800 x 600 times the scale, or a
    // phone-sized window at scale 1): there the letters keep their designed size.
    bool roomy;
};

std::string describe(const Screen& s) {
    std::ostringstream out;
    out << s.width << "x" << s.height << " at scale " << s.uiScale;
    return out.str();
}

std::vector<Screen> screens() {
    std::vector<Screen> all;
    for (int s = 1; s <= 6; ++s) {
        all.push_back({800 * s, 600 * s, double(s), true});
        // The smallest and the largest window the catalogue is run in, at every scale.
        all.push_back({800, 600, double(s), s == 1});
        all.push_back({3840, 2160, double(s), s <= 3});
        all.push_back({360, 640, double(s), s == 1});
    }
    all.push_back({1920, 1080, 1.8, true});
    all.push_back({1920, 1080, 3.0, false});
    all.push_back({640, 360, 1.0, true});
    all.push_back({1024, 768, 1.0, true});
    return all;
}

struct Extent {
    double left = 1e300, bottom = 1e300, right = -1e300, top = -1e300;
    void include(double x, double y) {
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
};

// What drawDescription draws, in window pixels, split into the backing and the letters.
struct DrawnBox {
    Extent backing, letters;
    bool anyLetters = false;
};

DrawnBox capture(const DescriptionLayout& layout, const Screen& screen) {
    const double extent = 0.75 * std::max(screen.width, screen.height);
    const double cx = screen.width / 2.0, cy = screen.height / 2.0;
    const auto primitives = gltest::captureGeometry(
        [&] {
            glTranslated(-cx, -cy, 0);
            drawDescription(layout);
        },
        extent);
    DrawnBox box;
    const double half = layout.lineWidth / 2;
    for (const auto& primitive : primitives) {
        const bool letter = primitive.kind != GL_POLYGON_TOKEN;
        for (const Vec3& v : primitive.vertices) {
            const double x = v.x + cx, y = v.y + cy;
            if (!letter) {
                box.backing.include(x, y);
                continue;
            }
            box.anyLetters = true;
            box.letters.include(x - half, y - half);
            box.letters.include(x + half, y + half);
        }
    }
    return box;
}

TEST_F(OverlayGlTest, TheBoxStaysInTheWindowBelowTheTitleWithItsTextInside) {
    const double slack = 1.0; // the capture's sub-pixel rounding
    for (const Screen& screen : screens())
        for (const std::string* text : {&longText, &shortText})
            for (bool selectorShown : {false, true}) {
                SCOPED_TRACE(describe(screen) + (selectorShown ? ", selector shown, " : ", ") +
                             (text == &longText ? "long text" : "short text"));
                const DescriptionLayout layout = layoutDescription(
                    *text, title, selectorShown, screen.width, screen.height, screen.uiScale);
                const DrawnBox drawn = capture(layout, screen);
                ASSERT_TRUE(drawn.anyLetters);
                // Every word is laid out, in order.
                std::string joined;
                for (const std::string& line : layout.lines)
                    joined += (joined.empty() ? "" : " ") + line;
                EXPECT_EQ(joined, *text);

                const Extent& b = drawn.backing;
                EXPECT_GE(b.left, -slack);
                EXPECT_GE(b.bottom, -slack);
                EXPECT_LE(b.right, screen.width + slack);
                EXPECT_LE(b.top, screen.height + slack);
                const Extent& l = drawn.letters;
                EXPECT_GE(l.left, b.left - slack);
                EXPECT_GE(l.bottom, b.bottom - slack);
                EXPECT_LE(l.right, b.right + slack);
                EXPECT_LE(l.top, b.top + slack);
                EXPECT_NEAR(layout.box.top, b.top, slack);
                EXPECT_NEAR(layout.box.bottom, b.bottom, slack);

                const CaptionBox band =
                    titleCaptionBox(title, screen.width, screen.height, screen.uiScale);
                EXPECT_LE(b.top, band.bottom + slack) << "under the title band";

                const double designed = descriptionLetterFactor * screen.uiScale;
                if (screen.roomy) {
                    EXPECT_DOUBLE_EQ(layout.factor, designed) << "letters shrunk";
                }
                EXPECT_LE(layout.factor, designed);
                // A line never runs past seventy-odd letters' room, however wide the window.
                EXPECT_LE(b.right - b.left, 640 * screen.uiScale + slack);
            }
}

TEST_F(OverlayGlTest, AnEmptyDescriptionDrawsNothing) {
    const DescriptionLayout layout = layoutDescription("", title, false, 800, 600, 1.0);
    EXPECT_TRUE(layout.lines.empty());
    EXPECT_TRUE(gltest::captureGeometry([&] { drawDescription(layout); }, 1000).empty());
}

// ---- Legibility and GL hygiene ---------------------------------------------------------------

// The relative luminance of an 8-bit sRGB colour, and the contrast of two, as the web's
// accessibility guidelines define them.
double luminance(const Rgb& c) {
    double sum = 0;
    const double weights[3] = {0.2126, 0.7152, 0.0722};
    for (int i = 0; i < 3; ++i) {
        const double v = c[size_t(i)] / 255.0;
        sum += weights[i] * (v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    }
    return sum;
}

double contrast(const Rgb& a, const Rgb& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(OverlayGlTest, LettersStandOutFromTheBackingOverTheLightestAndDarkestPictures) {
    const DescriptionLayout layout = layoutDescription(shortText, title, false, 800, 600, 1.0);
    const CaptionBox& box = layout.box;
    for (const Rgb& picture : {white, black, teal}) {
        clearTo(picture);
        drawDescription(layout);
        const Block block = readBlock(int(std::ceil(box.left)), int(std::ceil(box.bottom)),
                                      int(box.right) - 1, int(box.top) - 1);
        // The backing in the padding's corner, the letters wherever they are brightest.
        const Rgb backing = block.at(block.x0 + 1, block.y0 + 1);
        const int letters = block.countNear(white, 0);
        EXPECT_GT(letters, 100) << "letters drawn in white";
        EXPECT_GE(contrast(white, backing), 4.5)
            << "backing " << backing[0] << " " << backing[1] << " " << backing[2];
    }
}

TEST_F(OverlayGlTest, DrawingTheBoxLeavesMatricesAndStateAsFound) {
    const DescriptionLayout layout = layoutDescription(longText, title, true, 800, 600, 2.0);
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "lighting and depth test on" : "off");
        enabled ? glEnable(GL_LIGHTING) : glDisable(GL_LIGHTING);
        enabled ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
        glLineWidth(1.5f);
        glColor4d(0.25, 0.5, 0.75, 1);
        glTranslated(3, 4, 0);
        const auto modelView = gltest::readMatrix(GL_MODELVIEW_MATRIX);
        const auto projection = gltest::readMatrix(GL_PROJECTION_MATRIX);
        glGetError();
        drawDescription(layout);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        EXPECT_EQ(gltest::readMatrix(GL_MODELVIEW_MATRIX), modelView);
        EXPECT_EQ(gltest::readMatrix(GL_PROJECTION_MATRIX), projection);
        EXPECT_EQ(gltest::readInteger(GL_MODELVIEW_STACK_DEPTH), 1);
        EXPECT_EQ(gltest::readInteger(GL_MATRIX_MODE), GL_MODELVIEW);
        EXPECT_EQ(gltest::isEnabled(GL_LIGHTING), enabled);
        EXPECT_EQ(gltest::isEnabled(GL_DEPTH_TEST), enabled);
        EXPECT_FALSE(gltest::isEnabled(GL_BLEND));
        GLfloat width = 0, colour[4] = {0, 0, 0, 0};
        glGetFloatv(GL_LINE_WIDTH, &width);
        glGetFloatv(GL_CURRENT_COLOR, colour);
        EXPECT_EQ(width, 1.5f);
        EXPECT_FLOAT_EQ(colour[0], 0.25f);
        EXPECT_FLOAT_EQ(colour[2], 0.75f);
        glLoadIdentity();
    }
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glLineWidth(1.0f);
}

} // namespace
