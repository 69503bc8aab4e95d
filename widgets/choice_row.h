// A row of small pictures of which exactly one is selected; subclasses draw the pictures.
#pragma once

#include "widgets/widget.h"

class ChoiceRow : public Control {
public:
    double spacing;
    int choiceCount;
    int selectedChoice = 0;
    int startChoice = 0; // what reset returns selectedChoice to
    int hoveredChoice = -1;

    ChoiceRow(int choiceCount, double spacing) : spacing(spacing), choiceCount(choiceCount) {}

    void setSelectedChoice(int index) { selectedChoice = index; }
    // Sets the choice the row starts with and returns to on reset.
    void startAt(int index) { selectedChoice = startChoice = index; }
    // The picture index under horizontal position x, clamped to the row.
    int choiceIndexAt(double x) const;
    // The centre of picture i.
    Vec2 choiceCentre(int i) const;

    bool contains(const Vec2& p) const override;
    // Also records which picture is hovered.
    Interactor* interactorAt(const Vec2& p) override;
    void draw() override;
    // Draws picture `index` with the origin at its centre.
    virtual void drawChoice(int index) = 0;

    void leave() override { hoveredChoice = -1; }
    void press(const Vec2& p) override;
    void reset() override;
};
