// What the navigation arrows and the scene list need of the playlist, without knowing scenes:
// its length, the entry on show, the titles, and the one way to change the entry on show.
#pragma once

#include <string>

class SceneNavigator {
public:
    virtual ~SceneNavigator() = default;
    virtual int playlistLength() const = 0;
    virtual int indexOnShow() const = 0;
    // The title of entry `index`; empty outside the playlist.
    virtual std::string titleAt(int index) const = 0;
    // Shows entry `index`; the entry on show and indices outside the playlist are ignored.
    virtual void show(int index) = 0;
};
