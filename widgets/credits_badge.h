// The compass logo in the bottom-right corner that opens and shows the credits when hovered.
#pragma once

#include "core/elapsed_time.h"
#include "widgets/widget.h"

class CreditsBadge : public Control {
public:
    bool hovered = false;
    TimeMs lastFrameTime = 0;
    double openness = 0.0; // 0 closed .. 1 open
    // The credit lines over the badge instead of beside it: on a panel narrower than
    // designed, beside it they would run over the exhibit's own controls.
    bool captionAbove = false;

    bool contains(const Vec2& p) const override;
    Rect area() const override {
        return {position.x - 30, position.y - 30, position.x + 30, position.y + 30};
    }
    // Opens while hovered and closes otherwise, by the time since the last frame.
    void advance() override;
    void draw() override;
    void enter() override { hovered = true; }
    void leave() override { hovered = false; }
    void reset() override;
    bool moving() const override { return hovered ? openness < 1.0 : openness > 0.0; }
    void resume() override { lastFrameTime = elapsedTimeMs(); }
};
