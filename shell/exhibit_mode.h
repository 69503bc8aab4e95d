// Exhibit mode of the catalogue viewer: the kiosk's keys, the return to the start after idle
// time, and the tour that moves the exhibits by themselves while nobody is there.
#pragma once

class Scene;
class SceneRegistry;
class Trackball;
class Widget;

struct ExhibitSettings {
    bool kiosk = false;        // the quit keys do nothing; only the staff chord quits
    long long idleResetMs = 0; // 0: never return to the start by itself
    long long tourMs = 0;      // 0: no tour
};

// The control the tour plays in a scene: the scene's own choice, else its first slider, else
// its first dial; null when it has neither, and the tour spins the model instead.
Widget* tourControl(Scene& scene);

class ExhibitMode {
public:
    // How fast the tour moves things: a slider crosses its range in sweepMs, a dial turns at
    // dialRate radians per second, a model at spinRate degrees per millisecond.
    static constexpr long long sweepMs = 5000;
    static constexpr double dialRate = 1.0;
    static constexpr double spinRate = 0.02;

    // Works on the registry's playlist; `nowMs` starts the first idle period.
    ExhibitMode(SceneRegistry& registry, const ExhibitSettings& settings, long long nowMs);

    // Ctrl+Alt+Q, as the keyboard handler sees it (the control key turns q into 17).
    static bool isStaffChord(unsigned char key, bool ctrl, bool alt);

    // Any key, button or pointer movement: somebody is there. Ends the tour, leaving every
    // control where it is and the visitor in control, and starts a new idle period.
    void input(long long nowMs);
    // A button went down or up; while one is held the program is never idle.
    void button(bool down, long long nowMs);
    // Once before every frame: the idle reset and the tour, as the time since the last input
    // calls for them.
    // Returns whether it changed what is on show (a reset, the next exhibit of the tour, a
    // control played).
    bool tick(long long nowMs);

    // A held tour neither starts nor plays (one under way ends as on input); its first step
    // comes a whole step after it is let go.
    void holdTour(bool held) { tourHeld_ = held; }

    // Every exhibit of the playlist back to its start, the first one on show and nothing
    // under the pointer.
    void resetAll();

    // How many idle resets have happened so far: what a platform shows besides the exhibits
    // (the description) goes back to its start when this changes.
    long long idleResets() const { return idleResets_; }
    bool touring() const { return touring_; }
    bool buttonHeld() const { return buttonDown_; }
    // The control the tour is playing now, if any, and the trackball it spins, if any.
    Widget* playedControl() const { return played_; }
    Trackball* spunTrackball() const { return spun_; }

private:
    SceneRegistry& registry_;
    ExhibitSettings settings_;
    long long lastInputMs_;
    long long tourOriginMs_; // the tour's steps count from here: the last input or reset
    bool buttonDown_ = false;
    bool resetDone_ = false; // the idle reset of this idle period has happened
    long long idleResets_ = 0;
    long long tourSteps_ = 0; // exhibits the tour has brought up in this idle period
    bool touring_ = false;
    bool tourHeld_ = false;

    Widget* played_ = nullptr;
    Trackball* spun_ = nullptr;
    long long playStartMs_ = 0;
    double playFrom_ = 0.0; // a slider's place on its back-and-forth cycle, a dial's angle

    void beginPlay(long long nowMs);
    void play(long long nowMs);
    void endPlay();
};
