// The sliding strips exhibit.
#include "scenes/moebius/sliding_scene.h"

#include <GL/gl.h>
#include <cmath>

#include "widgets/control_words.h"
#include "widgets/dial.h"

double slideProgress(double angle) {
    // This is angle / (4 pi), the period in slideProgress's declaration. For example, 2 pi gives
    // 0.5, 6 pi gives 1.5 and so 0.5, and -2 pi gives -0.5, since trunc goes towards zero.
    const double y = angle * 0.07957747154594767;
    return y - std::trunc(y);
}

SlidingScene::SlidingScene() : StripScene("Moebius4") {
    strip.progress = 0;
    strip.mode = Sliding;
    twistDial = panel()->add(new Dial, "twist", AnchorBottomLeft, {250, 20});
    twistDial->startAt(3.141592653589793);
    slideDial = panel()->add(new Dial, "slide", AnchorBottomLeft, {200, 20});
    // Both dials start at pi: one half turn of twist, and a slide of 0.25.
    slideDial->startAt(3.141592653589793);
    twistDial->describe("torsione", halfTurnsText);
    // How far the strips have slid over each other, within the cycle that brings them back.
    slideDial->describe("scorrimento",
                        [](double angle) { return percentText(slideProgress(angle)); });
}

std::string SlidingScene::description() const {
    return "Due strisce affiancate fanno il giro di un anello e, grazie al mezzo giro di torsione, "
           "si continuano l'una nell'altra: insieme formano un solo nastro, lungo il doppio, che "
           "fa due giri. La manopola dello scorrimento fa passare le due strisce una sopra "
           "l'altra, da un lato all'altro, e il nastro scorre su se stesso. La manopola della "
           "torsione cambia il numero di mezzi giri e si ferma sui mezzi giri interi: con un "
           "numero pari le due strisce restano due anelli distinti.";
}

Widget* SlidingScene::mainControl() {
    // The slide dial, not the twist dial, is the control this exhibit names as its main one.
    return slideDial;
}

void SlidingScene::drawWith(const FrameContext& context) {
    glPushMatrix();
    glTranslated(0, 0, -10);
    applyDefaultRotation(context);
    strip.snapTwist(twistDial->angle);
    strip.progress = slideProgress(slideDial->angle);
    // Inner faces are culled only on the live screen path; the reference path and model capture
    // keep every face.
    strip.cullInnerFaces = !context.referencePath && !context.modelCoordinates;
    strip.drawStrip();
    glPopMatrix();
}
