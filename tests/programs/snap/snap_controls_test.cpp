// The snapshot tool's controls by name as a user runs it: the list of each exhibit's controls,
// names that act as their numbers do, and a name the exhibit does not have.
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <unistd.h>

#include "roster/roster.h"
#include "stage/scene.h"
#include "stage/scene_registry.h"
#include "support/app_driver.h"
#include "support/file_contents.h"

namespace {

// Removes any file left at the path by an earlier run.
std::string freshPath(const std::string& name) {
    const std::string path = artifactPath(name);
    unlink(path.c_str());
    return path;
}

// Each line must read as a number, a name and one of the four kind names, numbered in order from
// 0; there must be as many lines as own controls and as many distinct names.
TEST(SnapControls, ListsTheOwnControlsOfEveryExhibit) {
    for (const std::string& key : catalogueKeys()) {
        const SnapRun run = snap({"--list-controls", key});
        ASSERT_EQ(run.status, 0) << key << ": " << run.err;
        const size_t own =
            SceneRegistry::instance().scenesByKey.at(key)->panel()->ownControls().size();
        std::istringstream lines(run.out);
        std::string line;
        std::set<std::string> names;
        size_t count = 0;
        while (std::getline(lines, line)) {
            std::istringstream fields(line);
            size_t number;
            std::string name, kind;
            ASSERT_TRUE(fields >> number >> name >> kind) << key << ": " << line;
            EXPECT_EQ(number, count) << line;
            EXPECT_TRUE(kind == "slider" || kind == "dial" || kind == "row" || kind == "button")
                << line;
            // Six zeros in a row would show fixed-point printing such as 1.000000; the ranges must
            // be printed as plain numbers.
            EXPECT_EQ(line.find("000000"), std::string::npos) << "plain numbers: " << line;
            names.insert(name);
            ++count;
        }
        EXPECT_EQ(count, own) << key;
        EXPECT_EQ(names.size(), own) << key << " lists a name twice";
    }
}

// Refused with status 2 and nothing on standard output.
TEST(SnapControls, ListingAnUnknownKeyIsRefused) {
    const SnapRun run = snap({"--list-controls", "NoSuchScene"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("unknown scene key 'NoSuchScene'"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

// Each exhibit is drawn twice, once by names and once by the numbers those names stand for, with
// the same size and a fixed clock so Moebius2's wheels sit in the same place; the two files must
// be equal byte for byte. Here edge and section are 2 and 3 of ProjectivePlane1, and style is 3 of
// Moebius2.
TEST(SnapControls, NamesDrawWhatTheirNumbersDraw) {
    struct Case {
        const char* key;
        std::vector<std::string> byName, byNumber;
    } cases[] = {
        {"Moebius", {"--set", "bend=0.3", "--set", "twist=1"}, {"--set", "0=0.3", "--set", "1=1"}},
        {"ProjectivePlane1",
         {"--set", "edge=3", "--set", "section=2"},
         {"--set", "2=3", "--set", "3=2"}},
        {"Moebius2",
         {"--set", "add-wheel=2", "--set", "style=1"},
         {"--set", "0=2", "--set", "3=1"}},
    };
    for (const Case& c : cases) {
        std::string pictures[2];
        const std::vector<std::string>* settings[2] = {&c.byName, &c.byNumber};
        for (int i = 0; i < 2; ++i) {
            // 'a' or 'b' in the file name keeps the two pictures apart.
            const std::string path =
                freshPath(std::string("named-") + c.key + char('a' + i) + ".png");
            std::vector<std::string> args = *settings[i];
            for (const char* option : {"--size", "160x120", "--at", "1000"})
                args.push_back(option);
            args.push_back(c.key);
            args.push_back(path);
            const SnapRun run = snap(args);
            ASSERT_EQ(run.status, 0) << c.key << ": " << run.err;
            pictures[i] = fileContents(path);
        }
        // A non-empty file is required, so two missing pictures cannot pass as equal.
        EXPECT_FALSE(pictures[0].empty()) << c.key;
        EXPECT_EQ(pictures[0], pictures[1]) << c.key;
    }
    // And the name really moved something: the flat square is not the bent band.
    const std::string flat = freshPath("named-flat.png");
    ASSERT_EQ(snap({"--size", "160x120", "--set", "bend=0", "Moebius", flat}).status, 0);
    const std::string bent = freshPath("named-bent.png");
    ASSERT_EQ(snap({"--size", "160x120", "--set", "bend=1", "Moebius", bent}).status, 0);
    EXPECT_NE(fileContents(flat), fileContents(bent));
}

// Each message is matched with its newline, and standard error must hold exactly one newline, so
// every refusal is a single line.
TEST(SnapControls, ABadNameIsStatus2WithTheExhibitsNames) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--set", "bnd=1", "Moebius"},
         "Moebius has no control named 'bnd'; its controls are: bend, twist\n"},
        {{"--set", "twist=1", "cubeocta"}, "its controls are: morph\n"},
        {{"--set", "bend=1", "Moebius6"}, "it has no controls of its own\n"},
        {{"--film", "OUT", "--sweep", "slide=0:1", "Moebius"}, "no control named 'slide'"},
        {{"--set", "bend=2", "Moebius"},
         "control bend of Moebius is a slider: '2' is not a "
         "number from 0 to 1\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // A film case puts its GIF path in place of OUT right after --film; every other case gets
        // a picture path at the end.
        if (args[0] != "--film")
            args.push_back(freshPath("named-refused.png"));
        else
            args[1] = freshPath("named-refused.gif");
        const SnapRun run = snap(args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << "one line: " << run.err;
    }
}

} // namespace
