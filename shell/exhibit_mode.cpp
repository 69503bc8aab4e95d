// Exhibit mode: kiosk keys, idle reset and the tour.
#include "shell/exhibit_mode.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "draw/trackball.h"
#include "shell/event_dispatch.h"
#include "stage/scene.h"
#include "stage/scene_registry.h"
#include "widgets/adjustable.h"

namespace {
// The control as the tour plays it: a slider or a dial, else null.
Adjustable* playable(Widget* widget) {
    Adjustable* control = widget ? widget->adjustable() : nullptr;
    return control && (control->kind() == Adjustable::SliderKind ||
                       control->kind() == Adjustable::DialKind)
               ? control
               : nullptr;
}

Widget* firstOfKind(Scene& scene, Adjustable::Kind kind) {
    for (auto& widget : scene.panel()->widgets)
        if (Adjustable* control = widget->adjustable())
            if (control->kind() == kind)
                return widget.get();
    return nullptr;
}
} // namespace

Widget* tourControl(Scene& scene) {
    if (Widget* chosen = scene.mainControl())
        return chosen;
    if (Widget* slider = firstOfKind(scene, Adjustable::SliderKind))
        return slider;
    return firstOfKind(scene, Adjustable::DialKind);
}

ExhibitMode::ExhibitMode(SceneRegistry& registry, const ExhibitSettings& settings, long long nowMs)
    : registry_(registry), settings_(settings), lastInputMs_(nowMs), tourOriginMs_(nowMs) {}

bool ExhibitMode::isStaffChord(unsigned char key, bool ctrl, bool alt) {
    return ctrl && alt && (key == 'q' || key == 'Q' || key == 17);
}

void ExhibitMode::input(long long nowMs) {
    lastInputMs_ = nowMs;
    tourOriginMs_ = nowMs;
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

bool ExhibitMode::tick(long long nowMs) {
    bool changed = false;
    if (buttonDown_) {
        lastInputMs_ = nowMs;
        tourOriginMs_ = nowMs;
    }
    const long long idle = nowMs - lastInputMs_;
    if (settings_.idleResetMs > 0 && !resetDone_ && idle >= settings_.idleResetMs) {
        endPlay();
        resetAll();
        resetDone_ = true;
        ++idleResets_;
        changed = true;
        // The first exhibit gets a whole step of the tour after the reset, even when the
        // reset falls on a step.
        tourOriginMs_ = nowMs;
        tourSteps_ = 0;
        // A tour under way carries on from the first exhibit.
        if (touring_)
            beginPlay(nowMs);
    }
    if (tourHeld_) {
        if (touring_) {
            endPlay();
            touring_ = false;
            changed = true;
        }
        tourOriginMs_ = nowMs;
        tourSteps_ = 0;
    } else if (settings_.tourMs > 0 && registry_.count() > 0) {
        const long long steps = (nowMs - tourOriginMs_) / settings_.tourMs;
        if (steps > tourSteps_) {
            tourSteps_ = steps;
            endPlay();
            registry_.select((registry_.currentIndex + 1) % registry_.count());
            touring_ = true;
            beginPlay(nowMs);
            changed = true;
        }
    }
    if (touring_) {
        play(nowMs);
        changed = true;
    }
    return changed;
}

void ExhibitMode::resetAll() {
    // The pointer leaves whatever it was over before that is reset, so the reset has the
    // last word; the next movement finds what is under it again from scratch.
    leaveHovered();
    for (int i = 0; i < registry_.count(); ++i)
        registry_.at(i)->reset();
    registry_.select(0);
    std::vector<PointerSample>().swap(dragHistory);
}

void ExhibitMode::beginPlay(long long nowMs) {
    Scene* scene = registry_.current();
    if (!scene)
        return;
    playStartMs_ = nowMs;
    played_ = tourControl(*scene);
    Adjustable* control = playable(played_);
    if (control && control->kind() == Adjustable::SliderKind) {
        const double span = control->highest() - control->lowest();
        const double place = span > 0 ? (control->reading() - control->lowest()) / span : 0.0;
        playFrom_ = std::clamp(place, 0.0, 1.0);
    } else if (control) {
        playFrom_ = control->reading();
        // Taking hold of the dial where it is stops any spin.
        control->adjust(playFrom_);
    } else if ((spun_ = scene->modelTrackball())) {
        spun_->spinVelocity = {spinRate, 0.0};
    }
}

void ExhibitMode::play(long long nowMs) {
    const double t = double(nowMs - playStartMs_);
    Adjustable* control = playable(played_);
    if (control && control->kind() == Adjustable::SliderKind) {
        // Up to the end, back to the start, and again: a place on a cycle of length 2.
        const double u = std::fmod(playFrom_ + t / double(sweepMs), 2.0);
        const double place = u <= 1.0 ? u : 2.0 - u;
        control->adjust(control->lowest() + place * (control->highest() - control->lowest()));
    } else if (control) {
        control->adjust(playFrom_ + dialRate * t * 0.001);
    }
}

void ExhibitMode::endPlay() {
    if (spun_)
        spun_->spinVelocity = {0.0, 0.0};
    spun_ = nullptr;
    played_ = nullptr;
}
