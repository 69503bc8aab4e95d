// The catalogue as one session, whatever screen it runs on: the playlist its options ask for,
// what each key, button and touch does, the exhibit mode (kiosk keys, idle reset, tour) and
// when a frame is wanted. The desktop window and the web page each turn their events into the
// session's input vocabulary (catalogue_input.h) and draw when it says a frame is wanted.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "draw/frame_context.h"
#include "shell/catalogue_input.h"
#include "shell/catalogue_options.h"
#include "shell/exhibit_mode.h"
#include "shell/keyboard_focus.h"
#include "widgets/widget.h"

class Scene;
class SceneRegistry;

struct CataloguePlatform {
    // A page cannot quit: there Escape, F1 to F3 and the staff chord mean nothing.
    bool canQuit = true;
    // How the program ends when a key asks it to; the process exits with 0 unless set.
    std::function<void()> quit;
    // `?` shows the keys over the picture; a page has a help dialog of its own instead.
    bool drawsHelp = true;
};

class CatalogueSession {
public:
    // Puts the playlist the options ask for (their scenes, or every known key) in the registry
    // with their start on show, prepares every scene for the catalogue at `uiScale`, gives
    // the first one its projection and light for a width x height window, and starts the
    // exhibit mode's first idle period at `nowMs`.
    CatalogueSession(const CatalogueOptions& options, const std::vector<std::string>& knownKeys,
                     const CataloguePlatform& platform, int width, int height, double uiScale,
                     long long nowMs);

    CatalogueSession(const CatalogueSession&) = delete;
    CatalogueSession& operator=(const CatalogueSession&) = delete;

    // The window or canvas has a new size, in the pixels the pointer is reported in.
    void resize(int width, int height);
    // Every scene's controls drawn and answering `uiScale` times larger (the page changes it
    // with the screen's density and the window's size) where the window has room for that;
    // the layout lowers a scale too large for the window and raises one too small for the
    // touch targets, and moves controls onto further lines where one is too narrow.
    void setUiScale(double uiScale);
    // A corner of the window (window pixels, origin bottom left; empty: none) where the
    // platform shows its own things: no control, no title and no description goes under it.
    void setReservedArea(Rect area);
    // The screen: window pixels to a CSS pixel, and whether its pointer is a finger (a coarse
    // pointer). Every control answers over at least minTargetCss CSS pixels across, or
    // minCoarseTargetCss for a finger.
    void setPointer(double pixelsPerCss, bool coarse);
    static constexpr double minTargetCss = 24.0;
    static constexpr double minCoarseTargetCss = 44.0;

    // Input. Each one is somebody being there: it ends the tour and starts a new idle period,
    // and asks for a frame.
    void pointerButton(PointerButton button, bool down, PointerPlace at, long long nowMs);
    // `buttonHeld`: the platform reports a button down; it drags only after a press the
    // session saw.
    void pointerMove(PointerPlace at, bool buttonHeld, long long nowMs);
    // One finger is the primary button: it moves there, presses, drags and lets go, so a tap
    // is a click and a flick spins; other fingers are ignored until it lifts.
    void touch(TouchPhase phase, long id, PointerPlace at, long long nowMs);
    // Whether the catalogue gave the key a meaning (a page leaves the others to the browser).
    // Tab and Shift+Tab walk the keyboard's stops; while one is in focus it takes the keys it
    // answers first, and every other key keeps its meaning. Tab past the last stop leaves
    // nothing in focus and returns false, so that a page's own elements come next.
    bool key(const KeyPress& press, long long nowMs);

    // The exhibit mode's idle reset and tour, due at `nowMs`; whether they changed what is on
    // show (a frame is then wanted).
    bool tick(long long nowMs);

    // Pacing: a frame is wanted after input, a change of size or show, and while anything
    // moves by itself; at most maxFps a second.
    bool frameWanted() const { return frameWanted_; }
    void wantFrame() { frameWanted_ = true; }
    // Milliseconds until the next frame may be drawn (0: now).
    double msUntilFrameAllowed(long long nowMs) const;

    // One frame of the exhibit on show, advanced to `nowMs`, with its panel and, where the
    // options call for it, its title. After a rest in which nothing moved, what measures time
    // from the last frame counts from now. Does nothing without an exhibit on show.
    void drawFrame(long long nowMs);
    // Whether the last frame found nothing moving (the program may then sleep until input).
    bool resting() const { return resting_; }

    // Whether the exhibit on show changed since the last call (true on the first call), for
    // a platform that names it in a title or an address.
    bool takeShownChange();

    // Whether the frames show the exhibit's description over the picture: I (either case)
    // shows and hides it; it stays shown from one exhibit to the next, with each one's own
    // text, until I or the idle reset hides it.
    bool descriptionShown() const;
    // Shows or hides it as I does, for a platform's own button.
    void setDescriptionShown(bool shown);
    // The description of the exhibit on show (empty without one), for a platform that hands
    // it to a screen reader.
    std::string currentDescription() const;

    // How the session's frames are drawn (the controls' contrast), for a platform drawing one
    // of its own, such as a saved picture.
    FrameContext frameContext() const;

    // Paused, nothing moves by itself: no tour runs or starts, every spin and animation of
    // the exhibit stands where it stood and goes on from there on resume, as if no time had
    // passed, and frames stop. Hands still drag. Space (with no stop in focus) pauses and
    // resumes; the idle reset resumes.
    bool paused() const;
    void setPaused(bool paused);

    // Reduced motion: no tour starts by itself and a flicked spin stops when let go instead
    // of going on. The options ask for it or not, or leave it to the platform's preference
    // (a page passes on the browser's, also when it changes).
    void setMotionPreference(bool reduce);
    bool reducedMotion() const;

    // Whether the frames show the keys over the picture (`?` shows and hides it, Escape
    // hides it; only where the platform draws help).
    bool helpShown() const { return helpShown_; }

    Scene* current() const;
    ExhibitMode& exhibitMode() { return exhibit_; }
    KeyboardFocus& keyboardFocus() { return focus_; }
    const CatalogueOptions& options() const { return options_; }
    double uiScale() const { return uiScale_; }
    Rect reservedArea() const { return reserved_; }

private:
    CatalogueOptions options_;
    CataloguePlatform platform_;
    SceneRegistry& registry_;
    ExhibitMode exhibit_;
    KeyboardFocus focus_;
    double uiScale_ = 1.0;
    Rect reserved_;
    double pixelsPerCss_ = 1.0;
    bool coarsePointer_ = false;
    int width_ = 0, height_ = 0;
    bool showTitles_ = false;
    double frameIntervalMs_ = 1000.0 / 60;
    double lastFrameMs_ = -1e9;
    bool frameWanted_ = true;
    bool resting_ = true;
    bool pressHeld_ = false; // a press the session saw, not yet released
    long activeTouch_ = -1;
    int shownIndex_ = -1;
    bool descriptionAsked_ = false;   // I last asked for the description to be shown...
    long long descriptionResets_ = 0; // ...when this many idle resets had happened
    bool pauseAsked_ = false;         // the same for the pause
    long long pauseResets_ = 0;
    bool pauseEnding_ = false;      // the first frame after a pause still holds what it held
    bool motionPreference_ = false; // the platform asks for reduced motion
    bool helpShown_ = false;

    void press(PointerButton button, PointerPlace at, long long nowMs);
    void release(PointerButton button, PointerPlace at, long long nowMs);
    void quit();
    bool moving() const;
    // The exhibit mode's tick, its tour held while paused or with reduced motion.
    bool tickExhibit(long long nowMs);
    // Hands every scene's panel the layout's rule (scale, targets, reserved corner, title band)
    // and lays the one on show out again.
    void applyLayoutRule();
};
