// Every process-wide object built before main, in one place so that their order is fixed: a
// scene's constructor may use a trackball defined above it, and the first scene creates the
// registry. Each exhibit's key and title are given here or by its own class, nowhere else.
#include "roster/roster.h"

#include <cstdio>
#include <cstdlib>

#include "draw/trackball.h"
#include "scenes/klein/klein_scenes.h"
#include "scenes/moebius/cut_in_three_scene.h"
#include "scenes/moebius/map_scene.h"
#include "scenes/moebius/sliding_scene.h"
#include "scenes/moebius/strip_scene.h"
#include "scenes/moebius/wheels_scene.h"
#include "scenes/polyhedra/dual_polyhedra_scene.h"
#include "scenes/projective/projective_scenes.h"
#include "scenes/ring/woven_band_scene.h"
#include "stage/scene_registry.h"

Trackball kleinTrackball;
static KleinBottle1Scene kleinBottle1;
static KleinBottle3Scene kleinBottle3;
static KleinBottle4Scene kleinBottle4;
static KleinBottle5Scene kleinBottle5;

Trackball moebiusTrackball(0, 20);
static SliderStripScene moebius("Moebius", "Dal quadrato al nastro di Moebius", Plain);
static WheelsScene moebius2;
static SliderStripScene moebius3("Moebius3", "Nastro tagliato in due", CutInTwo);
static SlidingScene moebius4;
static CutInThreeScene moebius5;
static MapScene moebius6;

static CrossCapScene projectivePlane1("ProjectivePlane1");
static CircleBoundaryScene projectivePlane2;

static WovenBandScene ring;

Trackball polyhedraTrackball(10, 20);
static DualPolyhedraScene tetratetra("tetratetra", makeTetrahedron(), tetrahedronFaceColours,
                                     tetrahedronFaceColours, "Tetraedro / tetraedro");
static DualPolyhedraScene cubeocta("cubeocta", makeCube(), cubeFaceColours, octahedronFaceColours,
                                   "Cubo / ottaedro");
static DualPolyhedraScene icododeca("icododeca", makeIcosahedron(), icosahedronFaceColours,
                                    dodecahedronFaceColours, "Icosaedro / dodecaedro");

const std::vector<Scene*>& teachingOrder() {
    static const std::vector<Scene*> order = {
        &moebius,          &moebius2,     &moebius3,     &moebius4,
        &moebius5,         &moebius6,     &ring,         &projectivePlane1,
        &projectivePlane2, &kleinBottle1, &kleinBottle3, &kleinBottle4,
        &kleinBottle5,     &tetratetra,   &cubeocta,     &icododeca};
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
    static const std::vector<Scene*> order = {&moebius, &moebius2, &moebius3, &moebius5};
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

// Built last, once every exhibit exists.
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
