// Exhibit mode: kiosk keys, idle reset and the tour.
#include "programs/catalogue/exhibit_mode.h"

#include <GL/freeglut.h>
#include <algorithm>
#include <cmath>
#include <vector>

#include "shell/event_dispatch.h"
#include "stage/scene.h"
#include "stage/scene_registry.h"
#include "draw/trackball.h"
#include "widgets/dial.h"
#include "widgets/slider.h"

// The scene's own choice comes first, then the panel's first slider, then its first dial. The
// result is null when there is none.
Widget* tourControl(Scene& scene) {
    if (Widget* chosen = scene.mainControl())
        return chosen;
    auto& widgets = scene.panel()->widgets;
    for (auto& widget : widgets)
        if (dynamic_cast<Slider*>(widget.get()))
            return widget.get();
    for (auto& widget : widgets)
        if (dynamic_cast<Dial*>(widget.get()))
            return widget.get();
    return nullptr;
}

// The idle time is counted from construction until the first input.
ExhibitMode::ExhibitMode(SceneRegistry& registry, const ExhibitSettings& settings,
                         long long nowMs)
    : registry_(registry), settings_(settings), lastInputMs_(nowMs) {}

bool ExhibitMode::isStaffChord(unsigned char key, bool ctrl, bool alt) {
    return ctrl && alt && (key == 'q' || key == 'Q' || key == 17);
}

bool ExhibitMode::swallowsKey(unsigned char key) const { return settings_.kiosk && key == 27; }

bool ExhibitMode::swallowsSpecialKey(int key) const {
    return settings_.kiosk && (key == GLUT_KEY_F1 || key == GLUT_KEY_F2 || key == GLUT_KEY_F3);
}

// Any input restarts the idle count, allows another reset, restarts the tour's step count and
// stops a tour under way.
void ExhibitMode::input(long long nowMs) {
    lastInputMs_ = nowMs;
    resetDone_ = false;
    tourSteps_ = 0;
    if (touring_) {
        endPlay();
        touring_ = false;
    }
}

void ExhibitMode::button(bool down, long long nowMs) {
    buttonDown_ = down;
    input(nowMs);
}

void ExhibitMode::tick(long long nowMs) {
    // A held button counts as continuous input, so a long drag never lets the idle reset or the
    // tour begin.
    if (buttonDown_)
        lastInputMs_ = nowMs;
    const long long idle = nowMs - lastInputMs_;
    // An `idleResetMs` of 0 turns the reset off. `resetDone_` allows one reset for each idle
    // spell.
    if (settings_.idleResetMs > 0 && !resetDone_ && idle >= settings_.idleResetMs) {
        endPlay();
        resetAll();
        resetDone_ = true;
        // A tour under way carries on from the first exhibit.
        if (touring_)
            beginPlay(nowMs);
    }
    if (settings_.tourMs > 0 && registry_.count() > 0) {
        // With `tourMs` at 30000 and 65000 ms idle, `steps` is 2. Each tick moves on by at most
        // one exhibit, however far `steps` has jumped, and the index wraps from the last exhibit
        // to 0.
        const long long steps = idle / settings_.tourMs;
        if (steps > tourSteps_) {
            tourSteps_ = steps;
            endPlay();
            registry_.select((registry_.currentIndex + 1) % registry_.count());
            touring_ = true;
            beginPlay(nowMs);
        }
    }
    if (touring_)
        play(nowMs);
}

void ExhibitMode::resetAll() {
    // Every exhibit is reset, not only the current one, before the first is selected.
    for (int i = 0; i < registry_.count(); ++i)
        registry_.at(i)->reset();
    registry_.select(0);
    // Whatever the pointer was over has just been told nothing; the next movement finds it
    // again from scratch.
    hoveredInteractor = nullptr;
    // Swapping with an empty vector frees the history's storage, not just its contents.
    std::vector<PointerSample>().swap(dragHistory);
}

void ExhibitMode::beginPlay(long long nowMs) {
    Scene* scene = registry_.current();
    if (!scene)
        return;
    playStartMs_ = nowMs;
    played_ = tourControl(*scene);
    if (auto* slider = dynamic_cast<Slider*>(played_)) {
        const double span = slider->maximum - slider->minimum;
        // The slider's place is kept as a fraction of its range. With a minimum of 10, a maximum
        // of 30 and a value of 15, it is 0.25; an empty range gives 0.
        const double place = span > 0 ? (slider->value - slider->minimum) / span : 0.0;
        playFrom_ = std::clamp(place, 0.0, 1.0);
    } else if (auto* dial = dynamic_cast<Dial*>(played_)) {
        dial->stopSpin();
        playFrom_ = dial->angle;
    } else if ((spun_ = dynamic_cast<Trackball*>(scene->defaultInteractor()))) {
        spun_->spinVelocity = {spinRate, 0.0};
    }
}

void ExhibitMode::play(long long nowMs) {
    const double t = double(nowMs - playStartMs_);
    if (auto* slider = dynamic_cast<Slider*>(played_)) {
        // Up to the end, back to the start, and again: a place on a cycle of length 2.
        const double u = std::fmod(playFrom_ + t / double(sweepMs), 2.0);
        // Each `sweepMs` covers one end-to-end pass. From a start of 0.25, after 1.5 sweeps u is
        // 1.75, and the place is 0.25 on the way back down.
        const double place = u <= 1.0 ? u : 2.0 - u;
        slider->value = slider->minimum + place * (slider->maximum - slider->minimum);
    } else if (auto* dial = dynamic_cast<Dial*>(played_)) {
        // `t` is in milliseconds, so `dialRate` is per second. The angle keeps growing without
        // wrapping.
        dial->angle = playFrom_ + dialRate * t * 0.001;
    }
}

void ExhibitMode::endPlay() {
    // Only the spin that this mode started is stopped.
    if (spun_)
        spun_->spinVelocity = {0.0, 0.0};
    spun_ = nullptr;
    played_ = nullptr;
}
