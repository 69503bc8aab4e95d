// The catalogue session on the real exhibits, driven as the desktop window and the web page
// drive it: keys by platform and kiosk, the pointer and one finger, the pacing of frames.
#include "shell/catalogue_session.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <GL/gl.h>
#include <cmath>
#include <functional>

#include "core/elapsed_time.h"
#include "draw/trackball.h"
#include "roster/roster.h"
#include "scenes/moebius/wheels_scene.h"
#include "session_fixture.h"
#include "shell/catalogue_help.h"
#include "shell/event_dispatch.h"
#include "stage/scene.h"
#include "stage/scene_registry.h"
#include "support/gl_context.h"
#include "widgets/control_panel.h"
#include "widgets/credits_badge.h"
#include "widgets/description_box.h"
#include "widgets/dial.h"
#include "widgets/scene_list.h"

namespace {

using sessiontest::changeAround;
using sessiontest::clearShow;

// Runs each case on the shared session fixture. quits counts how many times the platform's quit
// callback fired; the tests reset it or check it against an expected count.
class CatalogueSessionTest : public sessiontest::SessionFixture {
protected:
    int quits = 0;

    // A session on the exhibits named, as a platform that quits (the desktop) or not (a page).
    std::unique_ptr<CatalogueSession> start(std::vector<std::string> scenes, bool canQuit,
                                            bool kiosk = false, int maxFps = 60) {
        // Only scenes, kiosk and maxFps are set here; every other field keeps the defaults
        // CatalogueOptions is built with.
        CatalogueOptions options;
        options.scenes = std::move(scenes);
        options.kiosk = kiosk;
        options.maxFps = maxFps;
        CataloguePlatform platform;
        platform.canQuit = canQuit;
        // The quit callback captures the fixture, so a quit inside the session shows up as a
        // change of quits that a case can count.
        platform.quit = [this] { ++quits; };
        // The session is sized to the test window at scale 1.0 and its start time is read from
        // elapsedTimeMs, which is why tests that drive the clock set it before calling start.
        return std::make_unique<CatalogueSession>(options, catalogueKeys(), platform,
                                                  gltest::windowWidth, gltest::windowHeight, 1.0,
                                                  elapsedTimeMs());
    }

    // A press of a named key with no character and no modifiers.
    static KeyPress named(CatalogueKey key) {
        KeyPress press;
        press.key = key;
        return press;
    }
    // A typed character with optional Ctrl and Alt. The key is Character, so the session reads the
    // character field.
    static KeyPress typed(unsigned char c, bool ctrl = false, bool alt = false) {
        KeyPress press;
        press.key = CatalogueKey::Character;
        press.character = c;
        press.ctrl = ctrl;
        press.alt = alt;
        return press;
    }

    // Copies the 16 floats behind the trackball's rotation into a vector, so a later turn can be
    // compared by value with a snapshot taken now.
    static std::vector<float> turnOf(Scene& scene) {
        const Trackball* t = scene.modelTrackball();
        return {t->rotation, t->rotation + 16};
    }
};

// Quitting needs a platform that can quit and, in the kiosk, also the Ctrl+Alt chord. There, plain
// Escape and the function keys are not even used, while Ctrl without Alt is used but quits
// nothing. On a page the chord is still used, though nothing can quit.
TEST_F(CatalogueSessionTest, QuitKeysQuitOnlyWhereThePlatformCanAndNotInTheKiosk) {
    struct Case {
        const char* what;
        bool canQuit, kiosk;
        KeyPress press;
        bool quits, used;
    } cases[] = {
        {"Escape on the desktop", true, false, named(CatalogueKey::Escape), true, true},
        {"F2 on the desktop", true, false, named(CatalogueKey::F2), true, true},
        {"Escape in the kiosk", true, true, named(CatalogueKey::Escape), false, false},
        {"F1 in the kiosk", true, true, named(CatalogueKey::F1), false, false},
        {"F3 in the kiosk", true, true, named(CatalogueKey::F3), false, false},
        {"the staff chord in the kiosk", true, true, typed(17, true, true), true, true},
        {"Ctrl+Alt+Q in the kiosk", true, true, typed('Q', true, true), true, true},
        {"Ctrl+Q alone in the kiosk", true, true, typed(17, true, false), false, true},
        {"Escape on a page", false, false, named(CatalogueKey::Escape), false, false},
        {"F1 on a page", false, false, named(CatalogueKey::F1), false, false},
        {"the staff chord on a page", false, true, typed(17, true, true), false, true},
        {"a key without a meaning", true, false, named(CatalogueKey::Other), false, false},
    };
    for (const Case& c : cases) {
        quits = 0;
        // A new session per case, so a quit or a kiosk setting cannot leak into the next case.
        auto session = start({"Moebius"}, c.canQuit, c.kiosk);
        // key returns whether the session used the press, which is checked apart from whether a
        // quit happened.
        EXPECT_EQ(session->key(c.press, 2000), c.used) << c.what;
        EXPECT_EQ(quits, c.quits ? 1 : 0) << c.what;
        // The session is dropped and the show cleared before the next case starts its own.
        session.reset();
        clearShow();
    }
}

// Left and PageUp step back, Right and PageDown step forward. A step past either end leaves the
// index where it is yet still counts as used.
TEST_F(CatalogueSessionTest, ArrowsAndPageKeysWalkThePlaylistAndStopAtItsEnds) {
    auto session = start({"Moebius", "ring", "cubeocta"}, true);
    SceneRegistry& registry = SceneRegistry::instance();
    struct Step {
        CatalogueKey key;
        int shown;
    } steps[] = {
        {CatalogueKey::Left, 0},  {CatalogueKey::Right, 1},  {CatalogueKey::PageDown, 2},
        {CatalogueKey::Right, 2}, {CatalogueKey::PageUp, 1}, {CatalogueKey::Left, 0},
    };
    for (const Step& step : steps) {
        EXPECT_TRUE(session->key(named(step.key), 2000));
        // The registry's current index is the position in the playlist, since the registry holds
        // only the playlist's exhibits.
        EXPECT_EQ(registry.currentIndex, step.shown);
    }
}

// s and S both toggle the selector, which starts hidden.
TEST_F(CatalogueSessionTest, SShowsAndHidesTheColourSelector) {
    auto session = start({"Moebius"}, false);
    Widget* selector = session->current()->panel()->selector;
    ASSERT_TRUE(selector->hidden);
    EXPECT_TRUE(session->key(typed('s'), 2000));
    EXPECT_FALSE(selector->hidden);
    EXPECT_TRUE(session->key(typed('S'), 2000));
    EXPECT_TRUE(selector->hidden);
}

TEST_F(CatalogueSessionTest, IShowsAndHidesTheDescriptionOnTheDesktopOnAPageAndInTheKiosk) {
    struct Case {
        const char* what;
        bool canQuit, kiosk;
    } cases[] = {{"the desktop", true, false}, {"the kiosk", true, true}, {"a page", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto session = start({"Moebius"}, c.canQuit, c.kiosk);
        Widget* selector = session->current()->panel()->selector;
        EXPECT_FALSE(session->descriptionShown()) << "hidden at the start";
        EXPECT_EQ(session->currentDescription(), session->current()->description());
        EXPECT_FALSE(session->currentDescription().empty());
        struct Step {
            unsigned char key;
            bool shown;
        } steps[] = {{'i', true}, {'i', false}, {'I', true}, {'i', false}};
        for (const Step& step : steps) {
            EXPECT_TRUE(session->key(typed(step.key), 2000)) << step.key;
            EXPECT_EQ(session->descriptionShown(), step.shown) << step.key;
            EXPECT_TRUE(session->frameWanted());
            session->drawFrame(2000);
        }
        EXPECT_TRUE(selector->hidden) << "I is not S";
        EXPECT_EQ(quits, 0);
        session.reset();
        clearShow();
    }
}

// Moving on with the description shown keeps it shown, and its text follows the new exhibit rather
// than staying the first one's.
TEST_F(CatalogueSessionTest, TheDescriptionStaysShownForTheNextExhibitWithItsOwnText) {
    auto session = start({"Moebius", "ring"}, true);
    const std::string first = session->currentDescription();
    session->key(typed('i'), 2000);
    session->key(named(CatalogueKey::Right), 2100);
    EXPECT_TRUE(session->descriptionShown());
    EXPECT_EQ(session->current()->key(), "ring");
    EXPECT_EQ(session->currentDescription(), session->current()->description());
    EXPECT_NE(session->currentDescription(), first);
}

// The session starts at 1000 and the last input is at 2000. With a five-second idle reset, a tick
// at 6000 is only 4000 ms idle and keeps the description, while 7000 reaches 5000 ms and hides it.
TEST_F(CatalogueSessionTest, TheIdleResetHidesTheDescriptionAsItPutsEverythingBack) {
    CatalogueOptions options;
    options.scenes = {"Moebius", "ring"};
    options.idleResetSeconds = 5;
    // A default CataloguePlatform and an 800 x 600 window at scale 1.0, with the clock starting at
    // 1000.
    CatalogueSession session(options, catalogueKeys(), CataloguePlatform(), 800, 600, 1.0, 1000);
    session.key(typed('i'), 2000);
    session.tick(6000);
    EXPECT_TRUE(session.descriptionShown()) << "not yet idle long enough";
    session.tick(7000);
    EXPECT_FALSE(session.descriptionShown());
    session.key(typed('i'), 8000);
    EXPECT_TRUE(session.descriptionShown()) << "I shows it again after the reset";
}

// The whole back buffer of the 800 x 600 window.
std::vector<unsigned char> framePixels() {
    // Three bytes per pixel for the whole window, with rows bottom-up as OpenGL returns them.
    std::vector<unsigned char> rgb(size_t(gltest::windowWidth) * gltest::windowHeight * 3);
    // glFinish waits for the frame's drawing to complete before it is read.
    glFinish();
    // A pack alignment of 1 stops OpenGL padding rows to four bytes, so the buffer is exactly
    // width x height x 3 whatever the width.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, gltest::windowWidth, gltest::windowHeight, GL_RGB, GL_UNSIGNED_BYTE,
                 rgb.data());
    return rgb;
}

// What a frame leaves behind that the box touches: matrices, blending, line width, colour.
std::vector<double> leftState() {
    // Everything is flattened into one vector of doubles, so a single EXPECT_EQ compares the state
    // before and after the box is drawn.
    std::vector<double> state;
    for (GLenum m : {GL_PROJECTION_MATRIX, GL_MODELVIEW_MATRIX})
        for (double v : gltest::readMatrix(m))
            state.push_back(v);
    for (GLenum e : {GL_MATRIX_MODE, GL_MODELVIEW_STACK_DEPTH, GL_PROJECTION_STACK_DEPTH})
        state.push_back(gltest::readInteger(e));
    for (GLenum c : {GL_BLEND, GL_LIGHTING, GL_DEPTH_TEST})
        state.push_back(gltest::isEnabled(c));
    // Zeroed first so the vector holds a known value even if a query writes nothing.
    GLfloat width = 0, colour[4] = {0, 0, 0, 0};
    glGetFloatv(GL_LINE_WIDTH, &width);
    glGetFloatv(GL_CURRENT_COLOR, colour);
    state.insert(state.end(), {width, colour[0], colour[1], colour[2], colour[3]});
    return state;
}

// Runs with the colour selector hidden and shown, since the description box's layout takes
// selectorShown and so may sit elsewhere.
TEST_F(CatalogueSessionTest, AFrameChangesOnlyInsideTheBoxAndOnlyWhileItIsShown) {
    for (bool selectorShown : {false, true}) {
        SCOPED_TRACE(selectorShown ? "with the colour selector" : "without it");
        auto session = start({"ring"}, true);
        Scene& scene = *session->current();
        if (selectorShown)
            session->key(typed('s'), 2000);
        // The reference frame and GL state are taken with the box hidden, after any selector
        // change has been drawn.
        session->drawFrame(2000);
        const std::vector<unsigned char> hidden = framePixels();
        const std::vector<double> stateHidden = leftState();

        session->key(typed('i'), 2000);
        session->drawFrame(2000);
        const std::vector<unsigned char> shown = framePixels();
        EXPECT_EQ(leftState(), stateHidden) << "the box gives back what it changes";
        // The layout is recomputed from the description, title, selector state, window size and
        // scale 1.0 that the session is expected to have used, so this box stands for the one
        // drawn.
        const DescriptionLayout layout =
            layoutDescription(scene.description(), scene.title(), selectorShown,
                              gltest::windowWidth, gltest::windowHeight, 1.0);
        const sessiontest::BoxChange change = changeAround(hidden, shown, layout.box);
        const double area =
            (layout.box.right - layout.box.left) * (layout.box.top - layout.box.bottom);
        // changeAround counts changed pixels inside and outside the box. More than half its area
        // must change, which a mere outline could not do.
        EXPECT_GT(change.changed, area / 2) << "the box darkens the picture under it";
        EXPECT_EQ(change.outside, 0) << "pixels changed outside the box";

        session->key(typed('I'), 2000);
        session->drawFrame(2000);
        // Exact byte equality: hiding the box must restore the frame pixel for pixel, not
        // approximately.
        EXPECT_TRUE(framePixels() == hidden) << "hidden again, the frame is as before";
        EXPECT_EQ(leftState(), stateHidden);
        session.reset();
        clearShow();
    }
}

// Touch ids are arbitrary. The first finger down, id 7, owns the drag until it lifts, and a second
// finger's whole start, move and end changes nothing.
TEST_F(CatalogueSessionTest, OneFingerDragsTheModelAndOtherFingersAreIgnoredUntilItLifts) {
    auto session = start({"Moebius"}, false);
    Scene& scene = *session->current();
    const std::vector<float> atRest = turnOf(scene);

    session->touch(TouchPhase::Start, 7, {400, 300}, 1000);
    session->touch(TouchPhase::Move, 7, {440, 300}, 1016);
    const std::vector<float> turned = turnOf(scene);
    EXPECT_NE(turned, atRest) << "the first finger turns the model";

    session->touch(TouchPhase::Start, 8, {100, 100}, 1030);
    session->touch(TouchPhase::Move, 8, {300, 200}, 1040);
    session->touch(TouchPhase::End, 8, {300, 200}, 1050);
    EXPECT_EQ(turnOf(scene), turned) << "a second finger does nothing";
    EXPECT_TRUE(session->exhibitMode().buttonHeld()) << "the first finger is still down";

    session->touch(TouchPhase::End, 7, {440, 300}, 1060);
    // Lifting the first finger releases the held button, which is what lets finger 9 act
    // afterwards.
    EXPECT_FALSE(session->exhibitMode().buttonHeld());
    // Lifted, the next finger is the one that acts.
    session->touch(TouchPhase::Start, 9, {400, 300}, 3000);
    session->touch(TouchPhase::Move, 9, {400, 340}, 3016);
    EXPECT_NE(turnOf(scene), turned);
    session->touch(TouchPhase::End, 9, {400, 340}, 3500);
}

// A move that reports the button held is not taken as a drag until the session itself has seen a
// press. After the press at 1020, the next held move turns the model.
TEST_F(CatalogueSessionTest, AMoveWithAButtonHeldDragsOnlyAfterAPressTheSessionSaw) {
    auto session = start({"Moebius"}, true);
    Scene& scene = *session->current();
    const std::vector<float> atRest = turnOf(scene);
    // Pressed outside the window, the button comes in held: the pointer only passes over.
    session->pointerMove({400, 300}, true, 1000);
    session->pointerMove({450, 300}, true, 1010);
    EXPECT_EQ(turnOf(scene), atRest);

    session->pointerButton(PointerButton::Primary, true, {450, 300}, 1020);
    session->pointerMove({500, 300}, true, 1030);
    EXPECT_NE(turnOf(scene), atRest);
    // Released so the session is not left with a held button.
    session->pointerButton(PointerButton::Primary, false, {500, 300}, 1500);
}

// A wheel press and release at the same moment must neither hold the button nor reach the drag
// handlers, whose presses the fixture's dragHistory records.
TEST_F(CatalogueSessionTest, AWheelTickIsSomebodyThereButNoPress) {
    auto session = start({"Moebius"}, true);
    session->pointerButton(PointerButton::Wheel, true, {400, 300}, 1000);
    session->pointerButton(PointerButton::Wheel, false, {400, 300}, 1000);
    EXPECT_FALSE(session->exhibitMode().buttonHeld());
    EXPECT_TRUE(dragHistory.empty()) << "the handlers saw no press";
}

TEST_F(CatalogueSessionTest, APressElsewhereFoldsAListAPressOpened) {
    auto session = start({"Moebius", "ring"}, false);
    SceneList& list = *session->current()->panel()->sceneList;
    // The list's square, in the platform's pixels (y downward).
    const PointerPlace square{int(list.position.x), gltest::windowHeight - int(list.position.y)};
    // A hover first; then a press and release on the square pins the list, a list whose scene list
    // opens on a press.
    session->pointerMove(square, false, 1000);
    session->pointerButton(PointerButton::Primary, true, square, 1000);
    session->pointerButton(PointerButton::Primary, false, square, 1010);
    EXPECT_TRUE(list.pinned);
    session->pointerMove({600, 200}, false, 1100);
    // A press away from the list unpins it at the press itself, before the release.
    session->pointerButton(PointerButton::Primary, true, {600, 200}, 1100);
    EXPECT_FALSE(list.pinned);
    session->pointerButton(PointerButton::Primary, false, {600, 200}, 1110);
}

// On a touch screen nothing hovers: a tap opens the credits, which close by themselves as a
// scene list a press opened folds, or at a second tap on the badge.
TEST_F(CatalogueSessionTest, ATapOpensTheCreditsWhichCloseByThemselvesOrAtASecondTap) {
    auto session = start({"Moebius", "ring"}, false);
    CreditsBadge& badge = *session->current()->panel()->credits;
    const PointerPlace at{int(badge.position.x), gltest::windowHeight - int(badge.position.y)};
    long id = 0;
    // Each tap uses a new touch id. It drives the shared clock to its time first, so widgets that
    // read elapsed time see the same moment, and it starts and ends at once on the badge.
    auto tap = [&](long long ms) {
        driveElapsedTime(ms);
        session->touch(TouchPhase::Start, ++id, at, ms);
        session->touch(TouchPhase::End, id, at, ms);
    };
    // The frames the page would draw from `from` to `to`.
    auto frames = [&](long long from, long long to) {
        // Frames every 50 ms from `from` to `to`, both ends included, each after moving the held
        // clock.
        for (long long ms = from; ms <= to; ms += 50) {
            driveElapsedTime(ms);
            session->drawFrame(ms);
        }
    };
    tap(1000);
    frames(1000, 2000);
    // After a second of frames the badge is fully open, its openness exactly 1.
    EXPECT_EQ(badge.openness, 1.0) << "a tap opens the credits";
    // Frames go on until 100 ms before closeAfterMs has passed since the tap, and the badge must
    // still be fully open.
    frames(2050, 1000 + CreditsBadge::closeAfterMs - 100);
    EXPECT_EQ(badge.openness, 1.0) << "open until their time is up";
    // From closeAfterMs after the tap, 500 ms more of frames must take it fully closed with no
    // further input.
    frames(1000 + CreditsBadge::closeAfterMs, 1000 + CreditsBadge::closeAfterMs + 500);
    EXPECT_EQ(badge.openness, 0.0) << "closed by themselves with the finger gone";
    EXPECT_TRUE(session->resting());

    // Later, one tap opens it, and a second tap 1050 ms after the first closes it within the next
    // 450 ms of frames.
    tap(10000);
    frames(10000, 11000);
    EXPECT_EQ(badge.openness, 1.0);
    tap(11050);
    frames(11050, 11500);
    EXPECT_EQ(badge.openness, 0.0) << "a second tap closes them";
}

// The session hands every panel the page's rule: a finger's targets, the toolbar's corner.
TEST_F(CatalogueSessionTest, EveryExhibitKeepsToTheFingersRuleAndClearOfTheReservedCorner) {
    // Three exhibits in turn, each reached by a Right key at the end of the loop.
    auto session = start({"ProjectivePlane1", "Moebius5", "ProjectivePlane2"}, false);
    session->setPointer(1.0, true);
    // A 240 x 48 area at the window's top-right corner in y-up coordinates, kept clear for a
    // page's toolbar.
    const Rect corner = {gltest::windowWidth - 240.0, gltest::windowHeight - 48.0,
                         double(gltest::windowWidth), double(gltest::windowHeight)};
    session->setReservedArea(corner);
    for (int shown = 0; shown < 3; ++shown) {
        const ControlPanel& panel = *session->current()->panel();
        ASSERT_FALSE(panel.targets().empty()) << session->current()->key();
        for (const TouchTarget& t : panel.targets()) {
            // Every target must be at least 44 units wide and high, with 1e-9 allowed for
            // floating-point rounding, and none may overlap the corner.
            EXPECT_GE(t.target.right - t.target.left, 44 - 1e-9) << session->current()->key();
            EXPECT_GE(t.target.top - t.target.bottom, 44 - 1e-9) << session->current()->key();
            EXPECT_FALSE(rectsOverlap(t.target, corner)) << session->current()->key();
        }
        session->key(named(CatalogueKey::Right), 1000);
    }
}

// With maxFps 10, frames are at least 100 ms apart: after the frame at 1000, at 1040 there are 60
// ms to wait, and at 1100 none.
TEST_F(CatalogueSessionTest, FramesAreWantedAfterInputAndWhileSomethingMovesAtMostMaxFps) {
    auto session = start({"Moebius", "ring"}, true, false, 10);
    EXPECT_TRUE(session->frameWanted()) << "the first frame";
    session->drawFrame(1000);
    EXPECT_TRUE(session->resting());
    EXPECT_FALSE(session->frameWanted()) << "nothing moves";
    EXPECT_DOUBLE_EQ(session->msUntilFrameAllowed(1040), 60.0);
    EXPECT_DOUBLE_EQ(session->msUntilFrameAllowed(1100), 0.0);

    // Even a key with no meaning asks for a frame, as input does.
    session->key(named(CatalogueKey::Other), 1200);
    EXPECT_TRUE(session->frameWanted()) << "after a key";
    session->drawFrame(1200);

    // A flick leaves the model spinning: frames go on being wanted.
    session->pointerButton(PointerButton::Primary, true, {400, 300}, 1300);
    // The clock is driven before each move so the trackball measures the flick's speed on the same
    // time the events carry: 30 px every 10 ms, released at that speed.
    driveElapsedTime(1310);
    session->pointerMove({430, 300}, true, 1310);
    driveElapsedTime(1320);
    session->pointerMove({460, 300}, true, 1320);
    driveElapsedTime(1330);
    session->pointerButton(PointerButton::Primary, false, {490, 300}, 1330);
    session->drawFrame(1340);
    EXPECT_FALSE(session->resting());
    EXPECT_TRUE(session->frameWanted()) << "the model spins";
}

// takeShownChange reports a change once and then clears it. A Right at the end of the playlist
// changes nothing, so there is nothing to report.
TEST_F(CatalogueSessionTest, TheExhibitOnShowIsToldOnceEachTimeItChanges) {
    auto session = start({"Moebius", "ring"}, false);
    EXPECT_TRUE(session->takeShownChange()) << "the first exhibit";
    EXPECT_FALSE(session->takeShownChange());
    session->key(named(CatalogueKey::Right), 2000);
    EXPECT_TRUE(session->takeShownChange());
    EXPECT_FALSE(session->takeShownChange());
    session->key(named(CatalogueKey::Right), 2000); // at the end already
    EXPECT_FALSE(session->takeShownChange());
}

// The registry holds only the three playlist exhibits, and the start key picks the middle one. The
// 2.0 scale given to the session reaches every panel, each with a scene list that opens on a
// press.
TEST_F(CatalogueSessionTest, TheOptionsStartAndPlaylistAreTheOnesShown) {
    CatalogueOptions options;
    options.scenes = {"Moebius", "KleinBottle3", "tetratetra"};
    options.start = "KleinBottle3";
    CatalogueSession session(options, catalogueKeys(), CataloguePlatform(), 800, 600, 2.0, 1000);
    SceneRegistry& registry = SceneRegistry::instance();
    ASSERT_EQ(registry.count(), 3);
    EXPECT_EQ(session.current()->key(), "KleinBottle3");
    for (int i = 0; i < registry.count(); ++i) {
        EXPECT_EQ(registry.at(i)->panel()->uiScale, 2.0) << registry.at(i)->key();
        EXPECT_TRUE(registry.at(i)->panel()->sceneList->opensOnPress) << registry.at(i)->key();
    }
}

// The first dial of the exhibit's panel.
Dial* firstDial(Scene& scene) {
    // Returns null when the panel has no dial; the tests dereference it, relying on the exhibits
    // they use having one.
    for (auto& widget : scene.panel()->widgets)
        if (auto* dial = dynamic_cast<Dial*>(widget.get()))
            return dial;
    return nullptr;
}

// The angle in degrees between the model's x axis in two rotations.
double degreesBetween(const std::vector<float>& a, const std::vector<float>& b) {
    // Uses the first three floats of each rotation as its x axis. The dot product is clamped to
    // [-1, 1] because rounding can push it just outside, where acos would give NaN.
    const double dot = double(a[0]) * b[0] + double(a[1]) * b[1] + double(a[2]) * b[2];
    return std::acos(std::min(1.0, std::max(-1.0, dot))) * 180.0 / M_PI;
}

// A frame at `ms` on the held clock.
void frameAt(CatalogueSession& session, long long ms) {
    // The clock is moved before drawing, so anything reading elapsed time sees the frame's own
    // time.
    driveElapsedTime(ms);
    session.drawFrame(ms);
}

// The bounds are the rate times 200 ms plus slack. A trackball spin of 0.02 per ms may move 0.02 x
// 200 = 4 degrees, a dial at spinRate 1.0 may gain 0.2, and the wheels at 0.0001 per ms of
// wheelTime may gain 0.02.
TEST_F(CatalogueSessionTest, APauseHoldsEachSpinStillAndItGoesOnFromThereOnResume) {
    // What spins, how it is set spinning, how far it has gone, and at most how far it may go
    // in the 200 ms after the resume (the pause lasts 9 s: a spin that counted it would go
    // far further).
    struct Case {
        const char* what;
        const char* exhibit;
        std::function<void(Scene&)> spin;
        std::function<double(Scene&)> place;
        double within200ms;
        double rounding; // the wheels' phases take back the pause in floating point
    } cases[] = {
        {"the model's trackball", "Moebius",
         [](Scene& s) {
             s.modelTrackball()->spinVelocity = {0.02, 0.0};
         },
         [](Scene& s) {
             const Trackball* t = s.modelTrackball();
             return degreesBetween({t->startRotation, t->startRotation + 16},
                                   {t->rotation, t->rotation + 16});
         },
         0.02 * 200 + 1e-3, 0.0},
        {"a dial", "Moebius", [](Scene& s) { firstDial(s)->spinRate = 1.0; },
         [](Scene& s) { return firstDial(s)->reading(); }, 1.0 * 0.2 + 1e-9, 0.0},
        {"the wheels on the strip", "Moebius2", [](Scene&) {},
         [](Scene& s) {
             // Time and the first phase are combined into one number, so the measure holds steady
             // whichever of the two takes back the pause; rounding gives it 1e-12 of room.
             const StripModel& strip = dynamic_cast<WheelsScene&>(s).strip;
             return 0.0001 * double(strip.wheelTime) + strip.wheelPhases.at(0);
         },
         0.0001 * 200 + 1e-9, 1e-12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        driveElapsedTime(1000);
        auto session = start({c.exhibit}, true);
        Scene& scene = *session->current();
        // A first frame at 1000 before the spin is set, then two more frames so the spin's turn
        // has shown by 1200.
        frameAt(*session, 1000);
        c.spin(scene);
        // A turn shows from the frame after the one that measured it.
        frameAt(*session, 1100);
        frameAt(*session, 1200);
        const double before = c.place(scene);
        frameAt(*session, 1300);
        EXPECT_NE(c.place(scene), before) << "it spins before the pause";

        // Space with nothing in focus pauses, at 1300.
        EXPECT_TRUE(session->key(typed(' '), 1300));
        EXPECT_TRUE(session->paused());
        // held is taken from the frame after the pause, since that frame may still show a turn
        // measured before it.
        frameAt(*session, 1316);
        const double held = c.place(scene);
        // Frames stop in a pause; a change of size or a drag may still ask for some.
        for (long long ms : {1400LL, 2000LL, 5000LL}) {
            frameAt(*session, ms);
            EXPECT_NEAR(c.place(scene), held, c.rounding) << "at " << ms << " ms";
            EXPECT_TRUE(session->resting()) << "frames stop";
            EXPECT_FALSE(session->frameWanted());
        }

        // Five seconds with no frame at all, then the resume.
        EXPECT_TRUE(session->key(typed(' '), 10000));
        EXPECT_FALSE(session->paused());
        // Frames at 10000, 10100 and 10200 give 200 ms of running after the resume, which the
        // within200ms bound allows for.
        frameAt(*session, 10000);
        frameAt(*session, 10100);
        frameAt(*session, 10200);
        const double gone = std::fabs(c.place(scene) - held);
        EXPECT_GT(gone, 0.0) << "it spins again";
        EXPECT_LE(gone, c.within200ms) << "as if no time had passed in the pause";
        // A spin that is going again keeps frames coming, so the session is not resting.
        EXPECT_FALSE(session->resting());
        session.reset();
        clearShow();
    }
}

// A drag while paused still turns the model and asks for frames without ending the pause; once the
// button is released, the session rests.
TEST_F(CatalogueSessionTest, HandsStillDragWhilePaused) {
    auto session = start({"Moebius"}, true);
    session->key(typed(' '), 1000);
    ASSERT_TRUE(session->paused());
    Scene& scene = *session->current();
    const std::vector<float> atRest = turnOf(scene);
    session->pointerButton(PointerButton::Primary, true, {400, 300}, 1100);
    session->pointerMove({460, 300}, true, 1110);
    EXPECT_NE(turnOf(scene), atRest);
    EXPECT_TRUE(session->paused()) << "a drag does not end the pause";
    session->drawFrame(1110);
    EXPECT_TRUE(session->frameWanted()) << "frames follow the hand";
    session->pointerButton(PointerButton::Primary, false, {460, 300}, 1500);
    session->drawFrame(1500);
    EXPECT_TRUE(session->resting());
}

// Tours step every second from the start at 1000, so ticks at 1500, 2100, 3200 and 4300 move a
// running tour on to ring. --motion full wins over the platform's preference, but a pause stops
// the tour even then.
TEST_F(CatalogueSessionTest, NoTourStartsOrRunsWhilePausedOrWithReducedMotion) {
    struct Case {
        const char* what;
        MotionChoice motion;
        bool preference; // the platform asks for reduced motion
        bool pause;
        bool tours;
    } cases[] = {
        {"nothing asked", MotionChoice::System, false, false, true},
        {"paused", MotionChoice::System, false, true, false},
        {"the platform asks for reduced motion", MotionChoice::System, true, false, false},
        {"--motion reduced", MotionChoice::Reduced, false, false, false},
        {"--motion full overrides the platform", MotionChoice::Full, true, false, true},
        {"--motion full, paused", MotionChoice::Full, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CatalogueOptions options;
        options.scenes = {"Moebius", "ring"};
        options.tourSeconds = 1;
        options.motion = c.motion;
        CatalogueSession session(options, catalogueKeys(), CataloguePlatform(), 800, 600, 1.0,
                                 1000);
        session.setMotionPreference(c.preference);
        if (c.pause)
            session.setPaused(true);
        for (long long ms : {1500LL, 2100LL, 3200LL, 4300LL})
            session.tick(ms);
        EXPECT_EQ(session.exhibitMode().touring(), c.tours);
        EXPECT_EQ(session.current()->key(), c.tours ? "ring" : "Moebius");
        if (c.pause) {
            // Resumed, the tour's first step comes a whole step later.
            session.setPaused(false);
            // After the resume, 4800 is only 500 ms on from the last tick at 4300 and the tour has
            // not started; 5400 is 1100 ms on, past one step.
            session.tick(4800);
            EXPECT_FALSE(session.exhibitMode().touring());
            session.tick(5400);
            EXPECT_TRUE(session.exhibitMode().touring());
        }
        // The motion preference is put back before the next case.
        session.setMotionPreference(false);
        clearShow();
    }
}

TEST_F(CatalogueSessionTest, APauseOrAPreferenceForReducedMotionEndsATourUnderWay) {
    for (bool pause : {true, false}) {
        SCOPED_TRACE(pause ? "paused" : "reduced motion asked");
        CatalogueOptions options;
        options.scenes = {"Moebius", "ring"};
        options.tourSeconds = 1;
        CatalogueSession session(options, catalogueKeys(), CataloguePlatform(), 800, 600, 1.0,
                                 1000);
        // At 2100, 1100 ms after the start, a one-second tour is already under way.
        session.tick(2100);
        ASSERT_TRUE(session.exhibitMode().touring());
        if (pause)
            session.setPaused(true);
        else
            session.setMotionPreference(true);
        session.tick(2200);
        EXPECT_FALSE(session.exhibitMode().touring());
        // It stays ended well afterwards, at 9000, rather than starting over.
        session.tick(9000);
        EXPECT_FALSE(session.exhibitMode().touring());
        clearShow();
    }
}

// Paused by a key at 2000, still paused at 6000, and resumed at 7000 once five seconds have passed
// with no input; pausing is allowed again afterwards.
TEST_F(CatalogueSessionTest, TheIdleResetEndsAPause) {
    CatalogueOptions options;
    options.scenes = {"Moebius", "ring"};
    options.idleResetSeconds = 5;
    CatalogueSession session(options, catalogueKeys(), CataloguePlatform(), 800, 600, 1.0, 1000);
    session.key(typed(' '), 2000);
    EXPECT_TRUE(session.paused());
    session.tick(6000);
    EXPECT_TRUE(session.paused()) << "not yet idle long enough";
    session.tick(7000);
    EXPECT_FALSE(session.paused());
    session.setPaused(true);
    EXPECT_TRUE(session.paused()) << "paused again after the reset";
}

TEST_F(CatalogueSessionTest, SpacePausesOnlyWithNoStopInFocusWhereAStopTakesIt) {
    auto session = start({"Moebius"}, true);
    Scene& scene = *session->current();
    // The model in focus: Space stops its spin, as Enter does, and pauses nothing.
    scene.modelTrackball()->spinVelocity = {0.02, 0.0};
    // Tab puts the model in keyboard focus, so the Space that follows goes to it instead of to the
    // pause.
    ASSERT_TRUE(session->key(named(CatalogueKey::Tab), 1000));
    EXPECT_TRUE(session->key(typed(' '), 1000));
    EXPECT_FALSE(session->paused());
    EXPECT_FALSE(scene.modelTrackball()->spinning()) << "Space pressed the model";
    // Nothing in focus: Space pauses, and again resumes. Ctrl+Space is not Space.
    EXPECT_TRUE(session->key(named(CatalogueKey::Escape), 1000));
    ASSERT_FALSE(session->keyboardFocus().active());
    EXPECT_TRUE(session->key(typed(' '), 1000));
    EXPECT_TRUE(session->paused());
    // Space with Ctrl is not treated as a pause toggle, so the session stays paused.
    session->key(typed(' ', true), 1000);
    EXPECT_TRUE(session->paused());
    EXPECT_TRUE(session->key(typed(' '), 1000));
    EXPECT_FALSE(session->paused());
    EXPECT_EQ(quits, 0);
}

TEST_F(CatalogueSessionTest, WithReducedMotionAFlickStopsWhenLetGoInsteadOfSpinning) {
    // A flick across the model, or round a dial's centre.
    auto flick = [](CatalogueSession& session, PointerPlace from, PointerPlace step,
                    long long startMs) {
        // Hovers at from, presses, then moves by step three times at 10 ms intervals and releases
        // at the last point at startMs + 30, so the release carries the motion's speed.
        driveElapsedTime(startMs);
        session.pointerMove(from, false, startMs);
        session.pointerButton(PointerButton::Primary, true, from, startMs);
        PointerPlace at = from;
        for (long long ms = startMs + 10; ms <= startMs + 30; ms += 10) {
            driveElapsedTime(ms);
            at = {at.x + step.x, at.y + step.y};
            session.pointerMove(at, true, ms);
        }
        session.pointerButton(PointerButton::Primary, false, at, startMs + 30);
    };
    struct Case {
        const char* what;
        MotionChoice motion;
        bool preference;
        bool coasts;
    } cases[] = {
        {"nothing asked", MotionChoice::System, false, true},
        {"the platform asks for reduced motion", MotionChoice::System, true, false},
        {"--motion reduced", MotionChoice::Reduced, false, false},
        {"--motion full", MotionChoice::Full, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CatalogueOptions options;
        options.scenes = {"Moebius"};
        options.motion = c.motion;
        driveElapsedTime(1000);
        CatalogueSession session(options, catalogueKeys(), CataloguePlatform(), gltest::windowWidth,
                                 gltest::windowHeight, 1.0, 1000);
        session.setMotionPreference(c.preference);
        // reducedMotion is true exactly when the table expects a flick not to coast.
        EXPECT_EQ(session.reducedMotion(), !c.coasts);
        Scene& scene = *session.current();
        // A first frame at 1000 before the flicks.
        session.drawFrame(1000);

        flick(session, {400, 300}, {30, 0}, 1300);
        EXPECT_EQ(scene.modelTrackball()->spinning(), c.coasts) << "the model";
        Dial& dial = *firstDial(scene);
        // Round the dial: from right of its centre upward (the platform's y points down).
        const int x = int(dial.position.x), y = gltest::windowHeight - int(dial.position.y);
        flick(session, {x + 15, y}, {-3, -5}, 2000);
        EXPECT_EQ(dial.spinning(), c.coasts) << "the dial";
        session.setMotionPreference(false);
        clearShow();
    }
}

// On the desktop ? toggles the help, and the first Escape only hides it; the second Escape, with
// nothing left to hide, quits.
TEST_F(CatalogueSessionTest, QuestionMarkShowsTheKeysAndEscapeOnlyHidesThem) {
    struct Step {
        KeyPress press;
        bool used, shown;
        int quits;
    } steps[] = {
        {typed('?'), true, true, 0},
        {typed('?'), true, false, 0},
        {typed('?'), true, true, 0},
        {named(CatalogueKey::Escape), true, false, 0},
        {named(CatalogueKey::Escape), true, false, 1},
    };
    auto session = start({"Moebius"}, true);
    for (const Step& step : steps) {
        EXPECT_EQ(session->key(step.press, 2000), step.used);
        EXPECT_EQ(session->helpShown(), step.shown);
        EXPECT_EQ(quits, step.quits);
    }
    session.reset();
    clearShow();
    // A page has a help of its own: `?` is left to it.
    CatalogueOptions options;
    options.scenes = {"Moebius"};
    CataloguePlatform page;
    page.canQuit = false;
    page.drawsHelp = false;
    // A page that draws its own help leaves ? unused and the session's help hidden.
    CatalogueSession onPage(options, catalogueKeys(), page, 800, 600, 1.0, 1000);
    EXPECT_FALSE(onPage.key(typed('?'), 2000));
    EXPECT_FALSE(onPage.helpShown());
}

TEST_F(CatalogueSessionTest, TheHelpIsDrawnInItsBoxAndGivesBackWhatItChanges) {
    auto session = start({"ring"}, true);
    session->drawFrame(2000);
    const std::vector<unsigned char> hidden = framePixels();
    const std::vector<double> stateHidden = leftState();
    session->key(typed('?'), 2000);
    session->drawFrame(2000);
    const std::vector<unsigned char> shown = framePixels();
    EXPECT_EQ(leftState(), stateHidden);
    // The help box comes from layoutLines on the help lines at the window size and scale 1.0, and
    // must lie wholly inside the window.
    const DescriptionLayout layout =
        layoutLines(catalogueHelpLines(), gltest::windowWidth, gltest::windowHeight, 1.0);
    EXPECT_GT(layout.box.left, 0.0);
    EXPECT_LT(layout.box.right, double(gltest::windowWidth));
    EXPECT_GT(layout.box.bottom, 0.0);
    EXPECT_LT(layout.box.top, double(gltest::windowHeight));
    const sessiontest::BoxChange change = changeAround(hidden, shown, layout.box);
    const double area = (layout.box.right - layout.box.left) * (layout.box.top - layout.box.bottom);
    EXPECT_GT(change.changed, area / 2);
    EXPECT_EQ(change.outside, 0);
    // Escape hides the help, after which the frame must match the hidden one byte for byte.
    session->key(named(CatalogueKey::Escape), 2000);
    session->drawFrame(2000);
    EXPECT_TRUE(framePixels() == hidden);
}

} // namespace
