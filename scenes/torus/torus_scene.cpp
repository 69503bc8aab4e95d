// The example exhibit: its controls and its picture.
#include "scenes/torus/torus_scene.h"

#include <GL/gl.h>
#include <cmath>

#include "draw/gl_utils.h"
#include "widgets/control_words.h"
#include "widgets/dial.h"
#include "widgets/slider.h"

TorusScene::TorusScene() : Scene("Toro") {
    // Names say what the controls do; the command line and the tour find them by these.
    thickness = panel()->add(new Slider, "thickness", AnchorBottomLeft, {150, 20});
    // Both the start value and the current value are set, so the tube starts at 0.3 + 0.9 × 0.5 =
    // 0.75.
    thickness->startValue = thickness->value = 0.5;
    turn = panel()->add(new Dial, "turn", AnchorBottomLeft, {250, 20});
    thickness->describe("spessore del tubo", percentOfRange(*thickness));
    turn->describe("rotazione", degreesText);
}

std::string TorusScene::description() const {
    return "Un toro, la superficie di una ciambella: un tubo chiuso ad anello. Il cursore cambia "
           "lo spessore del tubo rispetto all'anello, sottile a sinistra e grosso a destra, e la "
           "manopola fa ruotare il toro attorno al suo asse.";
}

Widget* TorusScene::mainControl() {
    return turn;
}

void TorusScene::drawWith(const FrameContext& context) {
    glPushMatrix();
    glTranslated(0, 0, -10);
    applyDefaultRotation(context);
    // glRotated takes degrees, so the dial's angle is scaled from radians; because it comes after
    // the default rotation, it turns the torus about its own z axis.
    glRotated(turn->angle * 57.29577951308232, 0, 0, 1);
    setMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, 0.9, 0.6, 0.2, 1);
    // The reference path draws finer, as the other exhibits do.
    const int around = context.referencePath ? 96 : 48;
    const int across = context.referencePath ? 48 : 24;
    const double ring = 2.0;
    // For a slider value in 0..1 the tube radius runs from 0.3 to 1.2, which stays under the ring
    // radius of 2, so the tube never meets itself.
    const double tube = 0.3 + 0.9 * thickness->value;
    const double step = 6.283185307179586;
    for (int i = 0; i < around; ++i) {
        glBegin(GL_QUAD_STRIP);
        // Both loops reach their last value: j = across repeats v = 0 and k = around repeats u =
        // 0, which closes the surface without a seam.
        for (int j = 0; j <= across; ++j)
            for (int k : {i, i + 1}) {
                const double u = step * k / around, v = step * j / across;
                // (nx, ny, nz) has unit length, so it serves both as the normal and as the
                // direction from the tube's centre circle to the vertex.
                const double nx = std::cos(v) * std::cos(u), ny = std::cos(v) * std::sin(u);
                const double nz = std::sin(v);
                glNormal3d(nx, ny, nz);
                glVertex3d((ring + tube * std::cos(v)) * std::cos(u),
                           (ring + tube * std::cos(v)) * std::sin(u), tube * nz);
            }
        glEnd();
    }
    glPopMatrix();
}
