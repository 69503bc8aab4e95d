// Scenes by key, the playlist the user can visit, and the one way to change the scene on show.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "widgets/scene_navigator.h"

class Scene;

class SceneRegistry : public SceneNavigator {
public:
    int currentIndex = 0;
    std::vector<Scene*> playlist;              // not owned
    std::map<std::string, Scene*> scenesByKey; // not owned
    // Windows narrower than 800 x 600's shape see as wide a view as it does, instead of the
    // fixed 45-degree height of view that crops their sides; for the companion programs,
    // which open on portrait and odd-shaped screens. The viewer keeps its fixed view.
    bool keepDesignedWidth = false;

    // The process-wide registry, built by the first call.
    static SceneRegistry& instance();

    // Registers the scene under its key unless the key is taken already; then the key is
    // noted in keysTakenTwice.
    void add(Scene* scene);
    std::vector<std::string> keysTakenTwice;
    // Appends the scene registered under `key`, if any.
    void appendToPlaylist(const std::string& key);
    // The viewer's fixed playlist: "Moebius", "Moebius2", "Moebius3", "Moebius5". The roster,
    // which builds the exhibits, gives the keys.
    std::vector<std::string> fixedPlaylistKeys;
    // Appends the registered ones among them, in order.
    void buildPlaylist();
    // A key that two scenes were built with: the first of these scenes whose key the registry
    // holds for another scene, or else the first key taken twice; empty when every scene
    // holds its own.
    std::string keyHeldByAnother(const std::vector<Scene*>& scenes) const;

    int count() const { return int(playlist.size()); }
    Scene* at(int index) const;
    Scene* current() const { return at(currentIndex); }

    // Shows playlist entry `index`: tells both scenes, reshapes and sets up the new one for
    // the current viewport, lays out its panel and hides its colour selector. Indices outside
    // the playlist and the index on show are ignored.
    void select(int index);

    // The playlist as the arrows and the scene list see it.
    int playlistLength() const override { return count(); }
    int indexOnShow() const override { return currentIndex; }
    std::string titleAt(int index) const override;
    void show(int index) override { select(index); }

    SceneRegistry() = default;
    SceneRegistry(const SceneRegistry&) = delete;
    SceneRegistry& operator=(const SceneRegistry&) = delete;
};
