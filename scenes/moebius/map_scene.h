// "Moebius6": the strip divided into six regions that a click paints or clears.
#pragma once

#include <string>

#include "app/interactor.h"
#include "scenes/moebius/strip_scene.h"

// The scene is its own Interactor: at each press it decides whether the press paints a
// region or starts a rotation with the shared trackball.
class MapScene : public StripScene, public Interactor {
public:
    bool rotating = true; // the current press missed every region and went to the trackball

    MapScene();

    std::string title() const override { return "Mappa sul nastro"; }
    void draw() override;
    Interactor* interactorAt(const Vec2& p) override;
    void reset() override;

    void press(const Vec2& p) override;
    void drag(const Vec2& p) override;
    void release(const Vec2& p) override;
};
