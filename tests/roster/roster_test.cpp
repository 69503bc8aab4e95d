// The roster: the sixteen exhibits under keys of their own, the two playlists made of them,
// and a program that would build two exhibits with one key stopping at start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <sys/wait.h>

#include "roster/roster.h"
#include "stage/scene.h"
#include "stage/scene_registry.h"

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

TEST(Roster, TheCatalogueShowsSixteenExhibitsEachUnderItsOwnKey) {
    const std::vector<std::string> keys = keysOf(teachingOrder());
    EXPECT_EQ(keys, catalogueKeys());
    EXPECT_EQ(keys.size(), 16u);
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
    for (Scene* scene : teachingOrder())
        EXPECT_EQ(SceneRegistry::instance().scenesByKey.at(scene->key()), scene) << scene->key();
    for (Scene* scene : viewerOrder())
        EXPECT_NE(std::find(teachingOrder().begin(), teachingOrder().end(), scene),
                  teachingOrder().end())
            << scene->key() << " is in the viewer's playlist but not the catalogue's";
    EXPECT_EQ(SceneRegistry::instance().keyHeldByAnother(teachingOrder()), "");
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
