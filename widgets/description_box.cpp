// The exhibit's description: stroke text on a dark backing, below the title band.
#include "widgets/description_box.h"

#include <GL/freeglut_std.h>
#include <algorithm>
#include <sstream>

#include "widgets/stroke_text.h"

namespace {
const double fontHeight = 119.05;  // the Roman font's height above its baseline, its units
const double fontDescent = 33.33;  // below it
const double lineAdvance = 160.0;  // baseline to baseline, font units
const double wordSpace = 55.0;     // the font's own space is 105 units, wider than most letters
const double longestLine = 600.0;  // pixels at scale 1: about seventy letters
const double edgeMargin = 10.0;    // from the window's edges, pixels at scale 1
const double padding = 10.0;       // around the text inside the backing, pixels at scale 1
const double gap = 6.0;            // from the title band and the controls, pixels at scale 1
const double selectorReach = 90.0; // the colour selector's extent below the top, at scale 1
const double controlsReach = 80.0; // the exhibit's controls' extent above the bottom, at scale 1
const double backingAlpha = 0.85;  // white letters over this keep 4.5:1 on a white picture
const double shrinkStep = 0.95;    // letters that do not fit are tried this much smaller
// How small the letters may get before the box covers a control instead.
const double slightlySmaller = 0.75;

std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string word;
    while (in >> word)
        words.push_back(word);
    return words;
}

// The text broken at spaces into lines no wider than `room` font units; a word wider than
// that gets a line of its own, and `fits` is cleared.
std::vector<std::string> wrap(const std::vector<std::string>& words, double room, bool& fits) {
    std::vector<std::string> lines;
    std::string line;
    double lineWidth = 0.0;
    fits = true;
    for (const std::string& word : words) {
        const double width = romanTextWidth(word);
        if (width > room)
            fits = false;
        if (!line.empty() && lineWidth + wordSpace + width <= room) {
            line += ' ';
            line += word;
            lineWidth += wordSpace + width;
            continue;
        }
        if (!line.empty())
            lines.push_back(line);
        line = word;
        lineWidth = width;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

double textHeight(size_t lines, double factor) {
    return lines == 0 ? 0.0
                      : ((double(lines) - 1) * lineAdvance + fontHeight + fontDescent) * factor;
}

// A band of the window the box may take, between two heights.
struct Band {
    double top, bottom;
};

} // namespace

double descriptionLineWidth(const std::string& line) {
    const std::vector<std::string> words = wordsOf(line);
    double width = 0.0;
    for (const std::string& word : words)
        width += romanTextWidth(word);
    if (!words.empty())
        width += wordSpace * double(words.size() - 1);
    return width;
}

DescriptionLayout layoutDescription(const std::string& text, const std::string& title,
                                    bool selectorShown, int width, int height, double uiScale) {
    return layoutDescription(text, title, selectorShown, width, height, uiScale, DescriptionRoom());
}

DescriptionLayout layoutDescription(const std::string& text, const std::string& title,
                                    bool selectorShown, int width, int height, double uiScale,
                                    const DescriptionRoom& given) {
    const double s = uiScale;
    // Margins give way in a small window, so that the text keeps most of it.
    const double margin = std::min(edgeMargin * s, 0.03 * std::min(width, height));
    const double pad = std::min(padding * s, 0.03 * std::min(width, height));
    const double room = std::max(1.0, std::min(width - 2 * (margin + pad), longestLine * s));
    const std::vector<std::string> words = wordsOf(text);

    const Rect& reserved = given.reserved;
    double belowTitle = titleCaptionBox(title, width, height, s, reserved).bottom - gap * s;
    if (reserved.right > reserved.left && reserved.top > reserved.bottom)
        belowTitle = std::min(belowTitle, reserved.bottom - gap * s);
    const double selectorBottom =
        given.selectorBottom < 0 ? height - selectorReach * s : given.selectorBottom;
    const double belowSelector = std::min(belowTitle, selectorBottom - gap * s);
    const double aboveControls =
        (given.controlsTop < 0 ? controlsReach * s : given.controlsTop) + gap * s;
    const double windowTop = height - margin, windowBottom = margin;

    // Where the box may go and how small its letters may get there, best first: clear of
    // everything, with letters a little smaller if need be; then over the colour selector;
    // then over the controls.
    struct Try {
        Band band;
        double smallest; // of the designed size
    };
    std::vector<Try> tries;
    const double clearTop = selectorShown ? belowSelector : belowTitle;
    tries.push_back({{clearTop, aboveControls}, slightlySmaller});
    if (selectorShown)
        tries.push_back({{belowTitle, aboveControls}, 1.0});
    tries.push_back({{clearTop, windowBottom}, 1.0});
    tries.push_back({{belowTitle, windowBottom}, 1.0});

    const double designed = descriptionLetterFactor * s;
    auto fitsIn = [&](const Band& band, double factor, std::vector<std::string>& lines) {
        bool wide = true;
        lines = wrap(words, room / factor, wide);
        return wide && textHeight(lines.size(), factor) <= band.top - band.bottom - 2 * pad;
    };

    Band chosen = tries.back().band;
    double factor = designed;
    std::vector<std::string> lines;
    bool found = false;
    for (const Try& t : tries) {
        if (t.band.top - t.band.bottom <= 2 * pad)
            continue;
        for (factor = designed; factor >= designed * t.smallest * 0.999; factor *= shrinkStep)
            if (fitsIn(t.band, factor, lines)) {
                found = true;
                break;
            }
        if (found) {
            chosen = t.band;
            break;
        }
    }
    if (!found) {
        // Too little room at the designed size: smaller letters below the title, or in the
        // whole window where the title leaves next to nothing.
        if (chosen.top - chosen.bottom - 2 * pad < textHeight(2, designed * 0.25))
            chosen = {windowTop, windowBottom};
        factor = designed;
        while (!fitsIn(chosen, factor, lines) && factor > designed * 1e-3)
            factor *= shrinkStep;
    }

    DescriptionLayout layout;
    layout.lines = lines;
    layout.factor = factor;
    layout.lineHeight = lineAdvance * factor;
    layout.lineWidth = std::max(1.0, s * factor / designed);
    double widest = 0.0;
    for (const std::string& line : lines)
        widest = std::max(widest, descriptionLineWidth(line) * factor);
    layout.box.top = chosen.top;
    layout.box.bottom = chosen.top - textHeight(lines.size(), factor) - 2 * pad;
    layout.box.left = (width - widest) / 2 - pad;
    layout.box.right = (width + widest) / 2 + pad;
    layout.textLeft = layout.box.left + pad;
    layout.firstBaseline = layout.box.top - pad - fontHeight * factor;
    return layout;
}

DescriptionLayout layoutLines(const std::vector<std::string>& lines, int width, int height,
                              double uiScale) {
    const double s = uiScale;
    const double margin = std::min(edgeMargin * s, 0.03 * std::min(width, height));
    const double pad = std::min(padding * s, 0.03 * std::min(width, height));
    double widest = 1.0;
    for (const std::string& line : lines)
        widest = std::max(widest, descriptionLineWidth(line));
    // The designed size, or as large as both the widest line and every line fit.
    const double across = (width - 2 * (margin + pad)) / widest;
    const double down = (height - 2 * (margin + pad)) / std::max(1.0, textHeight(lines.size(), 1));
    const double factor = std::max(1e-3, std::min({descriptionLetterFactor * s, across, down}));

    DescriptionLayout layout;
    layout.lines = lines;
    layout.factor = factor;
    layout.lineHeight = lineAdvance * factor;
    layout.lineWidth = std::max(1.0, s * factor / (descriptionLetterFactor * s));
    const double boxWidth = widest * factor + 2 * pad;
    const double boxHeight = textHeight(lines.size(), factor) + 2 * pad;
    layout.box.left = (width - boxWidth) / 2;
    layout.box.right = layout.box.left + boxWidth;
    layout.box.bottom = (height - boxHeight) / 2;
    layout.box.top = layout.box.bottom + boxHeight;
    layout.textLeft = layout.box.left + pad;
    layout.firstBaseline = layout.box.top - pad - fontHeight * factor;
    return layout;
}

void drawDescription(const DescriptionLayout& layout) {
    if (layout.lines.empty())
        return;
    const CaptionBox& box = layout.box;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4d(0, 0, 0, backingAlpha);
    glRectd(box.left, box.bottom, box.right, box.top);
    glDisable(GL_BLEND);
    glLineWidth(GLfloat(layout.lineWidth));
    glColor3d(1, 1, 1);
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        double x = layout.textLeft;
        const double y = layout.firstBaseline - double(i) * layout.lineHeight;
        for (const std::string& word : wordsOf(layout.lines[i])) {
            glPushMatrix();
            glTranslated(x, y, 0);
            glScaled(layout.factor, layout.factor, 1);
            drawRomanText(word);
            glPopMatrix();
            x += (romanTextWidth(word) + wordSpace) * layout.factor;
        }
    }
    glPopAttrib();
}
