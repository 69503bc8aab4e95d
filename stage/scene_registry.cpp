// The scene registry.
#include "stage/scene_registry.h"

#include <GL/gl.h>

#include "stage/scene.h"

SceneRegistry& SceneRegistry::instance() {
    static SceneRegistry registry;
    return registry;
}

void SceneRegistry::add(Scene* scene) {
    // emplace leaves the map unchanged when the key is present and returns false in second. The
    // first scene keeps the key and a later one is never stored. A key added three times is
    // therefore noted twice in keysTakenTwice.
    if (!scenesByKey.emplace(scene->key(), scene).second)
        keysTakenTwice.push_back(scene->key());
}

void SceneRegistry::appendToPlaylist(const std::string& key) {
    // An unregistered key is skipped without notice, so the playlist can be shorter than
    // fixedPlaylistKeys. A key listed twice appends the same scene twice.
    auto found = scenesByKey.find(key);
    if (found != scenesByKey.end())
        playlist.push_back(found->second);
}

std::string SceneRegistry::keyHeldByAnother(const std::vector<Scene*>& scenes) const {
    for (const Scene* scene : scenes) {
        auto found = scenesByKey.find(scene->key());
        // A scene missing from the map counts as well as one whose key maps to another scene.
        // Either is reported before any entry in keysTakenTwice.
        if (found == scenesByKey.end() || found->second != scene)
            return scene->key();
    }
    return keysTakenTwice.empty() ? "" : keysTakenTwice.front();
}

void SceneRegistry::buildPlaylist() {
    for (const std::string& key : fixedPlaylistKeys)
        appendToPlaylist(key);
}

std::string SceneRegistry::titleAt(int index) const {
    const Scene* scene = at(index);
    return scene ? scene->title() : std::string();
}

Scene* SceneRegistry::at(int index) const {
    // Both ends are checked because callers pass raw indices. An example is count() - 1 on an
    // empty playlist, which gives -1 and so yields null.
    if (index < 0 || index >= count())
        return nullptr;
    return playlist[size_t(index)];
}

void SceneRegistry::select(int index) {
    // currentIndex starts at 0, so select(0) before any other selection returns here without
    // notifying or setting up scene 0.
    if (index == currentIndex || index < 0 || index >= count())
        return;
    // current() is null when currentIndex lies outside the playlist, and then only the incoming
    // scene is notified.
    if (Scene* outgoing = current())
        outgoing->onSwitch();
    // The index changes before current() is read, so incoming is the new entry. The bounds check
    // above guarantees it is not null.
    currentIndex = index;
    Scene* incoming = current();
    incoming->onSwitch();

    // Zero-initialised so the width and height read below are defined values. GL_VIEWPORT fills x,
    // y, width and height, and only entries 2 and 3 are used.
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    incoming->reshape(viewport[2], viewport[3]);
    incoming->setupGL();
    incoming->panel()->resize(viewport[2], viewport[3]);
    incoming->panel()->selector->hidden = true;
}
