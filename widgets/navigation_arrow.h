// The two triangle buttons that step to the previous or next scene of the playlist.
#pragma once

#include "widgets/button.h"
#include "widgets/scene_navigator.h"

class NavigationArrow : public Button {
public:
    enum Direction { Previous = 0, Next = 1 };
    int direction;
    SceneNavigator& navigator; // the playlist it steps through

    NavigationArrow(int direction, SceneNavigator& navigator)
        : direction(direction), navigator(navigator) {}
    // Nothing is drawn when the arrow cannot move (first or last scene).
    void draw() override { drawWith(FrameContext()); }
    void drawWith(const FrameContext& context) override;
    void activate() override;
};
