// The roster: every exhibit built once, family by family in a fixed order, under a key of its
// own; the two playlists made of them; and a program that would build two exhibits with one key
// stopping at start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <sys/wait.h>

#include "roster/families.h"
#include "roster/roster.h"
#include "stage/scene.h"
#include "stage/scene_registry.h"
#include "support/exhibit_keys.h"

namespace {

std::vector<std::string> keysOf(const std::vector<Scene*>& scenes) {
    std::vector<std::string> keys;
    for (const Scene* scene : scenes)
        keys.push_back(scene->key());
    return keys;
}

TEST(Roster, TheViewerShowsTheFourMoebiusExhibitsInOrder) {
    const std::vector<std::string> four = {"Moebius", "Moebius2", "Moebius3", "Moebius5"};
    EXPECT_EQ(keysOf(viewerOrder()), four);
    EXPECT_EQ(SceneRegistry::instance().fixedPlaylistKeys, four)
        << "the registry's buildPlaylist takes them from the roster";
}

TEST(Roster, TheCatalogueShowsEveryExhibitInTeachingOrderEachUnderItsOwnKey) {
    const std::vector<std::string> keys = keysOf(teachingOrder());
    EXPECT_EQ(keys, catalogueKeys());
    EXPECT_EQ(keys, expectedCatalogueKeys());
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
    for (Scene* scene : teachingOrder())
        EXPECT_EQ(SceneRegistry::instance().scenesByKey.at(scene->key()), scene) << scene->key();
    for (Scene* scene : viewerOrder())
        EXPECT_NE(std::find(teachingOrder().begin(), teachingOrder().end(), scene),
                  teachingOrder().end())
            << scene->key() << " is in the viewer's playlist but not the catalogue's";
    EXPECT_EQ(SceneRegistry::instance().keyHeldByAnother(teachingOrder()), "");
}

TEST(Roster, TheFamiliesBuiltTheirExhibitsOnceInTheListsOrder) {
    // The order they were built in, before main: a scene's constructor may rely on those built
    // before it, and the first one creates the registry.
    std::vector<std::string> built = {
        "KleinBottle1", "KleinBottle3", "KleinBottle4",     "KleinBottle5",
        "Moebius",      "Moebius2",     "Moebius3",         "Moebius4",
        "Moebius5",     "Moebius6",     "ProjectivePlane1", "ProjectivePlane2",
        "ring",         "tetratetra",   "cubeocta",         "icododeca"};
#ifdef DIRORAZIV_EXAMPLE_EXHIBIT
    built.push_back("Toro");
#endif
    // Asking the families again gives the same exhibits, not new ones.
    std::vector<Scene*> again;
    for (const FamilyExhibits& family : buildFamilies())
        again.insert(again.end(), family.exhibits.begin(), family.exhibits.end());
    EXPECT_EQ(keysOf(again), built);
    std::vector<Scene*> taught = teachingOrder();
    std::sort(again.begin(), again.end());
    std::sort(taught.begin(), taught.end());
    EXPECT_EQ(again, taught);
}

TEST(Roster, AKeyTakenTwiceStopsTheProgramAtStartAndNamesIt) {
    FILE* pipe = popen(DIRORAZIV_DUPLICATE_KEY_PROBE " 2>&1", "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 2) << output;
    EXPECT_NE(output.find("\"ProjectivePlane1\""), std::string::npos) << output;
    EXPECT_EQ(output.find("started"), std::string::npos) << output;
}

} // namespace
