// The map exhibit: painting regions by picking, rotating everywhere else.
#include "scenes/moebius/map_scene.h"

#include <GL/gl.h>

MapScene::MapScene() : StripScene("Moebius6") {
    strip.progress = 0;
    strip.mode = Map;
}

std::string MapScene::description() const {
    return "Un nastro di Moebius diviso in sei regioni, ciascuna delle quali confina con tutte le "
           "altre cinque: per colorarle in modo che due regioni vicine non abbiano mai lo stesso "
           "colore servono sei colori. Un clic su una regione la colora, ognuna con un colore "
           "diverso, e un secondo clic la riporta al nero di partenza. Trascinando da un punto "
           "fuori dalle regioni, o da una delle linee che le separano, si gira il nastro.";
}

void MapScene::drawWith(const FrameContext& context) {
    glPushMatrix();
    glTranslated(0, 0, -10);
    applyDefaultRotation(context);
    strip.recordingModel = context.modelCoordinates;
    strip.drawStrip();
    strip.recordingModel = false;
    glPopMatrix();
}

void MapScene::reset() {
    StripScene::reset();
    rotating = true;
}

int MapScene::regionAt(const Vec2& p, const FrameContext& context) {
    // Outside the reference path, the codes are drawn under the same -10 translation and default
    // rotation as drawWith, so each code lies under the region shown on screen.
    if (context.referencePath)
        return pick(p);
    return pickByColour(p, [this, &context] {
        glTranslated(0, 0, -10);
        applyDefaultRotation(context);
        strip.drawMapCodes();
    });
}

Interactor* MapScene::interactorAt(const Vec2& p) {
    // Panel widgets are tried first, so a press on a control never paints a region.
    if (Interactor* hit = panel()->interactorAt(p))
        return hit;
    return this;
}

void MapScene::press(const Vec2& p) {
    const int region = regionAt(p, frameContext());
    // A region from 1 to 6 toggles between black (0) and its own number: pressing region 3 gives
    // 3, and pressing again gives 0. Larger values stop the rotation but change nothing.
    if (region > 0) {
        // Cleared so that the drag and release of a painting press are not passed on to the
        // trackball.
        rotating = false;
        if (region <= 6) {
            std::int32_t& colour = strip.regionColour[region - 1];
            colour = colour > 0 ? 0 : region;
        }
        return;
    }
    // A boundary line, an edge or nothing at all: the press turns the strip.
    rotating = true;
    defaultInteractor()->press(p);
}

void MapScene::drag(const Vec2& p) {
    if (rotating)
        defaultInteractor()->drag(p);
}

void MapScene::release(const Vec2& p) {
    if (rotating)
        defaultInteractor()->release(p);
}
