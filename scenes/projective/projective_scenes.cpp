// The cross-cap and circle-boundary scenes: their controls and frames.
#include "scenes/projective/projective_scenes.h"

#include <GL/gl.h>
#include <cmath>

#include "draw/gl_utils.h"
#include "scenes/projective/circle_sweep.h"
#include "scenes/projective/cross_cap.h"
#include "scenes/projective/style_rows.h"
#include "widgets/control_words.h"
#include "widgets/dial.h"
#include "widgets/slider.h"

// The four controls are added at fixed offsets from the panel's bottom-left corner; drawWith reads
// the pointers kept here every frame.
CrossCapScene::CrossCapScene(std::string key)
    : Scene(std::move(key)), blend(0.5), trackball(0, 110) {
    blendSlider = panel()->add(new Slider, "blend", AnchorBottomLeft, {200, 20});
    surfaceRow = panel()->add(new SurfaceStyleRow, "surface", AnchorBottomLeft, {300, 20});
    edgeRow = panel()->add(new EdgeStyleRow, "edge", AnchorBottomLeft, {380, 20});
    sectionDial = panel()->add(new Dial, "section", AnchorBottomLeft, {480, 30});
    // Both rows are given index 1, which in their pictures is the solid surface and the plain
    // edge.
    surfaceRow->startAt(1);
    edgeRow->startAt(1);
    blendSlider->describe("da nastro a cappuccio", percentOfRange(*blendSlider));
    // One turn carries the section once along the band.
    sectionDial->describe("posizione della sezione", [](double angle) {
        // The angle is read in turns and only its fractional part is kept, the same way drawWith
        // places the section: 7 gives 1.114, so about 11 percent, and -1 gives -0.159, which floor
        // turns into 0.841.
        const double share = angle * 0.15915494309189535;
        return percentText(share - std::floor(share));
    });
}

std::string CrossCapScene::title() const {
    return "Cappuccio incrociato";
}

std::string CrossCapScene::description() const {
    return "Un nastro di Moebius che si deforma nel cappuccio incrociato, una superficie con un "
           "solo bordo rotondo: chiudendo quel bordo con un disco si ottiene il piano proiettivo. "
           "Il cursore passa dal nastro di Moebius, tutto a sinistra, al cappuccio incrociato, "
           "tutto a destra. La prima fila di figure mostra la superficie nascosta, piena o a "
           "strisce; la seconda mostra il bordo nascosto, semplice, con colori che cambiano lungo "
           "il percorso, oppure con quei colori e una sezione trasversale del nastro, che la "
           "manopola, presente solo con quest'ultima figura, fa scorrere lungo il nastro.";
}

Interactor* CrossCapScene::defaultInteractor() {
    return modelTrackball();
}

Trackball* CrossCapScene::modelTrackball() {
    return &trackball;
}

// drawWith reads blend from the slider again at the start of every frame, so the 0.5 set here
// holds only until the next frame.
void CrossCapScene::reset() {
    Scene::reset();
    blend = 0.5;
}

void CrossCapScene::drawWith(const FrameContext& context) {
    blend = blendSlider->value;
    // Edge styles are 0 hidden, 1 plain, 2 rainbow and 3 rainbow with the section; surface styles
    // are 0 hidden, 1 solid and 2 striped.
    const int edgeStyle = edgeRow->selectedChoice;
    const int surfaceStyle = surfaceRow->selectedChoice;
    // The panel is drawn after the scene in the same frame, so this takes effect at once.
    sectionDial->hidden = edgeStyle != 3;

    // The push is paired with the pop at the end, so the translation and the scene rotation do not
    // reach what is drawn after the scene.
    glPushMatrix();
    glTranslated(0, 0, -8);
    applyDefaultRotation(context);
    // edgeStyle >= 2 makes both style 2 and style 3 rainbow, which matches the colours the section
    // takes from the edge.
    if (edgeStyle > 0)
        drawCrossCapEdge(blend, edgeStyle >= 2);
    if (surfaceStyle > 0)
        drawCrossCapSurface(blend, surfaceStyle == 2);
    if (edgeStyle == 3) {
        // One turn of the dial carries the section once along the band.
        const double u = sectionDial->angle * 0.15915494309189535;
        // floor keeps the position in [0, 1), as drawCrossCapSection requires, for any number of
        // turns and for negative angles.
        drawCrossCapSection(blend, u - std::floor(u));
    }
    glPopMatrix();
}

CircleBoundaryScene::CircleBoundaryScene() : Scene("ProjectivePlane2"), trackball(160, 30) {
    sweepSlider = panel()->add(new Slider, "sweep", AnchorBottomLeft, {200, 30});
    surfaceRow = panel()->add(new SurfaceStyleRow, "surface", AnchorBottomLeft, {300, 30});
    surfaceRow->startAt(1);
    sweepSlider->describe("avanzamento della curva", percentOfRange(*sweepSlider));
}

std::string CircleBoundaryScene::title() const {
    return "Dal bordo del Moebius al cerchio";
}

std::string CircleBoundaryScene::description() const {
    return "Una curva chiusa parte come un cerchio percorso due volte, il bordo di un nastro di "
           "Moebius schiacciato sulla sua linea centrale, e si trasforma in un cerchio semplice; "
           "la superficie che spazza muovendosi è un nastro di Moebius con il bordo rotondo. Il "
           "cursore fa avanzare la curva e con lei la superficie. La fila di figure mostra la "
           "superficie nascosta, piena o a strisce.";
}

Interactor* CircleBoundaryScene::defaultInteractor() {
    return modelTrackball();
}

Trackball* CircleBoundaryScene::modelTrackball() {
    return &trackball;
}

// The material calls here are not wrapped in an attribute push, so they stay in effect after this
// frame's pop.
void CircleBoundaryScene::drawWith(const FrameContext& context) {
    glPushMatrix();
    glTranslated(0, 0, -8);
    applyDefaultRotation(context);

    const GLfloat specular[] = {0.5f, 0.5f, 0.5f, 1.0f};
    const GLfloat pale[] = {0.8f, 0.8f, 0.9f, 1.0f};
    const GLfloat purple[] = {0.78431374f, 0.078431375f, 0.98039216f, 1.0f}; // (200, 20, 250)
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 100.0f);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, pale);

    // Even at the slider's left end a little of the band is shown.
    const double x = sweepSlider->value * 0.9 + 0.1;
    // x runs from 0.1 at the slider's left end to 1 at its right; a slider value of 0.5 gives
    // 0.55.
    drawSweepRim(x);
    // The material is switched only after drawSweepRim, so the rim keeps the pale material and
    // only the surface turns purple.
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, purple);
    const int surfaceStyle = surfaceRow->selectedChoice;
    if (surfaceStyle > 0)
        drawSweepSurface(0, x, surfaceStyle != 1);
    glPopMatrix();
}
