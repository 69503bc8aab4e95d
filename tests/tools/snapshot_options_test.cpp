// The snapshot renderer's command line: what it accepts and how it says what is wrong.
#include <gtest/gtest.h>

#include "tools/catalogue.h"
#include "tools/snapshot_options.h"

namespace {

// Without `error`, any message from the parser fails the test. With it, the message is only handed
// back, so each failure case checks its own text. The options are returned either way, filled in
// as far as the parser got.
SnapshotOptions parsed(const std::vector<std::string>& args, std::string* error = nullptr) {
    SnapshotOptions options;
    const std::string problem = parseSnapshotOptions(args, options);
    if (error)
        *error = problem;
    else
        EXPECT_EQ(problem, "");
    return options;
}

TEST(SnapshotOptionsTest, OneSceneWithEveryOption) {
    // The options come before the scene key and the output file; `--set` may repeat, and each use
    // adds one setting in order.
    const auto o = parsed({"--size", "640x480", "--set", "0=0.5", "--set", "2=1", "--at", "2500",
                           "--turn", "30,-12.5", "--background", "255,0,10", "--no-panel",
                           "Moebius", "out.png"});
    EXPECT_EQ(o.mode, SnapshotOptions::One);
    EXPECT_EQ(o.key, "Moebius");
    EXPECT_EQ(o.output, "out.png");
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 480);
    // ASSERT stops the test here, so `settings[1]` below is never read when fewer than two
    // settings came back.
    ASSERT_EQ(o.settings.size(), 2u);
    EXPECT_EQ(o.settings[0].control, 0);
    EXPECT_EQ(o.settings[0].value, "0.5");
    EXPECT_EQ(o.settings[1].control, 2);
    EXPECT_TRUE(o.hasTime);
    EXPECT_EQ(o.timeMs, 2500);
    EXPECT_TRUE(o.hasTurn);
    // Exact comparisons hold: 30 and -12.5 are exact in a double.
    EXPECT_EQ(o.turnX, 30);
    EXPECT_EQ(o.turnY, -12.5);
    EXPECT_TRUE(o.hasBackground);
    EXPECT_EQ(o.background[0], 255);
    EXPECT_EQ(o.background[2], 10);
    EXPECT_FALSE(o.withPanel);
}

TEST(SnapshotOptionsTest, DefaultsAndTheOtherModes) {
    // Only a key and a file: the size defaults to 800 x 600 and the panel is drawn, with no time,
    // turn or background given.
    const auto one = parsed({"ring", "ring.png"});
    EXPECT_EQ(one.width, 800);
    EXPECT_EQ(one.height, 600);
    EXPECT_TRUE(one.withPanel);
    EXPECT_FALSE(one.hasTime || one.hasTurn || one.hasBackground);
    // With `--all` the folder stands in `output`; `--no-panel` is still accepted there.
    const auto all = parsed({"--all", "pictures", "--no-panel"});
    EXPECT_EQ(all.mode, SnapshotOptions::All);
    EXPECT_EQ(all.output, "pictures");
    EXPECT_EQ(parsed({"--list"}).mode, SnapshotOptions::List);

    // Unlike `--all`, `--model` accepts settings; the model file goes in `output` and the one
    // positional argument is the key.
    const auto model = parsed({"--set", "0=1", "--model", "band.STL", "--model-scale", "20",
                               "Moebius"});
    EXPECT_EQ(model.mode, SnapshotOptions::Model);
    EXPECT_EQ(model.key, "Moebius");
    EXPECT_EQ(model.output, "band.STL");
    EXPECT_EQ(model.modelScale, 20.0);
    ASSERT_EQ(model.settings.size(), 1u);
    // Without `--model-scale` the scale is 1.0.
    EXPECT_EQ(parsed({"--model", "a.obj", "K"}).modelScale, 1.0) << "the scene's own units";
}

TEST(SnapshotOptionsTest, BadCommandLinesAreRefusedWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        // Each case names only part of the message, so the rest of the wording may change without
        // failing it.
        const char* expected; // a part of the message
    } cases[] = {
        {{"--size", "800", "K", "o.png"}, "malformed size"},
        {{"--size", "800x", "K", "o.png"}, "malformed size"},
        {{"--size", "axb", "K", "o.png"}, "malformed size"},
        {{"--size", "0x600", "K", "o.png"}, "out of range"},
        {{"--size", "99999x600", "K", "o.png"}, "out of range"},
        {{"--size"}, "--size needs"},
        {{"--background", "1,2", "K", "o.png"}, "malformed colour"},
        {{"--background", "1,2,256", "K", "o.png"}, "malformed colour"},
        {{"--background", "-1,2,3", "K", "o.png"}, "malformed colour"},
        {{"--background", "red,0,0", "K", "o.png"}, "malformed colour"},
        {{"--set", "x=1", "K", "o.png"}, "malformed setting"},
        {{"--set", "1", "K", "o.png"}, "malformed setting"},
        {{"--set", "-1=0", "K", "o.png"}, "negative"},
        {{"--at", "soon", "K", "o.png"}, "malformed time"},
        {{"--at", "5", "K", "o.png"}, "malformed time"},
        {{"--turn", "1", "K", "o.png"}, "malformed turn"},
        {{"--turn", "1,nan", "K", "o.png"}, "malformed turn"},
        {{"--frobnicate", "K", "o.png"}, "unknown option"},
        {{"K"}, "expected a scene key and an output file"},
        {{"K", "o.png", "extra"}, "expected a scene key and an output file"},
        {{}, "expected a scene key and an output file"},
        {{"--all", "dir", "K"}, "--all takes a folder"},
        {{"--all", "dir", "--set", "0=1"}, "cannot be used with --all"},
        {{"--list", "K"}, "--list takes no other arguments"},
        {{"--model", "band.png", "K"}, "unknown model format 'band.png'"},
        {{"--model", "band", "K"}, "unknown model format"},
        {{"--model", "dir.stl/band", "K"}, "unknown model format"},
        {{"--model", ".stl", "K"}, "unknown model format"},
        {{"--model"}, "--model needs an output file"},
        {{"--model", "a.stl", "--all", "dir"}, "cannot be used with --all"},
        {{"--all", "dir", "--model", "a.stl"}, "cannot be used with --all"},
        {{"--model", "a.stl"}, "takes one scene key"},
        {{"--model", "a.stl", "K", "o.png"}, "takes one scene key"},
        {{"--model", "a.stl", "--list"}, "--list takes no other arguments"},
        {{"--model-scale", "10", "K", "o.png"}, "applies only with --model"},
        {{"--model", "a.stl", "--model-scale", "0", "K"}, "malformed scale '0'"},
        {{"--model", "a.stl", "--model-scale", "-5", "K"}, "malformed scale"},
        {{"--model", "a.stl", "--model-scale", "inf", "K"}, "malformed scale"},
        {{"--model", "a.stl", "--model-scale", "nan", "K"}, "malformed scale"},
        {{"--model", "a.stl", "--model-scale", "1e7", "K"}, "malformed scale"},
        {{"--model", "a.stl", "--model-scale", "ten", "K"}, "malformed scale"},
        {{"--model", "a.stl", "--model-scale"}, "--model-scale needs"},
    };
    // The case's last argument is printed with the message it gave, so a failing case can be told
    // apart from the others.
    for (const Case& c : cases) {
        std::string error;
        parsed(c.args, &error);
        EXPECT_NE(error.find(c.expected), std::string::npos)
            << "args ending '" << (c.args.empty() ? "" : c.args.back()) << "' gave: " << error;
    }
}

// The catalogue is checked against the same 16 shipped keys, with spot checks at the first, fifth,
// seventh and last places.
TEST(CatalogueTest, ListsEverySceneOnceInTeachingOrder) {
    const auto& keys = catalogueKeys();
    ASSERT_EQ(keys.size(), 16u);
    EXPECT_EQ(keys.front(), "Moebius");
    EXPECT_EQ(keys[4], "Moebius5");
    EXPECT_EQ(keys[6], "ring");
    EXPECT_EQ(keys.back(), "icododeca");
    // Every pair is compared once, which for 16 keys is 120 comparisons.
    for (size_t i = 0; i < keys.size(); ++i)
        for (size_t j = i + 1; j < keys.size(); ++j)
            EXPECT_NE(keys[i], keys[j]);
}

} // namespace
