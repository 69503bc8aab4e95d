// The four Klein bottle scenes and the chooser of the bottle's surface style.
#pragma once

#include <string>

#include "scenes/klein/klein_bottle_model.h"
#include "stage/scene.h"
#include "widgets/choice_row.h"

class Dial;
class Slider;

// Three small pictures for the surface styles: opaque, striped and glass.
class DrawModeChooser : public ChoiceRow {
public:
    DrawModeChooser() : ChoiceRow(3, 20) {}
    void drawChoice(int index) override;
};

// Shared by the four scenes' constructors and draws.
class KleinScene : public Scene {
public:
    explicit KleinScene(std::string key, int kind) : Scene(std::move(key)), model(kind) {}
    Interactor* defaultInteractor() override;
    Trackball* modelTrackball() override;

    KleinBottleModel model;

protected:
    // Moves the model into view, turns it with the shared trackball, runs `step`, restores.
    template <class Step> void drawTurned(const FrameContext& context, Step step);
};

// A flat sheet rolled into a tube and the tube bent and closed into the bottle, by a slider.
class KleinBottle1Scene : public KleinScene {
public:
    KleinBottle1Scene();
    std::string title() const override;
    std::string description() const override;
    void drawWith(const FrameContext& context) override;

    Slider* control;
};

// The closed bottle in the style picked with a DrawModeChooser.
class KleinBottle3Scene : public KleinScene {
public:
    KleinBottle3Scene();
    std::string title() const override;
    std::string description() const override;
    void drawWith(const FrameContext& context) override;

    DrawModeChooser* control;
};

// The glass bottle with a label that a dial slides along it.
class KleinBottle4Scene : public KleinScene {
public:
    KleinBottle4Scene();
    std::string title() const override;
    std::string description() const override;
    void drawWith(const FrameContext& context) override;
    std::vector<std::string> passNames() const override;

    Dial* control;
};

// The bottle cut in two, its halves swung apart and flattened by a slider.
class KleinBottle5Scene : public KleinScene {
public:
    KleinBottle5Scene();
    std::string title() const override;
    std::string description() const override;
    void drawWith(const FrameContext& context) override;

    Slider* control;
};
