// The cut-in-three exhibit and its row of middle-piece pictures.
#include "scenes/moebius/cut_in_three_scene.h"

#include <GL/gl.h>

#include "widgets/control_words.h"
#include "widgets/dial.h"
#include "widgets/slider.h"

// Each picture shows three stripes. Index 2 leaves the middle gap empty, index 1 draws the middle
// in yellow, and any other index draws it in the strip colour.
void MiddleBandRow::drawChoice(int index) {
    glColor3d(0.2, 0.9, 0.7);
    glRectd(-8, 3, 8, 7);
    glRectd(-8, -7, 8, -3);
    if (index == 2)
        return;
    if (index == 1)
        glColor3d(0.9, 0.9, 0.2);
    glRectd(-8, -2, 8, 2);
}

CutInThreeScene::CutInThreeScene() : StripScene("Moebius5") {
    strip.progress = 0;
    strip.mode = CutInThree;
    progressSlider = panel()->add(new Slider, "cut", AnchorBottomLeft, {150, 20});
    twistDial = panel()->add(new Dial, "twist", AnchorBottomLeft, {250, 20});
    // Starting at pi gives snapTwist c = 1 and d = 0, so the strip opens with exactly one half
    // turn.
    twistDial->startAt(3.141592653589793);
    bandRow = panel()->add(new MiddleBandRow, "middle-band", AnchorBottomLeft, {330, 20});
    progressSlider->describe("apertura del taglio", percentOfRange(*progressSlider));
    twistDial->describe("torsione", halfTurnsText);
    // The pictures: three equal stripes, the middle one yellow, the middle one gone.
    bandRow->describeChoices("pezzo centrale", {"com'è", "in evidenza", "tolto"});
}

std::string CutInThreeScene::description() const {
    return "Un nastro di Moebius tagliato per il lungo in tre strisce uguali. Il cursore allontana "
           "i due pezzi esterni, che formano un solo nastro lungo il doppio, da quello centrale, "
           "che resta un nastro di Moebius più stretto, intrecciato con l'altro. La manopola della "
           "torsione cambia il numero di mezzi giri e si ferma sui mezzi giri interi; la fila di "
           "tre figure lascia il pezzo centrale com'è, lo mette in evidenza con un altro colore "
           "oppure lo toglie.";
}

void CutInThreeScene::drawWith(const FrameContext& context) {
    glPushMatrix();
    glTranslated(0, 0, -10);
    applyDefaultRotation(context);
    // Angles within 0.1 of a whole multiple of pi snap to it. For example, 3.3 gives c about 1.05,
    // which snaps to pi, while 2.0 gives d about 0.64 and is kept as it is.
    strip.snapTwist(twistDial->angle);
    strip.progress = progressSlider->value;
    strip.middleBand = bandRow->selectedChoice;
    // recordingModel is set only for this draw and cleared right after, so other drawing of the
    // strip never sees it.
    strip.recordingModel = context.modelCoordinates;
    strip.drawStrip();
    strip.recordingModel = false;
    glPopMatrix();
}
