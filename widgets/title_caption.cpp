// The exhibit's title: stroke text on a translucent band, centred at the top.
#include "widgets/title_caption.h"

#include <GL/freeglut_std.h>
#include <algorithm>

#include "widgets/stroke_text.h"
#include "widgets/ui_palette.h"

namespace {
// The band ends above the colour selector, which reaches to 40 pixels (at scale 1) below the
// window's top edge: 6 + 152.4 * 0.14 + 6, about 33 pixels.
const double letterScale = 0.14;  // of the Roman font's units: capitals about 17 pixels
const double fontHeight = 119.05; // the Roman font's height above its baseline, its units
const double fontDescent = 33.33; // below it
const double margin = 6.0;        // around the text, pixels at scale 1

// The factor from font units to window pixels: the designed one at this scale, smaller if
// the title would not fit across the window.
double fontFactor(const std::string& title, int width, double uiScale) {
    const double textWidth = strokeTextWidth(GLUT_STROKE_ROMAN, title);
    const double room = width - 2 * margin * uiScale;
    double factor = letterScale * uiScale;
    if (textWidth > 0 && textWidth * factor > room)
        factor = std::max(0.0, room / textWidth);
    return factor;
}
} // namespace

CaptionBox titleCaptionBox(const std::string& title, int width, int height, double uiScale) {
    const double factor = fontFactor(title, width, uiScale);
    const double textWidth = strokeTextWidth(GLUT_STROKE_ROMAN, title) * factor;
    CaptionBox box;
    box.top = height - margin * uiScale;
    box.bottom = box.top - (fontHeight + fontDescent) * factor - margin * uiScale;
    box.left = (width - textWidth) / 2 - margin * uiScale / 2;
    box.right = (width + textWidth) / 2 + margin * uiScale / 2;
    return box;
}

CaptionBox titleCaptionBox(const std::string& title, int width, int height, double uiScale,
                           const Rect& reserved) {
    CaptionBox box = titleCaptionBox(title, width, height, uiScale);
    const bool under = reserved.right > reserved.left && reserved.top > reserved.bottom &&
                       box.left < reserved.right && reserved.left < box.right &&
                       box.bottom < reserved.top && reserved.bottom < box.top;
    if (under) {
        const double drop = box.top - (reserved.bottom - margin * uiScale);
        box.top -= drop;
        box.bottom -= drop;
    }
    return box;
}

void drawTitleCaption(const std::string& title, int width, int height, double uiScale,
                      const Rect& reserved, bool highContrast) {
    if (title.empty())
        return;
    const CaptionBox box = titleCaptionBox(title, width, height, uiScale, reserved);
    const double factor = fontFactor(title, width, uiScale);
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // A dark band keeps the letters legible over any model and background.
    setColour(UiColour{}, uiPalette(highContrast).titleBandAlpha);
    glRectd(box.left, box.bottom, box.right, box.top);
    glDisable(GL_BLEND);
    glLineWidth(GLfloat(std::max(1.0, uiScale)));
    glColor3d(1, 1, 1);
    glPushMatrix();
    glTranslated(box.left + margin * uiScale / 2,
                 box.bottom + margin * uiScale / 2 + fontDescent * factor, 0);
    glScaled(factor, factor, 1);
    drawStrokeText(GLUT_STROKE_ROMAN, title);
    glPopMatrix();
    glPopAttrib();
}
