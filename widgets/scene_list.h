// The scene-list icon that unfolds into the playlist titles and switches to the one pressed.
#pragma once

#include "core/elapsed_time.h"
#include "widgets/scene_navigator.h"
#include "widgets/widget.h"

class SceneList : public Control {
public:
    explicit SceneList(SceneNavigator& navigator) : navigator(&navigator) {}

    // The height of one title of the open list, each a touch target of its own.
    static constexpr double entryHeight = 26.0;

    SceneNavigator* navigator;      // the playlist it lists and switches; not owned
    double openness = 0.0;          // 0 folded .. 1 open
    double openingDirection = -1.0; // +1 opening, -1 closing
    TimeMs lastFrameTime = -1;
    Vec2 pointer;           // last point asked about
    int hoveredIndex = -1;  // playlist index under the pointer as the last frame left it
    double menuWidth = 0.0; // right edge of the open list relative to position.x

    // Touch screens send the move and the press together, before a hovered list could unfold;
    // with this on, a press on the folded square unfolds the list and keeps it open until a
    // press on a title, a press elsewhere or foldAfterMs without the pointer on it. Off, the
    // list opens only while hovered.
    bool opensOnPress = false;
    static constexpr TimeMs foldAfterMs = 5000;
    bool pinned = false;      // opened by a press and kept open
    TimeMs pinnedSinceMs = 0; // the pointer's last dealing with the pinned list

    bool contains(const Vec2& p) const override;
    // The folded square's; an open list shows the keyboard's choice by its lit title.
    Rect area() const override {
        return {position.x - 10, position.y - 10, position.x + 10, position.y + 10};
    }
    // While open, claims every point left of the list's right edge.
    Interactor* interactorAt(const Vec2& p) override;
    // Unfolds or folds the list by the time since the last frame, folds a pinned list left
    // alone too long, and finds the title under the pointer.
    void advance() override;
    void draw() override { drawWith(FrameContext()); }
    void drawWith(const FrameContext& context) override;
    void enter() override { openingDirection = 1.0; }
    void leave() override;
    void hover(const Vec2& p) override;
    void press(const Vec2& p) override;
    void reset() override;
    // A pinned list keeps the clock running until it folds by itself.
    bool moving() const override {
        return pinned || (openingDirection > 0 ? openness < 1.0 : openness > 0.0);
    }
    void resume() override { lastFrameTime = elapsedTimeMs(); }
    // A press went to something other than the list: a pinned list folds.
    void pressedElsewhere();

    // The list worked from the keyboard: opened and pinned, with the title the keys chose
    // lit instead of the one under the pointer; -1 when not opened so.
    int keyboardIndex = -1;
    // Opens the list with the exhibit on show lit.
    void openForKeyboard();
    // Lights the title `rows` further down (negative: up), kept within the list.
    void moveKeyboardChoice(int rows);
    // Shows the lit title's exhibit and folds the list.
    void takeKeyboardChoice();
    // Folds a list the keyboard opened.
    void closeForKeyboard();
    // The playlist index of the title at height y (designed window pixels) as the list now
    // stands, or -1.
    int indexAt(double y) const;

private:
    // The open list's width: its widest title and the margins.
    double titlesWidth() const;
};
