// The wheels exhibit: its buttons, the style row and the drawing with the cached strip.
#include "scenes/moebius/wheels_scene.h"

#include <GL/gl.h>
#include <initializer_list>

#include "core/elapsed_time.h"

namespace {
// The brown of the signs on all three wheel buttons.
void setIconColour() {
    glColor3d(0.5, 0.3, 0.1);
}
} // namespace

// The index matches listVariant. 0 is a solid 14-unit square. 1 is four bars 2 wide at a pitch of
// 4 (left edges -7, -3, 1, 5), like the sliced strip. 2 is the same square at alpha 0.5, blended.
void StripStyleRow::drawChoice(int index) {
    glColor3d(0.2, 0.9, 0.7);
    if (index == 0) {
        glRectd(-7, -7, 7, 7);
    } else if (index == 1) {
        for (double left : {-7.0, -3.0, 1.0, 5.0})
            glRectd(left, -7, left + 2, 7);
    } else {
        glColor4d(0.2, 0.9, 0.7, 0.5);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glRectd(-7, -7, 7, 7);
        glDisable(GL_BLEND);
    }
}

// Drawn after the button face so the sign lies on top, centred on position: two crossing 8-by-2
// bars make a plus.
void AddWheelButton::drawWith(const FrameContext& context) {
    Button::drawWith(context);
    glPushMatrix();
    glTranslated(position.x, position.y, 0);
    setIconColour();
    glRectd(-4, -1, 4, 1);
    glRectd(-1, -4, 1, 4);
    glPopMatrix();
}

// A single 8-by-2 bar, a minus.
void RemoveWheelButton::drawWith(const FrameContext& context) {
    Button::drawWith(context);
    glPushMatrix();
    glTranslated(position.x, position.y, 0);
    setIconColour();
    glRectd(-4, -1, 4, 1);
    glPopMatrix();
}

// A 10-by-2 plus turned 45 degrees, a cross.
void ClearWheelsButton::drawWith(const FrameContext& context) {
    Button::drawWith(context);
    glPushMatrix();
    glTranslated(position.x, position.y, 0);
    glRotated(45, 0, 0, 1);
    setIconColour();
    glRectd(-5, -1, 5, 1);
    glRectd(-1, -5, 1, 5);
    glPopMatrix();
}

WheelsScene::WheelsScene() : StripScene("Moebius2") {
    strip.mode = Wheels;
    // Snapping to exactly pi locks a whole half-turn, so twistWhole holds from the start.
    strip.snapTwist(3.141592653589793);
    strip.addWheel();
    panel()
        ->add(new AddWheelButton(&strip), "add-wheel", AnchorBottomLeft, {100, 20})
        ->describe("aggiungi una rotellina");
    panel()
        ->add(new RemoveWheelButton(&strip), "remove-wheel", AnchorBottomLeft, {120, 20})
        ->describe("togli la rotellina più vecchia");
    panel()
        ->add(new ClearWheelsButton(&strip), "clear-wheels", AnchorBottomLeft, {140, 20})
        ->describe("togli tutte le rotelline");
    styleRow = panel()->add(new StripStyleRow, "style", AnchorBottomLeft, {210, 20});
    // The pictures: a full square, stripes, a see-through square.
    styleRow->describeChoices("aspetto del nastro", {"pieno", "a fette", "trasparente"});
}

std::string WheelsScene::description() const {
    return "Delle rotelline corrono lungo un nastro di Moebius: dopo un giro passano sul lato "
           "opposto del nastro senza averne mai superato il bordo, e solo dopo due giri tornano al "
           "punto di partenza, perché il nastro ha una sola faccia. Tre pulsanti aggiungono una "
           "rotellina, che parte dalla giunzione del nastro, tolgono la più vecchia oppure le "
           "tolgono tutte. La fila di tre figure mostra il nastro pieno, tagliato a fette o "
           "trasparente, per vedere anche le rotelline che passano dietro.";
}

void WheelsScene::reset() {
    StripScene::reset();
    // StripScene::reset has just cleared every wheel; one is set off again.
    strip.addWheel();
}

void WheelsScene::advance() {
    StripScene::advance();
    // drawWheels places a wheel at t + phase + 1 with t = wheelTime * 0.0001. So it moves 0.0001
    // of the strip per millisecond: one lap in 10 s, and back where it started after two laps, 20
    // s.
    strip.wheelTime = elapsedTimeMs();
}

void WheelsScene::holdStill() {
    StripScene::holdStill();
    // A wheel's place follows the clock from its phase: the phases take back the time since
    // the last frame. Before any frame there is nothing to hold.
    if (strip.wheelTime == 0)
        return;
    const TimeMs now = elapsedTimeMs();
    for (double& phase : strip.wheelPhases)
        phase -= 0.0001 * double(now - strip.wheelTime);
    strip.wheelTime = now;
}

bool WheelsScene::moving() {
    // Any wheel keeps frames coming even when nothing else moves.
    return !strip.wheelPhases.empty() || StripScene::moving();
}

void WheelsScene::drawWith(const FrameContext& context) {
    glPushMatrix();
    glTranslated(0, 0, -10);
    applyDefaultRotation(context);
    // The cached strip is rebuilt only when the style really changes.
    const int variant = styleRow->selectedChoice;
    // Comparing before storing is what detects a change of style; reset forces its own rebuild
    // because it sets listVariant back to 0 itself.
    if (variant != strip.listVariant)
        strip.listDirty = true;
    strip.listVariant = variant;
    strip.drawStrip();
    glPopMatrix();
}
