// The choice row's geometry, markers and selection.
#include "widgets/choice_row.h"

#include <GL/gl.h>
#include <cmath>

// The row spans choiceCount times spacing, centred on position.x; x is measured from its left edge
// in whole spacings. With 4 choices, spacing 20 and position.x 100, the left edge is 60, so x = 95
// gives floor(35 / 20) = 1. The negated test also sends NaN to choice 0.
int ChoiceRow::choiceIndexAt(double x) const {
    const double k = std::floor((x - (position.x - choiceCount * spacing / 2)) / spacing);
    if (!(k >= 0))
        return 0;
    if (k >= choiceCount)
        return choiceCount - 1;
    return int(k);
}

// The centres sit symmetrically about position.x; with 4 choices and spacing 20, picture 0 is
// centred at 100 + (0 - 1.5) * 20 = 70.
Vec2 ChoiceRow::choiceCentre(int i) const {
    return {position.x + (i - (choiceCount - 1) * 0.5) * spacing, position.y};
}

bool ChoiceRow::contains(const Vec2& p) const {
    return std::fabs(p.x - position.x) < choiceCount * spacing * 0.55 &&
           std::fabs(p.y - position.y) < 20;
}

// Outside the row the hovered picture is cleared, so draw stops outlining it.
Interactor* ChoiceRow::interactorAt(const Vec2& p) {
    if (!contains(p)) {
        hoveredChoice = -1;
        return nullptr;
    }
    hoveredChoice = choiceIndexAt(p.x);
    return this;
}

namespace {
// Draws a triangle 16 pixels wide with its point 9 pixels below the centre; a line strip repeats
// the first vertex to close the outline.
void marker(GLenum mode, const Vec2& centre) {
    glPushMatrix();
    glTranslated(centre.x, centre.y - 9, 0);
    glBegin(mode);
    glVertex2d(0, 0);
    glVertex2d(-8, -8);
    glVertex2d(8, -8);
    if (mode == GL_LINE_STRIP)
        glVertex2d(0, 0);
    glEnd();
    glPopMatrix();
}
} // namespace

void ChoiceRow::draw() {
    for (int i = 0; i < choiceCount; ++i) {
        const Vec2 centre = choiceCentre(i);
        glPushMatrix();
        glTranslated(centre.x, centre.y, 0);
        drawChoice(i);
        glPopMatrix();
    }
    glColor3d(0.3, 0.5, 0.55);
    // The selection gets a filled marker and the hovered picture an outline, drawn only when it is
    // a different picture.
    marker(GL_POLYGON, choiceCentre(selectedChoice));
    if (hoveredChoice >= 0 && hoveredChoice != selectedChoice)
        marker(GL_LINE_STRIP, choiceCentre(hoveredChoice));
}

void ChoiceRow::reset() {
    selectedChoice = startChoice;
    hoveredChoice = -1;
}

void ChoiceRow::select(int index) {
    selectedChoice = index < 0 ? 0 : index >= choiceCount ? choiceCount - 1 : index;
}

void ChoiceRow::adjust(double choice) {
    if (!std::isfinite(choice))
        return;
    const double last = choiceCount - 1;
    select(int(std::lround(choice < 0 ? 0 : choice > last ? last : choice)));
}

void ChoiceRow::press(const Vec2& p) {
    if (contains(p))
        select(choiceIndexAt(p.x));
}
