// The scene-list icon that unfolds into the playlist titles and switches to the one pressed.
#pragma once

#include "core/elapsed_time.h"
#include "widgets/scene_navigator.h"
#include "widgets/widget.h"

class SceneList : public Control {
public:
    explicit SceneList(SceneNavigator& navigator) : navigator(&navigator) {}

    SceneNavigator* navigator;      // the playlist it lists and switches; not owned
    double openness = 0.0;          // 0 folded .. 1 open
    double openingDirection = -1.0; // +1 opening, -1 closing
    TimeMs lastFrameTime = -1;
    Vec2 pointer;                   // last point asked about
    int hoveredIndex = -1;          // playlist index under the pointer at the last draw
    double menuWidth = 0.0;         // right edge of the open list relative to position.x

    bool contains(const Vec2& p) const override;
    // While open, claims every point left of the list's right edge.
    Interactor* interactorAt(const Vec2& p) override;
    void draw() override;
    void enter() override { openingDirection = 1.0; }
    void leave() override { openingDirection = -1.0; }
    void press(const Vec2& p) override;
    void reset() override;
};
