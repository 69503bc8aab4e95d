// The Klein bottle scenes: their controls, and how each turns a control value into a shape.
#include "scenes/klein/klein_scenes.h"

#include <GL/gl.h>

#include "draw/trackball.h"
#include "widgets/control_words.h"
#include "widgets/dial.h"
#include "widgets/slider.h"

void DrawModeChooser::drawChoice(int index) {
    glColor3d(0.1, 0.7, 0.3);
    // The striped picture gets four 2-wide bars at x from -7, -3, 1 and 5. They span the same -7
    // to 7 as the solid square, with gaps between them; the green set above is kept.
    if (index == KleinDrawModeStriped) {
        for (double x : {-7.0, -3.0, 1.0, 5.0})
            glRectd(x, -7, x + 2, 7);
    } else if (index == KleinDrawModeGlass) {
        // Blending as it was afterwards, pushed rather than read back each frame.
        glPushAttrib(GL_COLOR_BUFFER_BIT);
        // An alpha of 0.5 with SRC_ALPHA and ONE_MINUS_SRC_ALPHA mixes half this green with half
        // of what is already behind the picture.
        glColor4d(0.1, 0.7, 0.3, 0.5);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glRectd(-7, -7, 7, 7);
        // Popping the colour-buffer bit puts the blend enable and blend function back, so later
        // widgets are not drawn blended.
        glPopAttrib();
    } else {
        glRectd(-7, -7, 7, 7);
    }
}

Interactor* KleinScene::defaultInteractor() {
    // A drag on the scene turns the model through this trackball.
    return modelTrackball();
}

Trackball* KleinScene::modelTrackball() {
    return &kleinTrackball;
}

// The model's frame fields are set before `step` runs, so whatever the step draws sees this
// frame's reference path and placement.
template <class Step> void KleinScene::drawTurned(const FrameContext& context, Step step) {
    model.referencePath = context.referencePath;
    // The placement the model-view matrix gets below.
    model.highlightsKnown = !context.modelCoordinates;
    // A fresh placement each frame keeps the translation and rotation from piling up over frames.
    // It mirrors the glTranslated that follows, with the trackball rotation.
    model.scenePlacement = EyePlacement();
    model.scenePlacement.translate(0, 0, -10);
    model.scenePlacement.multiply(kleinTrackball.rotation);
    // The push and pop keep the -10 translation and the rotation from reaching anything drawn
    // after the scene.
    glPushMatrix();
    glTranslated(0, 0, -10);
    applyDefaultRotation(context);
    step();
    glPopMatrix();
}

KleinBottle1Scene::KleinBottle1Scene()
    : KleinScene("KleinBottle1", KleinKindSheetToTube),
      control(panel()->add(new Slider, "roll", AnchorBottomLeft, {200, 20})) {
    // The shared trackball, so this sets the starting view of every Klein scene.
    kleinTrackball.rotateAbout({0, 0, 1}, 90);
    // Recorded after the 90 degree turn about z, so the turned view, not the identity, is kept as
    // the start.
    kleinTrackball.keepAsStart();
    control->describe("trasformazione", percentOfRange(*control));
}

std::string KleinBottle1Scene::title() const {
    return "Dal rettangolo alla bottiglia di Klein";
}

std::string KleinBottle1Scene::description() const {
    return "Un rettangolo si arrotola in un tubo, poi il tubo si piega ed entra attraverso la "
           "propria parete fino a chiudersi nella bottiglia di Klein. Il cursore guida la "
           "trasformazione: nella prima metà della corsa il rettangolo si arrotola, nella seconda "
           "il tubo si piega e le sue estremità si uniscono. Quattro tubicini lungo i lati del "
           "rettangolo, colorati con sfumature, mostrano quali lati si incollano tra loro e in che "
           "verso: una coppia nello stesso verso, l'altra in versi opposti.";
}

void KleinBottle1Scene::drawWith(const FrameContext& context) {
    drawTurned(context, [this] {
        // First half of the slider rolls the sheet up, second half bends and closes the tube.
        const double v = control->value;
        // Each half of the slider spans a full morph of 0 to 1. For example, v = 0.3 gives
        // SheetToTube with morph 0.6, v = 0.5 gives TubeToBottle with morph 0, and v = 0.75 gives
        // TubeToBottle with morph 0.5.
        if (v < 0.5) {
            model.kind = KleinKindSheetToTube;
            model.morph = 2 * v;
        } else {
            model.kind = KleinKindTubeToBottle;
            model.morph = 2 * v - 1;
        }
        // The profile and grid are rebuilt every frame because kind and morph may have changed
        // with the slider.
        model.buildProfile();
        model.buildGrid();
        model.draw();
    });
}

KleinBottle3Scene::KleinBottle3Scene()
    : KleinScene("KleinBottle3", KleinKindBottle),
      control(panel()->add(new DrawModeChooser, "style", AnchorBottomLeft, {200, 20})) {
    // In the order of the draw modes: opaque, striped, glass.
    control->describeChoices("superficie", {"piena", "a strisce", "trasparente come il vetro"});
}

std::string KleinBottle3Scene::title() const {
    return "La bottiglia di Klein";
}

std::string KleinBottle3Scene::description() const {
    return "La bottiglia di Klein: un tubo che passa attraverso la propria parete e si unisce a se "
           "stesso dall'interno, una superficie con una sola faccia e nessun bordo. La fila di tre "
           "figure sceglie come disegnare la superficie: piena, a strisce per vedere all'interno, "
           "oppure trasparente come il vetro.";
}

void KleinBottle3Scene::drawWith(const FrameContext& context) {
    drawTurned(context, [this] {
        // The chooser index goes straight into drawMode, so the pictures' order must match the
        // draw mode values that drawChoice tests. Only the mode changes here, so nothing is
        // rebuilt.
        model.drawMode = control->selectedChoice;
        model.draw();
    });
}

KleinBottle4Scene::KleinBottle4Scene()
    : KleinScene("KleinBottle4", KleinKindLabelledBottle),
      control(panel()->add(new Dial, "label", AnchorBottomLeft, {100, 20})) {
    // Turns of the dial: after one the label comes back mirrored, after two as it was.
    control->describe("scorrimento dell'etichetta", turnsText);
}

std::string KleinBottle4Scene::title() const {
    return "Etichetta sulla bottiglia";
}

std::string KleinBottle4Scene::description() const {
    return "Una bottiglia di Klein di vetro con un'etichetta di carta, che porta il nome del "
           "programma e un disegno della bottiglia. La manopola fa scorrere l'etichetta lungo la "
           "bottiglia: dopo un giro completo della manopola l'etichetta torna al punto di partenza "
           "ma rovesciata come in uno specchio, e solo dopo due giri torna com'era, perché la "
           "superficie ha una sola faccia.";
}

std::vector<std::string> KleinBottle4Scene::passNames() const {
    // In the order of the model's pass bits.
    return {"label", "glass film", "highlights"};
}

void KleinBottle4Scene::drawWith(const FrameContext& context) {
    drawTurned(context, [this, &context] {
        // One full turn of the dial takes the label once along the whole bottle.
        model.morph = control->angle * 0.07957747154594767 + 0.07;
        // The frame's pass bits pick which of the passes named by passNames are drawn this time.
        model.drawnPasses = context.passes;
        model.buildProfile();
        model.buildGrid();
        model.draw();
    });
}

KleinBottle5Scene::KleinBottle5Scene()
    : KleinScene("KleinBottle5", KleinKindCutBottle),
      control(panel()->add(new Slider, "cut", AnchorBottomLeft, {150, 20})) {
    control->describe("apertura delle due metà", percentOfRange(*control));
}

std::string KleinBottle5Scene::title() const {
    return "Bottiglia di Klein tagliata in due";
}

std::string KleinBottle5Scene::description() const {
    return "Una bottiglia di Klein tagliata in due metà lungo il suo piano di simmetria. Il "
           "cursore prima allontana le due metà, facendone ruotare una, poi le apre e le "
           "appiattisce: ciascuna metà diventa un nastro di Moebius.";
}

void KleinBottle5Scene::drawWith(const FrameContext& context) {
    drawTurned(context, [this] {
        // The kind is set again each frame to the cut bottle given to the constructor, and the
        // slider value becomes the morph directly.
        model.kind = KleinKindCutBottle;
        model.morph = control->value;
        model.buildProfile();
        model.buildGrid();
        model.draw();
    });
}
