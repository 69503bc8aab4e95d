// The snapshot renderer's command line: what it accepts and how it says what is wrong.
#include <gtest/gtest.h>

#include "programs/snap/snapshot_options.h"
#include "roster/roster.h"
#include "support/exhibit_keys.h"

namespace {

// Runs parseSnapshotOptions on a fresh SnapshotOptions. If an error pointer is given, the message
// is handed back for the caller to judge. Without one, any non-empty message fails the test, so
// every call below that passes no pointer also asserts that the line is accepted. The options are
// returned either way, even after a refusal.
SnapshotOptions parsed(const std::vector<std::string>& args, std::string* error = nullptr) {
    SnapshotOptions options;
    const std::string problem = parseSnapshotOptions(args, options);
    if (error)
        *error = problem;
    else
        EXPECT_EQ(problem, "");
    return options;
}

// The flags come before the two positional arguments, and each flag that takes a value consumes
// the next argument. Settings are kept in the order given: the control number is parsed, but the
// value stays as text ("0.5"), so the scene can interpret it later.
TEST(SnapshotOptionsTest, OneSceneWithEveryOption) {
    const auto o =
        parsed({"--size", "640x480", "--set", "0=0.5", "--set", "2=1", "--at", "2500", "--turn",
                "30,-12.5", "--background", "255,0,10", "--no-panel", "Moebius", "out.png"});
    // With no mode flag, the first positional argument is the scene key and the second is the
    // output file.
    EXPECT_EQ(o.mode, SnapshotOptions::One);
    EXPECT_EQ(o.key, "Moebius");
    EXPECT_EQ(o.output, "out.png");
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 480);
    // ASSERT rather than EXPECT, so the indexing below cannot run past the end of the list.
    ASSERT_EQ(o.settings.size(), 2u);
    EXPECT_EQ(o.settings[0].control, 0);
    EXPECT_EQ(o.settings[0].value, "0.5");
    EXPECT_EQ(o.settings[1].control, 2);
    EXPECT_TRUE(o.hasTime);
    EXPECT_EQ(o.timeMs, 2500);
    EXPECT_TRUE(o.hasTurn);
    EXPECT_EQ(o.turnX, 30);
    // A turn accepts fractions and negatives, while background channels are whole numbers; only
    // the first and last channels are checked here.
    EXPECT_EQ(o.turnY, -12.5);
    EXPECT_TRUE(o.hasBackground);
    EXPECT_EQ(o.background[0], 255);
    EXPECT_EQ(o.background[2], 10);
    EXPECT_FALSE(o.withPanel);
}

// With only a key and an output, the picture is 800x600 with the panel drawn, and time, turn and
// background stay unset.
TEST(SnapshotOptionsTest, DefaultsAndTheOtherModes) {
    const auto one = parsed({"ring", "ring.png"});
    EXPECT_EQ(one.width, 800);
    EXPECT_EQ(one.height, 600);
    EXPECT_TRUE(one.withPanel);
    EXPECT_FALSE(one.hasTime || one.hasTurn || one.hasBackground);
    // --all takes the folder as its own argument, and other flags may still follow it.
    const auto all = parsed({"--all", "pictures", "--no-panel"});
    EXPECT_EQ(all.mode, SnapshotOptions::All);
    EXPECT_EQ(all.output, "pictures");
    EXPECT_EQ(parsed({"--list"}).mode, SnapshotOptions::List);

    // In model mode, --model's argument is the output file and the single positional argument is
    // the scene key. --set is still allowed, and --model-scale is recorded instead of a size.
    const auto model =
        parsed({"--set", "0=1", "--model", "band.STL", "--model-scale", "20", "Moebius"});
    EXPECT_EQ(model.mode, SnapshotOptions::Model);
    EXPECT_EQ(model.key, "Moebius");
    EXPECT_EQ(model.output, "band.STL");
    EXPECT_EQ(model.modelScale, 20.0);
    ASSERT_EQ(model.settings.size(), 1u);
    // A scale and a size exclude each other, so giving a scale leaves hasModelSize false.
    EXPECT_FALSE(model.hasModelSize) << "a scale instead of a size";
    const auto plain = parsed({"--model", "a.obj", "K"});
    EXPECT_FALSE(plain.hasModelScale);
    EXPECT_EQ(plain.modelSize, 100.0) << "100 mm on the longest side unless asked";
    EXPECT_EQ(parsed({"--model", "a.stl", "--model-size", "62.5", "K"}).modelSize, 62.5);
    // --model-size may come before or after --model. Both ends of the 1 to 1000 range are
    // accepted, as the next line also shows.
    EXPECT_EQ(parsed({"--model-size", "1", "--model", "a.stl", "K"}).modelSize, 1.0);
    EXPECT_EQ(parsed({"--model", "a.stl", "--model-size", "1000", "K"}).modelSize, 1000.0);
    // modelUp holds 0 when not given, otherwise the character 'y' or 'z' itself.
    EXPECT_EQ(parsed({"--model", "a.obj", "K"}).modelUp, 0) << "the format's own choice";
    EXPECT_EQ(parsed({"--model", "a.stl", "--model-up", "y", "K"}).modelUp, 'y');
    EXPECT_EQ(parsed({"--model-up", "z", "--model", "a.obj", "K"}).modelUp, 'z');
}

// A --set key made of lowercase letters and hyphens is kept as a name, with control set to -1. A
// numeric key fills control and leaves name empty. The three kinds of entry keep their
// command-line order.
TEST(SnapshotOptionsTest, ControlsAreGivenByNameOrNumber) {
    const auto one = parsed(
        {"--set", "bend=0.5", "--set", "1=2", "--set", "middle-band=1", "Moebius", "out.png"});
    ASSERT_EQ(one.settings.size(), 3u);
    struct Expected {
        int control;
        const char* name;
        const char* value;
    } settings[] = {{-1, "bend", "0.5"}, {1, "", "2"}, {-1, "middle-band", "1"}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(one.settings[i].control, settings[i].control) << i;
        EXPECT_EQ(one.settings[i].name, settings[i].name) << i;
        EXPECT_EQ(one.settings[i].value, settings[i].value) << i;
    }
    // --sweep NAME=FROM:TO follows the same naming rule as --set, and both ends stay as text. A
    // film takes only the scene key as a positional argument.
    const auto film =
        parsed({"--film", "f.gif", "--sweep", "twist=0:6.5", "--sweep", "0=0:1", "Moebius"});
    ASSERT_EQ(film.sweeps.size(), 2u);
    EXPECT_EQ(film.sweeps[0].name, "twist");
    EXPECT_EQ(film.sweeps[0].control, -1);
    EXPECT_EQ(film.sweeps[0].from, "0");
    EXPECT_EQ(film.sweeps[0].to, "6.5");
    EXPECT_EQ(film.sweeps[1].name, "");
    EXPECT_EQ(film.sweeps[1].control, 0);
    // --list-controls takes the scene key as its own argument, and no output is needed.
    const auto list = parsed({"--list-controls", "ring"});
    EXPECT_EQ(list.mode, SnapshotOptions::ListControls);
    EXPECT_EQ(list.key, "ring");
}

// Each case pairs a refused command line with a part of its message, so the rest of the wording
// may change. What the cases pin down: a size is two decimal numbers joined by one 'x', with no
// spaces; 8193 is out of range, while 8192 passes later. A colour is three integers from 0 to 255.
// A control name may not hold capitals, underscores or a leading hyphen. A turn must fit a float,
// going by the limit quoted in its message, while 1e999, which overflows a double, counts as
// malformed. Film and model extensions are matched without regard to case, and taken from the last
// path part only.
TEST(SnapshotOptionsTest, BadCommandLinesAreRefusedWithAMessage) {
    struct Case {
        std::vector<std::string> args;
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
        {{"--set", "X=1", "K", "o.png"}, "malformed setting"},
        {{"--set", "band_cut=1", "K", "o.png"}, "malformed setting"},
        {{"--set", "-bend=1", "K", "o.png"}, "malformed setting"},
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
        {{"--size", " 800x600", "K", "o.png"}, "malformed size"},
        {{"--size", "800x 600", "K", "o.png"}, "malformed size"},
        {{"--size", "0x320x200", "K", "o.png"}, "malformed size"},
        {{"--at", "0x100", "K", "o.png"}, "malformed time"},
        {{"--at", "9007199254740993", "K", "o.png"}, "malformed time"},
        {{"--turn", "0x1p4,0", "K", "o.png"}, "malformed turn"},
        {{"--turn", "1e39,0", "K", "o.png"},
         "turn '1e39,0' out of range: each part at most 3.40282e+38"},
        {{"--turn", "0,-1e39", "K", "o.png"}, "out of range"},
        {{"--turn", "1e999,0", "K", "o.png"}, "malformed turn"},
        {{"--background", " 1,2,3", "K", "o.png"}, "malformed colour"},
        {{"--set", " 1=0", "K", "o.png"}, "malformed setting"},
        {{"--size", "8193x600", "K", "o.png"}, "out of range"},
        {{"--antialias", "0", "K", "o.png"}, "--antialias needs"},
        {{"--antialias", "5", "K", "o.png"}, "--antialias needs"},
        {{"--antialias", "2.5", "K", "o.png"}, "--antialias needs"},
        {{"--ui-scale", "0.2", "K", "o.png"}, "--ui-scale needs"},
        {{"--ui-scale", "17", "K", "o.png"}, "--ui-scale needs"},
        {{"--ui-scale", "inf", "K", "o.png"}, "--ui-scale needs"},
        {{"--transparent", "--background", "1,2,3", "K", "o.png"}, "cannot be used together"},
        {{"--film"}, "--film needs"},
        {{"--film", "f.gif", "--all", "dir"}, "cannot be used with --all"},
        {{"--film", "f.gif"}, "expected a scene key after"},
        {{"--film", "f.gif", "K", "o.png"}, "expected a scene key after"},
        {{"--film", "f.png", "K"}, "a film goes to OUT.gif or a folder"},
        {{"--frames", "10", "K", "o.png"}, "--frames belongs to a film"},
        {{"--spin", "90", "--all", "dir"}, "--spin belongs to a film"},
        {{"--film", "f.gif", "--frames", "1", "K"}, "--frames needs"},
        {{"--film", "f.gif", "--frames", "1001", "K"}, "--frames needs"},
        {{"--film", "f.gif", "--frames", "ten", "K"}, "--frames needs"},
        {{"--film", "f", "--fps", "0.5", "K"}, "--fps needs"},
        {{"--film", "f", "--fps", "61", "K"}, "--fps needs"},
        {{"--film", "f.GIF", "--fps", "60", "K"}, "a GIF shows at most 50"},
        {{"--film", "f", "--spin", "3601", "K"}, "--spin needs"},
        {{"--film", "f", "--spin", "nan", "K"}, "--spin needs"},
        {{"--film", "f", "--sweep", "0=1", "K"}, "malformed sweep"},
        {{"--film", "f", "--sweep", "0=1:2:3", "K"}, "malformed sweep"},
        {{"--film", "f", "--sweep", "A=1:2", "K"}, "malformed sweep"},
        {{"--film", "f", "--sweep", "bend=1", "K"}, "malformed sweep"},
        {{"--film", "f", "--sweep", "bend=0:1", "--sweep", "bend=1:0", "K"}, "bend is swept twice"},
        {{"--film", "f", "--set", "bend=0", "--sweep", "bend=0:1", "K"}, "both set and swept"},
        {{"--list-controls"}, "--list-controls needs a scene key"},
        {{"--list-controls", "K", "o.png"}, "--list-controls takes one scene key"},
        {{"--list-controls", "K", "--list"}, "--list-controls takes one scene key"},
        {{"--list-controls", "K", "--set", "0=1"}, "--list-controls takes one scene key"},
        {{"--film", "f", "--sweep", "-1=1:2", "K"}, "malformed sweep"},
        {{"--film", "f", "--sweep", "0=0:1", "--sweep", "0=1:0", "K"}, "swept twice"},
        {{"--film", "f", "--set", "1=0", "--sweep", "1=0:1", "K"}, "both set and swept"},
        {{"--film", "f", "--sweep"}, "--sweep needs"},
        {{"--model", "band.png", "K"}, "unknown model format 'band.png'"},
        {{"--model", "band", "K"}, "unknown model format"},
        {{"--model", "dir.stl/band", "K"}, "unknown model format"},
        {{"--model", ".stl", "K"}, "unknown model format"},
        {{"--model"}, "--model needs an output file"},
        {{"--model", "a.stl", "--all", "dir"}, "cannot be used with --all"},
        {{"--all", "dir", "--model", "a.stl"}, "cannot be used with --all"},
        {{"--model", "a.stl", "--film", "f.gif", "K"}, "cannot be used with --film"},
        {{"--film", "f.gif", "--model", "a.stl", "K"}, "cannot be used with --film"},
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
        {{"--model", "a.stl", "--model-size"}, "--model-size needs a length in millimetres"},
        {{"--model", "a.stl", "--model-size", "0", "K"}, "malformed model size '0'"},
        {{"--model", "a.stl", "--model-size", "-100", "K"}, "malformed model size"},
        {{"--model", "a.stl", "--model-size", "0.999", "K"}, "from 1 to 1000"},
        {{"--model", "a.stl", "--model-size", "1000.5", "K"}, "from 1 to 1000"},
        {{"--model", "a.stl", "--model-size", "1e9", "K"}, "malformed model size"},
        {{"--model", "a.stl", "--model-size", "inf", "K"}, "malformed model size"},
        {{"--model", "a.stl", "--model-size", "nan", "K"}, "malformed model size"},
        {{"--model", "a.stl", "--model-size", "100mm", "K"}, "malformed model size"},
        {{"--model", "a.stl", "--model-size", "", "K"}, "malformed model size"},
        {{"--model", "a.stl", "--model-size", "50", "--model-scale", "2", "K"},
         "--model-size and --model-scale cannot be used together"},
        {{"--model-size", "50", "K", "o.png"}, "--model-size applies only with --model"},
        {{"--model", "a.stl", "--model-up", "x", "K"}, "--model-up needs y or z"},
        {{"--model", "a.stl", "--model-up", "Z", "K"}, "--model-up needs y or z"},
        {{"--model", "a.stl", "--model-up"}, "--model-up needs y or z"},
        {{"--model-up", "z", "K", "o.png"}, "--model-up applies only with --model"},
    };
    // If a command line were wrongly accepted, error would be empty and find would return npos, so
    // the case still fails. The last argument and the message are printed to tell the cases apart.
    for (const Case& c : cases) {
        std::string error;
        parsed(c.args, &error);
        EXPECT_NE(error.find(c.expected), std::string::npos)
            << "args ending '" << (c.args.empty() ? "" : c.args.back()) << "' gave: " << error;
    }
}

// parseFiniteNumber accepts only plain decimals: an optional sign, digits with an optional point,
// and an optional exponent with digits. There must be at least one digit before the exponent. Hex,
// surrounding whitespace, inf and nan are refused. A value too large for a double is refused, but
// one too small is kept, as a subnormal or as zero.
TEST(SnapshotOptionsTest, NumbersAreDecimalOnlyAndTinyOnesCount) {
    struct Case {
        const char* text;
        bool accepted;
        double value;
    } cases[] = {
        {"0", true, 0},
        {"-12.5", true, -12.5},
        {"+3", true, 3},
        {".5", true, 0.5},
        {"2.", true, 2},
        {"1e3", true, 1000},
        {"1E-2", true, 0.01},
        {"4.9e-324", true, 4.9e-324}, // the smallest subnormal
        {"1e-400", true, 0},          // below every double: rounds to zero
        {"1.7976931348623157e308", true, 1.7976931348623157e308},
        {"1e309", false, 0},
        {"0x10", false, 0},
        {"0x1p3", false, 0},
        {" 5", false, 0},
        {"5 ", false, 0},
        {"\t5", false, 0},
        {"inf", false, 0},
        {"-infinity", false, 0},
        {"nan", false, 0},
        {"", false, 0},
        {"+", false, 0},
        {".", false, 0},
        {"1e", false, 0},
        {"1e+", false, 0},
        {"e5", false, 0},
        {"1.2.3", false, 0},
        {"--1", false, 0},
    };
    for (const Case& c : cases) {
        // The -99 sentinel shows whether a refused text wrote to the result; the check below
        // requires that it did not.
        double value = -99;
        EXPECT_EQ(parseFiniteNumber(c.text, value), c.accepted) << "'" << c.text << "'";
        if (c.accepted)
            EXPECT_EQ(value, c.value) << "'" << c.text << "'";
        else
            EXPECT_EQ(value, -99) << "'" << c.text << "' left the result alone";
    }

    // parseWholeNumber takes inclusive bounds, here -10 and 100: so 100 passes while 101 and -11
    // fail. No point or exponent is allowed. Text beyond the range of long long is refused without
    // touching the result.
    struct Whole {
        const char* text;
        bool accepted;
        long long value;
    } wholes[] = {
        {"42", true, 42},
        {"-7", true, -7},
        {"+7", true, 7},
        {"100", true, 100},
        {"101", false, 0},
        {"-11", false, 0},
        {"1.0", false, 0},
        {"1e2", false, 0},
        {"0x10", false, 0},
        {" 5", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"99999999999999999999", false, 0},
    };
    // On refusal the value must still be the -99 sentinel, so range checks must happen before any
    // write.
    for (const Whole& w : wholes) {
        long long value = -99;
        EXPECT_EQ(parseWholeNumber(w.text, -10, 100, value), w.accepted) << "'" << w.text << "'";
        EXPECT_EQ(value, w.accepted ? w.value : -99) << "'" << w.text << "'";
    }
}

// 2^31 is accepted, so times are not held in 32 bits. The largest accepted time equals
// latestSnapshotTime, and the bad cases show that one more millisecond is refused.
TEST(SnapshotOptionsTest, TimesReachBeyondThirtyTwoBits) {
    EXPECT_EQ(parsed({"--at", "2147483648", "K", "o.png"}).timeMs, TimeMs(1) << 31);
    EXPECT_EQ(parsed({"--at", "9007199254740992", "K", "o.png"}).timeMs, latestSnapshotTime);
}

// These are the upper limits for a print still: 8192 on a side and antialias 4, with 0 and 5
// refused. A ui-scale of 2.5 lies inside the range, where 0.2 and 17 are refused.
TEST(SnapshotOptionsTest, StillsForPrintAndFilms) {
    const auto still = parsed({"--size", "8192x8192", "--antialias", "4", "--transparent",
                               "--ui-scale", "2.5", "K", "o.png"});
    EXPECT_EQ(still.mode, SnapshotOptions::One);
    EXPECT_EQ(still.width, 8192);
    EXPECT_EQ(still.antialias, 4);
    EXPECT_TRUE(still.transparent);
    EXPECT_TRUE(still.hasUiScale);
    EXPECT_EQ(still.uiScale, 2.5);

    const auto film =
        parsed({"--film", "frames", "--frames", "12", "--fps", "60", "--sweep", "0=-1.5:2",
                "--sweep", "3=2:0", "--spin", "-360", "--set", "1=0", "Moebius"});
    EXPECT_EQ(film.mode, SnapshotOptions::Film);
    EXPECT_EQ(film.key, "Moebius");
    EXPECT_EQ(film.output, "frames");
    // An output without a .gif extension is taken as a folder of frames, so 60 fps is allowed
    // here, while a GIF stops at 50.
    EXPECT_FALSE(filmIsGif(film.output));
    EXPECT_EQ(film.frames, 12);
    EXPECT_EQ(film.fps, 60);
    EXPECT_EQ(film.spinDegrees, -360);
    ASSERT_EQ(film.sweeps.size(), 2u);
    EXPECT_EQ(film.sweeps[0].control, 0);
    EXPECT_EQ(film.sweeps[0].from, "-1.5");
    EXPECT_EQ(film.sweeps[0].to, "2");
    EXPECT_EQ(film.sweeps[1].control, 3);

    // .Gif still counts as a GIF. The film defaults are 50 frames at 25 fps, with no
    // supersampling, transparency or ui-scale.
    const auto plain = parsed({"--film", "Strip.Gif", "K"});
    EXPECT_TRUE(filmIsGif(plain.output));
    EXPECT_EQ(plain.frames, 50);
    EXPECT_EQ(plain.fps, 25);
    EXPECT_EQ(plain.antialias, 1);
    EXPECT_FALSE(plain.transparent || plain.hasUiScale);
}

// The cases fit the smaller of width/800 and height/600. For example, 1600x600 gives min(2, 1) = 1
// and 8192x8192 gives min(10.24, 13.65) = 10.24, so the panel grows only as far as the tighter
// side allows.
TEST(SnapshotOptionsTest, ControlsGrowWithThePictureAgainst800x600) {
    struct Case {
        int width, height;
        double scale;
    } cases[] = {
        {800, 600, 1}, {4000, 3000, 5}, {1600, 600, 1}, {400, 300, 0.5}, {8192, 8192, 10.24}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(defaultUiScale(c.width, c.height), c.scale) << c.width << "x" << c.height;
}

TEST(SnapshotOptionsTest, TheUsageNamesTheProgramAsked) {
    // The snapshot tool and its twin drawing through the portable layer share the text; each
    // must show its own name on every synopsis line and never the other's.
    struct Case {
        const char* program;
        const char* other; // a name that must not appear
    } cases[] = {{"diroraziv-snap", "diroraziv-snap-es"}, {"diroraziv-snap-es", "diroraziv-snap "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        // rfind from position 0 returns 0 only when the usage text begins with this exact first
        // synopsis line.
        const std::string usage = snapshotUsage(c.program);
        EXPECT_EQ(usage.rfind(std::string("usage: ") + c.program + " [options] KEY OUT.png\n", 0),
                  0u)
            << usage;
        // This counts every place the program name is followed by a space, and seven such places
        // are expected. The counter starts one character past each hit, so no hit is counted
        // twice.
        size_t synopses = 0;
        for (size_t at = usage.find(std::string(c.program) + " "); at != std::string::npos;
             at = usage.find(std::string(c.program) + " ", at + 1))
            ++synopses;
        EXPECT_EQ(synopses, 7u) << usage;
        // The other name carries a trailing space in the second case, because "diroraziv-snap" is
        // a prefix of "diroraziv-snap-es" and would otherwise always match.
        EXPECT_EQ(usage.find(c.other), std::string::npos) << usage;
        // The option list must come after the synopses, and its model-up line is the one checked.
        EXPECT_NE(usage.find("  --model-up y|z"), std::string::npos) << "the options follow";
    }
}

// The keys must equal the expected list exactly, order included, and the pairwise loop separately
// confirms that no key appears twice.
TEST(CatalogueTest, ListsEverySceneOnceInTeachingOrder) {
    const auto& keys = catalogueKeys();
    EXPECT_EQ(keys, expectedCatalogueKeys());
    for (size_t i = 0; i < keys.size(); ++i)
        for (size_t j = i + 1; j < keys.size(); ++j)
            EXPECT_NE(keys[i], keys[j]);
}

} // namespace
