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

    // Touch screens have no hover: with this on, a press opens the credits and keeps them
    // open until a second press on the badge, or closeAfterMs, or a press elsewhere.
    bool opensOnPress = false;
    static constexpr TimeMs closeAfterMs = 5000;
    bool pinned = false;      // opened by a press and kept open
    TimeMs pinnedSinceMs = 0; // when the press opened it

    bool contains(const Vec2& p) const override;
    // Everything the badge may draw at its designed size: the ring, the compass legs as they
    // turn and the credit lines where they go, for a layout to keep other controls clear of.
    Rect reach() const override;
    Rect area() const override {
        return {position.x - 30, position.y - 30, position.x + 30, position.y + 30};
    }
    // Opens while hovered and closes otherwise, by the time since the last frame; closes a
    // badge a press opened when closeAfterMs have passed.
    void advance() override;
    void draw() override;
    void enter() override { hovered = true; }
    void leave() override;
    void press(const Vec2& p) override;
    void reset() override;
    // A pinned badge keeps the clock running until it closes by itself.
    bool moving() const override { return pinned || (hovered ? openness < 1.0 : openness > 0.0); }
    void resume() override { lastFrameTime = elapsedTimeMs(); }
};
