// A row of small pictures of which exactly one is selected; subclasses draw the pictures.
#pragma once

#include "widgets/adjustable.h"
#include "widgets/widget.h"

class ChoiceRow : public Control, public Adjustable {
public:
    double spacing;
    int choiceCount;
    int selectedChoice = 0;
    int startChoice = 0; // what reset returns selectedChoice to
    int hoveredChoice = -1;

    ChoiceRow(int choiceCount, double spacing) : spacing(spacing), choiceCount(choiceCount) {}

    void setSelectedChoice(int index) { selectedChoice = index; }
    // Selects picture `index`, clamped to the row, as a press on it does.
    void select(int index);
    // Sets the choice the row starts with and returns to on reset.
    void startAt(int index) { selectedChoice = startChoice = index; }
    // The picture index under horizontal position x, clamped to the row.
    int choiceIndexAt(double x) const;
    // The centre of picture i.
    Vec2 choiceCentre(int i) const;

    bool contains(const Vec2& p) const override;
    Rect area() const override {
        const double half = choiceCount * spacing * 0.55;
        return {position.x - half, position.y - 20, position.x + half, position.y + 20};
    }
    // Also records which picture is hovered.
    Interactor* interactorAt(const Vec2& p) override;
    void draw() override;
    // Draws picture `index` with the origin at its centre.
    virtual void drawChoice(int index) = 0;

    void leave() override { hoveredChoice = -1; }
    void press(const Vec2& p) override;
    void reset() override;

    Adjustable* adjustable() override { return this; }
    Kind kind() const override { return RowKind; }
    double reading() const override { return selectedChoice; }
    // The nearest choice, clamped to the row.
    void adjust(double choice) override;
    double lowest() const override { return 0; }
    double highest() const override { return choiceCount - 1; }
};
