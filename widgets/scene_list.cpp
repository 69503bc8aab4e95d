// The scene list: folding icon, translucent title list, highlight and selection.
#include "widgets/scene_list.h"

#include <GL/freeglut_std.h>
#include <algorithm>
#include <string>
#include <vector>

#include "core/elapsed_time.h"
#include "widgets/stroke_text.h"
#include "widgets/ui_palette.h"

namespace {
// Shared by the measuring and the drawing of titles, so the list's width fits its widest drawn
// title.
const double titleScale = 0.15;

void translucentRect(const UiColour& colour, double a, double x0, double y0, double x1, double y1) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    setColour(colour, a);
    glRectd(x0, y0, x1, y1);
    glDisable(GL_BLEND);
}

void outline(double x0, double y0, double x1, double y1) {
    glBegin(GL_LINE_STRIP);
    glVertex2d(x0, y0);
    glVertex2d(x0, y1);
    glVertex2d(x1, y1);
    glVertex2d(x1, y0);
    glVertex2d(x0, y0);
    glEnd();
}
} // namespace

bool SceneList::contains(const Vec2& p) const {
    const Vec2 d = p - position;
    // A circle of radius 10 (100 is its square), inside the 20-pixel square that area() reports.
    return d.x * d.x + d.y * d.y < 100.0;
}

Interactor* SceneList::interactorAt(const Vec2& p) {
    pointer = p;
    if (openness == 0.0 && contains(p))
        return this;
    // Open, the list claims the whole band left of its right edge at any height, above and below
    // its rows too.
    if (openness > 0.0 && p.x < position.x + menuWidth)
        return this;
    return nullptr;
}

void SceneList::advance() {
    const TimeMs now = elapsedTimeMs();
    // Milliseconds since the previous frame; resume sets lastFrameTime so a pause does not count.
    const double dt = double(now - lastFrameTime);
    lastFrameTime = now;
    // Left alone for foldAfterMs, a pinned list drops the keyboard's choice and starts folding.
    if (pinned && now - pinnedSinceMs >= foldAfterMs) {
        pinned = false;
        keyboardIndex = -1;
        openingDirection = -1.0;
    }
    // At 0.01 per millisecond a 16 ms frame moves openness by 0.16, so a full unfold takes 100 ms;
    // the clamp stops it at 0 or 1.
    if ((openingDirection > 0 && openness < 1) || (openingDirection < 0 && openness > 0))
        openness = std::clamp(openness + dt * openingDirection * 0.01, 0.0, 1.0);
    if (openness == 0.0) {
        hoveredIndex = -1;
        return;
    }
    // The same right edge the drawn backing has.
    menuWidth = titlesWidth() + 5;
    // The title under the pointer, on the rows as they now stand, for the press to take and
    // the drawing to light; where two rows' rounded edges meet, the lower one.
    hoveredIndex = -1;
    const double py = pointer.y - position.y;
    const int n = navigator->playlistLength();
    for (int i = 0; i < n; ++i) {
        // Entry i's row starts k = n + 1 - i row heights up, so the first entry is topmost: with
        // three entries fully open, entry 0 spans 104 to 130 and entry 2 spans 52 to 78.
        const int y0 = int((n + 1 - i) * openness * SceneList::entryHeight);
        const int y1 = int(openness * SceneList::entryHeight + y0);
        if (y0 < py && py < y1)
            hoveredIndex = i;
    }
    if (keyboardIndex >= 0)
        hoveredIndex = keyboardIndex;
}

double SceneList::titlesWidth() const {
    double widest = 0.0;
    for (int i = 0; i < navigator->playlistLength(); ++i)
        widest = std::max(widest,
                          strokeTextWidth(GLUT_STROKE_ROMAN, navigator->titleAt(i)) * titleScale);
    return widest + 20;
}

void SceneList::drawWith(const FrameContext& context) {
    const UiPalette& palette = uiPalette(context.highContrast);
    const int n = navigator->playlistLength();
    glPushMatrix();
    glTranslated(position.x, position.y, 0);
    // Folded, only a white 14-pixel square is drawn around the position.
    if (openness == 0.0) {
        glColor3d(1, 1, 1);
        outline(-7, -7, 7, 7);
        glPopMatrix();
        return;
    }

    const double w = titlesWidth();
    const int iw = int(w);
    // The backing runs 5 pixels beyond the rows: 52 is two row heights, the bottom of the last
    // entry, and n + 2 row heights the top of the first.
    translucentRect(palette.listBacking, palette.listBackingAlpha, -5, 52 * openness - 5, w + 5,
                    (n + 2) * SceneList::entryHeight * openness + 5);

    const int current = navigator->indexOnShow();
    for (int i = 0; i < n; ++i) {
        const int k = n + 1 - i;
        const int y0 = int(k * openness * SceneList::entryHeight);
        const int y1 = int(openness * SceneList::entryHeight + y0);
        if (i == hoveredIndex)
            translucentRect(palette.listHovered, palette.listHoveredAlpha, 0, y0, iw, y1);
        if (i == current) {
            setColour(palette.listCurrent);
            outline(0, y0, iw, y1);
        }
        glColor3d(1, 1, 1);
        glPushMatrix();
        // Titles start 10 pixels in and 7 above their row's bottom.
        glTranslated(10, y0 + 7, 0);
        glScaled(titleScale, titleScale, titleScale);
        drawStrokeText(GLUT_STROKE_ROMAN, navigator->titleAt(i));
        glPopMatrix();
    }
    glPopMatrix();
}

int SceneList::indexAt(double y) const {
    // The same rows draw() lays out.
    const double py = y - position.y;
    const int n = navigator->playlistLength();
    // A folded list has no rows, so the answer is -1.
    for (int i = 0; i < n && openness > 0.0; ++i) {
        const int y0 = int((n + 1 - i) * openness * SceneList::entryHeight);
        const int y1 = int(openness * SceneList::entryHeight + y0);
        if (y0 < py && py < y1)
            return i;
    }
    return -1;
}

void SceneList::leave() {
    // A pinned list stays open when the pointer leaves; the fold timer closes it.
    if (!pinned)
        openingDirection = -1.0;
}

void SceneList::hover(const Vec2&) {
    // Any pointer movement over a pinned list restarts its fold timer.
    if (pinned)
        pinnedSinceMs = elapsedTimeMs();
}

void SceneList::pressedElsewhere() {
    if (!pinned)
        return;
    keyboardIndex = -1;
    pinned = false;
    openingDirection = -1.0;
}

void SceneList::openForKeyboard() {
    pinned = true;
    pinnedSinceMs = elapsedTimeMs();
    openingDirection = 1.0;
    // An index on show below 0 lights the first title.
    keyboardIndex = std::max(0, navigator->indexOnShow());
}

void SceneList::moveKeyboardChoice(int rows) {
    if (keyboardIndex < 0)
        return;
    // Each key step restarts the fold timer; the clamp stops at the first and last titles.
    pinnedSinceMs = elapsedTimeMs();
    keyboardIndex = std::clamp(keyboardIndex + rows, 0, navigator->playlistLength() - 1);
}

void SceneList::takeKeyboardChoice() {
    // Read before closeForKeyboard clears it.
    const int index = keyboardIndex;
    closeForKeyboard();
    if (0 <= index && index < navigator->playlistLength())
        navigator->show(index);
}

void SceneList::closeForKeyboard() {
    keyboardIndex = -1;
    pinned = false;
    openingDirection = -1.0;
}

void SceneList::reset() {
    keyboardIndex = -1;
    pinned = false;
    pinnedSinceMs = 0;
    openness = 0.0;
    openingDirection = -1.0;
    lastFrameTime = -1;
    pointer = {};
    hoveredIndex = -1;
    menuWidth = 0.0;
}

void SceneList::press(const Vec2& p) {
    keyboardIndex = -1; // the pointer takes over from the keys
    if (opensOnPress) {
        // The title is found from the press itself: no frame may have been drawn since the
        // pointer came.
        pointer = p;
        // A press on the square gives no title and pins the list open; a press elsewhere shows the
        // title at its height, if any, and folds the list.
        const int index = contains(p) ? -1 : indexAt(p.y);
        pinned = contains(p);
        pinnedSinceMs = elapsedTimeMs();
        openingDirection = pinned ? 1.0 : -1.0;
        if (index >= 0)
            navigator->show(index);
        return;
    }
    // Without opensOnPress the title comes from the last advance, and the list folds after any
    // press.
    if (0 <= hoveredIndex && hoveredIndex < navigator->playlistLength())
        navigator->show(hoveredIndex);
    openingDirection = -1.0;
}
