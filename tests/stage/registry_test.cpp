// The scene registry: registration, the playlist and the order of calls when switching scenes.
#include <gtest/gtest.h>

#include "stage/scene_registry.h"
#include "support/recording.h"

namespace {

// The three scenes are static and outlive every test, so SetUp rebuilds the playlist, index,
// panels and log before each one; whatever a test changes on them is undone only by the next
// SetUp.
class RegistryTest : public ::testing::Test {
protected:
    // One log shared by all three scenes, so calls made to different scenes land in a single
    // sequence whose order the tests compare.
    static CallLog log;
    // Built once for the whole run, each registering under its key; the duplicate-key test relies
    // on first already holding "Moebius".
    static RecordingScene first, second, third;

    void SetUp() override {
        registry().playlist = {&first, &second, &third};
        registry().currentIndex = 0;
        for (RecordingScene* scene : {&first, &second, &third}) {
            scene->panel()->resize(0, 0);
            // Every selector starts hidden, so a test that wants one visible sets it itself.
            scene->panel()->selector->hidden = true;
        }
        // Cleared after the panel work above, so the log holds only what the test itself causes.
        log.calls.clear();
    }
    static SceneRegistry& registry() { return SceneRegistry::instance(); }
};

// Defined before the scenes: within one file, statics are initialised in order of definition, and
// each scene is given the log at construction.
CallLog RegistryTest::log;
RecordingScene RegistryTest::first("Moebius", RegistryTest::log);
RecordingScene RegistryTest::second("Moebius2", RegistryTest::log);
RecordingScene RegistryTest::third("Moebius5", RegistryTest::log);

TEST_F(RegistryTest, SelectTellsBothScenesThenPreparesTheNewOne) {
    // From index 0 to 2: the outgoing scene is told first, then the incoming one, and only the
    // incoming one is reshaped and set up.
    registry().select(2);
    EXPECT_EQ(registry().currentIndex, 2);
    // No GL context here: the viewport reads as 0 x 0.
    const std::vector<std::string> expected = {"Moebius.onSwitch", "Moebius5.onSwitch",
                                               "Moebius5.reshape(0,0)", "Moebius5.setupGL"};
    EXPECT_EQ(log.calls, expected);
    EXPECT_TRUE(third.panel()->selector->hidden);
}

TEST_F(RegistryTest, SelectHidesTheColourSelectorOfTheIncomingScene) {
    second.panel()->selector->hidden = false;
    registry().select(1);
    EXPECT_TRUE(second.panel()->selector->hidden);
}

TEST_F(RegistryTest, SelectIgnoresTheCurrentIndexAndIndicesOutsideThePlaylist) {
    first.panel()->selector->hidden = false;
    // 0 is the current index, -1 and 3 lie just outside the three-entry playlist, and ±1000 lie
    // far outside it.
    for (int index : {0, -1, 3, 1000, -1000}) {
        registry().select(index);
        EXPECT_EQ(registry().currentIndex, 0) << "index " << index;
    }
    EXPECT_TRUE(log.calls.empty());
    // The visible selector of the scene on show stays visible.
    EXPECT_FALSE(first.panel()->selector->hidden);
}

TEST_F(RegistryTest, AtAndCurrentFollowThePlaylist) {
    EXPECT_EQ(registry().count(), 3);
    EXPECT_EQ(registry().at(0), &first);
    EXPECT_EQ(registry().at(2), &third);
    // Out of range on either side gives nullptr rather than an entry.
    EXPECT_EQ(registry().at(3), nullptr);
    EXPECT_EQ(registry().at(-1), nullptr);
    registry().playlist.clear();
    EXPECT_EQ(registry().count(), 0);
    // currentIndex is still 0 here, yet current() gives nullptr once the playlist is empty.
    EXPECT_EQ(registry().current(), nullptr) << "an empty playlist shows nothing at index 0";
}

TEST_F(RegistryTest, BuildPlaylistTakesTheFixedKeysInOrderAndSkipsMissingOnes) {
    registry().playlist.clear();
    // Keys are taken in this listed order, so the playlist order comes from this list, not from
    // registration order.
    registry().fixedPlaylistKeys = {"Moebius", "Moebius2", "Moebius3", "Moebius5"};
    registry().buildPlaylist();
    // "Moebius3" is not registered in this program, so it is skipped.
    ASSERT_EQ(registry().count(), 3);
    EXPECT_EQ(registry().at(0), &first);
    EXPECT_EQ(registry().at(1), &second);
    EXPECT_EQ(registry().at(2), &third);
}

TEST_F(RegistryTest, AppendToPlaylistIgnoresUnknownKeysAndAllowsRepeats) {
    registry().playlist.clear();
    registry().appendToPlaylist("no such scene");
    EXPECT_EQ(registry().count(), 0);
    registry().appendToPlaylist("Moebius2");
    registry().appendToPlaylist("Moebius2");
    EXPECT_EQ(registry().count(), 2);
}

TEST_F(RegistryTest, TheFirstSceneRegisteredUnderAKeyKeepsItAndTheOtherIsNamed) {
    CallLog otherLog;
    // Given its own log, so its construction adds nothing to the shared one.
    RecordingScene duplicate("Moebius", otherLog);
    EXPECT_EQ(registry().scenesByKey.at("Moebius"), &first);
    // The check a program's exhibits pass at start: each scene holds its own key.
    EXPECT_EQ(registry().keyHeldByAnother({&second, &duplicate, &third}), "Moebius");
    // The key is still recorded in keysTakenTwice, so it is reported even though every listed
    // scene holds its own key.
    EXPECT_EQ(registry().keyHeldByAnother({&first, &second, &third}), "Moebius")
        << "the key taken twice is named even when the scene asked about is the first";
    registry().keysTakenTwice.clear();
    // With that record gone and each listed scene being the one registered under its key, the
    // empty string means nothing to report.
    EXPECT_EQ(registry().keyHeldByAnother({&first, &second, &third}), "");
    RecordingScene unregistered("never added", otherLog);
    // Removing the entry leaves the scene's key pointing at no scene, the other case that gets
    // reported.
    registry().scenesByKey.erase("never added");
    EXPECT_EQ(registry().keyHeldByAnother({&first, &unregistered}), "never added");
}

TEST_F(RegistryTest, TitleDefaultsToTheKey) {
    EXPECT_EQ(second.title(), "Moebius2");
}

} // namespace
