// "Moebius6": the strip divided into six regions that a click paints or clears.
#pragma once

#include <string>

#include "core/interactor.h"
#include "scenes/moebius/strip_scene.h"

// The scene is its own Interactor: at each press it decides whether the press paints a
// region or starts a rotation with the shared trackball.
class MapScene : public StripScene, public Interactor {
public:
    bool rotating = true; // the current press missed every region and went to the trackball

    MapScene();

    std::string title() const override { return "Mappa sul nastro"; }
    std::string description() const override;
    void drawWith(const FrameContext& context) override;
    // The region under the point, 1 to 6, or 0, as drawn in `context`: found from colour
    // codes (the reference path picks in selection mode, where the GL driver keeps memory
    // for every pick). A press asks in the context of the frame on show.
    int regionAt(const Vec2& p, const FrameContext& context);
    Interactor* interactorAt(const Vec2& p) override;
    void reset() override;

    void press(const Vec2& p) override;
    void drag(const Vec2& p) override;
    void release(const Vec2& p) override;
};
