// The two triangle buttons that step to the previous or next scene of the playlist.
#pragma once

#include "app/button.h"

class NavigationArrow : public Button {
public:
    enum Direction { Previous = 0, Next = 1 };
    int direction;

    explicit NavigationArrow(int direction) : direction(direction) {}
    // Nothing is drawn when the arrow cannot move (first or last scene).
    void draw() override;
    void activate() override;
};
