// Four small scenes with the playlist's keys and titles, for the controls that walk the playlist.
#pragma once

#include <string>

#include "stage/scene.h"
#include "stage/scene_registry.h"

// A scene with nothing to draw; it leaves the projection alone when it is switched in, so a
// test keeps the pixel projection it set up.
class TitledScene : public Scene {
public:
    TitledScene(const std::string& key, std::string title) : Scene(key), title_(std::move(title)) {}
    std::string title() const override { return title_; }
    void reshape(int, int) override {}
    void setupGL() override {}
    Interactor* defaultInteractor() override { return &idle_; }

private:
    std::string title_;
    Interactor idle_;
};

// Builds the four scenes once, makes them the playlist and shows the one at `index`.
inline void showPlaylistScene(int index) {
    static TitledScene first("Moebius", "Dal quadrato al nastro di Moebius");
    static TitledScene second("Moebius2", "Rotelline sul nastro");
    static TitledScene third("Moebius3", "Nastro tagliato in due");
    static TitledScene fourth("Moebius5", "Nastro tagliato in tre");
    SceneRegistry& registry = SceneRegistry::instance();
    registry.playlist = {&first, &second, &third, &fourth};
    // As the arrows and the scene list change it; the scene already on show stays.
    registry.select(index);
}
