// Every process-wide object built before main, in one place so that their order is fixed: the
// shared trackballs first, so that a scene's constructor may use them, then the exhibits,
// family after family in the order of scenes/families.cmake (the first scene creates the
// registry). Each family builds its own exhibits (scenes/FAMILY/FAMILY_exhibits.h) and gives
// their keys and titles there or in their own classes, nowhere else.
#include "roster/roster.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "draw/trackball.h"
#include "roster/families.h"
#include "stage/scene.h"
#include "stage/scene_registry.h"

Trackball kleinTrackball;
Trackball moebiusTrackball(0, 20);
Trackball polyhedraTrackball(10, 20);

namespace {

// Every family's exhibits: built by the first call, which the check at the end of this file
// makes before main.
const std::vector<FamilyExhibits>& families() {
    static const std::vector<FamilyExhibits> built = buildFamilies();
    return built;
}

// The order a lesson takes the families in. A family not named here follows them, in the
// list's order, so that a new one shows up in the catalogue without a change here.
const char* const lessonOrder[] = {"moebius", "ring", "projective", "klein", "polyhedra"};

bool inLessonOrder(const std::string& family) {
    return std::find(std::begin(lessonOrder), std::end(lessonOrder), family) !=
           std::end(lessonOrder);
}

// The viewer's fixed playlist.
const char* const viewerKeys[] = {"Moebius", "Moebius2", "Moebius3", "Moebius5"};

} // namespace

const std::vector<Scene*>& teachingOrder() {
    static const std::vector<Scene*> order = [] {
        std::vector<Scene*> all;
        const auto take = [&all](const FamilyExhibits& family) {
            all.insert(all.end(), family.exhibits.begin(), family.exhibits.end());
        };
        for (const char* name : lessonOrder)
            for (const FamilyExhibits& family : families())
                if (family.family == name)
                    take(family);
        for (const FamilyExhibits& family : families())
            if (!inLessonOrder(family.family))
                take(family);
        return all;
    }();
    return order;
}

const std::vector<std::string>& catalogueKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> all;
        for (const Scene* scene : teachingOrder())
            all.push_back(scene->key());
        return all;
    }();
    return keys;
}

const std::vector<Scene*>& viewerOrder() {
    static const std::vector<Scene*> order = [] {
        std::vector<Scene*> chosen;
        for (const char* key : viewerKeys) {
            const auto found =
                std::find_if(teachingOrder().begin(), teachingOrder().end(),
                             [key](const Scene* scene) { return scene->key() == key; });
            // Only a build without the family could miss one; the viewer would show less.
            if (found == teachingOrder().end()) {
                std::fprintf(stderr, "The viewer's exhibit \"%s\" was not built.\n", key);
                std::exit(2);
            }
            chosen.push_back(*found);
        }
        return chosen;
    }();
    return order;
}

namespace {
void append(const std::vector<Scene*>& scenes) {
    SceneRegistry& registry = SceneRegistry::instance();
    registry.playlist.insert(registry.playlist.end(), scenes.begin(), scenes.end());
}

// An exhibit whose key another took first would never be shown, so the program stops before
// anything opens instead: once the roster is built, and again when a playlist is made, by
// which time a scene built anywhere else exists too.
void stopOnAKeyTakenTwice() {
    const std::string taken = SceneRegistry::instance().keyHeldByAnother(teachingOrder());
    if (!taken.empty()) {
        std::fprintf(stderr, "Two exhibits have the key \"%s\"; each needs its own.\n",
                     taken.c_str());
        std::exit(2);
    }
}

// Built last, after the trackballs: builds every exhibit, through the first call of
// families(), and checks them.
struct RosterCheck {
    RosterCheck() {
        stopOnAKeyTakenTwice();
        for (const Scene* scene : viewerOrder())
            SceneRegistry::instance().fixedPlaylistKeys.push_back(scene->key());
    }
} rosterCheck;
} // namespace

void buildCataloguePlaylist() {
    stopOnAKeyTakenTwice();
    append(teachingOrder());
}
