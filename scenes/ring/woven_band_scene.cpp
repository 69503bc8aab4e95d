// The woven band scene: its controls and its frame.
#include "scenes/ring/woven_band_scene.h"

#include <GL/gl.h>

#include "draw/gl_utils.h"
#include "scenes/ring/woven_band.h"
#include "widgets/control_words.h"
#include "widgets/dial.h"
#include "widgets/slider.h"

namespace {
void colour(double r, double g, double b, double alpha) {
    setMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, r, g, b, alpha);
}
} // namespace

WovenBandScene::WovenBandScene() : Scene("ring") {
    bandSlider = panel()->add(new Slider, "band-cut", AnchorBottomLeft, {150, 60});
    rimSlider = panel()->add(new Slider, "rim-cut", AnchorBottomLeft, {150, 20});
    turnDial = panel()->add(new Dial, "turn", AnchorBottomLeft, {250, 20});
    bandSlider->describe("accorciamento del nastro", percentOfRange(*bandSlider));
    rimSlider->describe("accorciamento del bordo", percentOfRange(*rimSlider));
    turnDial->describe("rotazione delle sezioni", degreesText);
}

std::string WovenBandScene::title() const {
    return "Moebius intrecciato";
}

std::string WovenBandScene::description() const {
    return "Un nastro con tre mezzi giri di torsione fa due volte il giro di un cerchio e, dove "
           "incontra se stesso, passa attraverso una fila di buchi aperti lungo il suo centro; ha "
           "una sola faccia e un solo bordo, segnato da un tubo. Il cursore in alto accorcia il "
           "nastro a partire da un'estremità, per seguirne il percorso, e il cursore in basso "
           "accorcia allo stesso modo il tubo del bordo. La manopola fa ruotare ogni sezione del "
           "nastro attorno alla sua linea centrale.";
}

Interactor* WovenBandScene::defaultInteractor() {
    return modelTrackball();
}

Trackball* WovenBandScene::modelTrackball() {
    return &trackball;
}

void WovenBandScene::drawWith(const FrameContext& context) {
    setMaterial(GL_FRONT_AND_BACK, GL_SPECULAR, 1, 1, 1, 1);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 50.0f);
    glPushMatrix();
    glTranslated(0, 0, -10);
    applyDefaultRotation(context);

    const double cut = bandSlider->value;
    const double a = turnDial->angle;
    // While the edge tube runs all the way round, band, walls, end caps and tube close into
    // solids whose inner sides never show: leaving those faces out halves the rasteriser's
    // triangles. Only where the band crosses itself can a pixel change, one that an inner
    // side won by a depth tie. A recorded model keeps every face.
    const bool cull = !context.referencePath && !context.modelCoordinates &&
                      rimSegmentCount(rimSlider->value) == rimSegmentCount(0);
    glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT);
    if (cull)
        glEnable(GL_CULL_FACE);
    auto part = [&](int index) {
        if (cull)
            glCullFace(bandPartFacesOut(index) ? GL_BACK : GL_FRONT);
        drawBandPart(index, a, cut, context.modelCoordinates);
    };
    colour(0.1, 0.1, 0.2, 1); // hole walls
    part(6);
    part(4);
    // The alpha is never blended; the faces are opaque.
    colour(0.5, 0.55, 0.8, 0.8);
    part(3);
    part(1);
    part(2);
    part(0);
    colour(0.8, 0.8, 0.9, 1); // edge tube
    if (cull)
        glCullFace(GL_BACK);
    drawRimTube(a, rimSlider->value);
    glPopAttrib();
    colour(1.0, 0.5, 0.5, 1); // band ends, without highlights
    setMaterial(GL_FRONT_AND_BACK, GL_SPECULAR, 0, 0, 0, 0);
    if (cut > 0)
        drawBandEnds(a, cut);
    glPopMatrix();
}
