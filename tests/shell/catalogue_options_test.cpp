// The catalogue viewer's command line: what each option sets, and every refusal.
#include "shell/catalogue_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "roster/roster.h"

namespace {

// Flattens every field into one line so a single string comparison checks them all. Scene keys are
// joined with a trailing ';', doubles print with six decimals and bools as 0 or 1. The contrast
// word is appended only when highContrast is set, so every other expected line ends at fps.
std::string describe(const CatalogueOptions& o) {
    std::string scenes;
    for (const std::string& key : o.scenes)
        scenes += key + ";";
    return "scenes=" + scenes + " start=" + o.start + " full=" + std::to_string(o.fullscreen) +
           " scale=" + std::to_string(o.uiScale) + " kiosk=" + std::to_string(o.kiosk) +
           " reset=" + std::to_string(o.idleResetSeconds) +
           " tour=" + std::to_string(o.tourSeconds) + " hide=" + std::to_string(o.hideCursor) +
           " help=" + std::to_string(o.help) + " given=" + std::to_string(o.hasUiScale) +
           " titles=" + std::to_string(o.titles) + " fps=" + std::to_string(o.maxFps) +
           (o.highContrast ? " contrast=high" : "");
}

// The empty argument list pins the defaults: scale 1, titles -1 when neither --titles nor
// --no-titles is given, 60 fps, and given=0. The fifth case shows that --ui-scale 1 still sets
// given=1, so hasUiScale records that the option appeared, not that the scale differs.
TEST(CatalogueOptionsTest, EachOptionSetsWhatItNames) {
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    } cases[] = {
        {{},
         "scenes= start= full=0 scale=1.000000 kiosk=0 reset=0.000000 tour=0.000000 hide=0 "
         "help=0 given=0 titles=-1 fps=60"},
        {{"--scenes", "Moebius3,ring,Moebius3", "--start", "ring"},
         "scenes=Moebius3;ring;Moebius3; start=ring full=0 scale=1.000000 kiosk=0 "
         "reset=0.000000 tour=0.000000 hide=0 help=0 given=0 titles=-1 fps=60"},
        {{"--start", "icododeca", "--fullscreen", "--ui-scale", "2.5"},
         "scenes= start=icododeca full=1 scale=2.500000 kiosk=0 reset=0.000000 tour=0.000000 "
         "hide=0 help=0 given=1 titles=-1 fps=60"},
        {{"--kiosk", "--idle-reset", "90", "--tour", "1.5", "--hide-cursor", "--ui-scale", "4"},
         "scenes= start= full=0 scale=4.000000 kiosk=1 reset=90.000000 tour=1.500000 hide=1 "
         "help=0 given=1 titles=-1 fps=60"},
        {{"--ui-scale", "1", "--idle-reset", "86400", "--help"},
         "scenes= start= full=0 scale=1.000000 kiosk=0 reset=86400.000000 tour=0.000000 "
         "hide=0 help=1 given=1 titles=-1 fps=60"},
        {{"--ui-scale", "6", "--titles", "--max-fps", "240"},
         "scenes= start= full=0 scale=6.000000 kiosk=0 reset=0.000000 tour=0.000000 hide=0 "
         "help=0 given=1 titles=1 fps=240"},
        {{"--high-contrast", "--titles"},
         "scenes= start= full=0 scale=1.000000 kiosk=0 reset=0.000000 tour=0.000000 hide=0 "
         "help=0 given=0 titles=1 fps=60 contrast=high"},
        {{"--kiosk", "--no-titles", "--max-fps", "1"},
         "scenes= start= full=0 scale=1.000000 kiosk=1 reset=0.000000 tour=0.000000 hide=0 "
         "help=0 given=0 titles=0 fps=1"},
    };
    for (const Case& c : cases) {
        // A fresh options object for each case keeps one case's settings out of the next.
        CatalogueOptions options;
        const std::string problem = parseCatalogueOptions(c.args, catalogueKeys(), options);
        // An unexpected refusal is reported together with the options as they stand after parsing.
        EXPECT_EQ(problem, "") << describe(options);
        EXPECT_EQ(describe(options), c.expected);
    }
}

// Each refusal is matched by a fragment of its message rather than its whole text, and must fit on
// one line. The --scenes cases cover an empty key at the start, middle and end of the list.
// --start is checked against the playlist whichever of the two options comes first.
TEST(CatalogueOptionsTest, BadInputIsRefusedWithOneLineSayingWhat) {
    struct Case {
        std::vector<std::string> args;
        std::string fragment; // the message contains this
    } cases[] = {
        {{"--scenes", "Moebius,Mobius"}, "unknown exhibit key 'Mobius'; the keys are: Moebius, "},
        {{"--scenes", "Moebius,,ring"}, "has an empty key"},
        {{"--scenes", ""}, "has an empty key"},
        {{"--scenes", "ring,"}, "has an empty key"},
        {{"--scenes"}, "--scenes needs KEY[,KEY...]"},
        {{"--start", "nowhere"}, "unknown exhibit key 'nowhere'"},
        {{"--start"}, "--start needs KEY"},
        {{"--scenes", "Moebius,ring", "--start", "cubeocta"}, "not in the --scenes playlist"},
        {{"--start", "cubeocta", "--scenes", "Moebius"}, "not in the --scenes playlist"},
        {{"--ui-scale", "0.5"}, "--ui-scale '0.5' is not a factor from 1 to 6"},
        {{"--ui-scale", "6.01"}, "is not a factor from 1 to 6"},
        {{"--ui-scale", "2x"}, "is not a factor from 1 to 6"},
        {{"--ui-scale", "nan"}, "is not a factor from 1 to 6"},
        {{"--titles", "--no-titles"}, "cannot be used together"},
        {{"--titles", "--titles"}, "--titles is given twice"},
        {{"--max-fps", "0"}, "--max-fps '0' is not a whole number from 1 to 240"},
        {{"--max-fps", "241"}, "is not a whole number from 1 to 240"},
        {{"--max-fps", "30.5"}, "is not a whole number from 1 to 240"},
        {{"--max-fps"}, "--max-fps needs a whole number"},
        {{"--ui-scale"}, "--ui-scale needs a factor"},
        {{"--idle-reset", "0"}, "--idle-reset '0' is not a number of seconds from 1 to 86400"},
        {{"--idle-reset", "-5"}, "is not a number of seconds"},
        {{"--idle-reset", "86401"}, "is not a number of seconds"},
        {{"--tour", "0.5"}, "--tour '0.5' is not a number of seconds"},
        {{"--tour", "inf"}, "is not a number of seconds"},
        {{"--tour"}, "--tour needs SECONDS"},
        {{"--kiosk", "--kiosk"}, "--kiosk is given twice"},
        {{"--tour", "5", "--tour", "6"}, "--tour is given twice"},
        {{"--fulscreen"}, "unknown option '--fulscreen'"},
        {{"Moebius"}, "unexpected argument 'Moebius'"},
        {{"-"}, "unexpected argument '-'"},
    };
    for (const Case& c : cases) {
        CatalogueOptions options;
        const std::string problem = parseCatalogueOptions(c.args, catalogueKeys(), options);
        // The arguments are joined with spaces only to say which case failed.
        std::string line;
        for (const std::string& arg : c.args)
            line += arg + " ";
        EXPECT_NE(problem.find(c.fragment), std::string::npos)
            << "args: " << line << "\nmessage: " << problem;
        // A newline anywhere in the message fails the case, whatever the fragment.
        EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
    }
}

// Without --motion the choice is System, which leaves the decision to the platform. The value is
// case-sensitive, so 'Full' and an empty string are refused.
TEST(CatalogueOptionsTest, MotionIsFullOrReducedAndOtherwiseAsTheSystemAsks) {
    struct Case {
        std::vector<std::string> args;
        MotionChoice motion;
        std::string refusal; // empty when accepted
    } cases[] = {
        {{}, MotionChoice::System, ""},
        {{"--motion", "full"}, MotionChoice::Full, ""},
        {{"--motion", "reduced"}, MotionChoice::Reduced, ""},
        {{"--kiosk", "--motion", "full", "--tour", "30"}, MotionChoice::Full, ""},
        {{"--motion"}, MotionChoice::System, "--motion needs full or reduced"},
        {{"--motion", "Full"}, MotionChoice::System, "--motion 'Full' is not full or reduced"},
        {{"--motion", "none"}, MotionChoice::System, "--motion 'none' is not full or reduced"},
        {{"--motion", ""}, MotionChoice::System, "--motion '' is not full or reduced"},
        {{"--motion", "full", "--motion", "reduced"},
         MotionChoice::Full,
         "--motion is given twice"},
    };
    for (const Case& c : cases) {
        CatalogueOptions options;
        const std::string problem = parseCatalogueOptions(c.args, catalogueKeys(), options);
        std::string line;
        for (const std::string& arg : c.args)
            line += arg + " ";
        EXPECT_EQ(problem, c.refusal) << line;
        // When a refusal is expected the motion field is not compared, so the Full listed for the
        // twice-given case is never checked.
        if (c.refusal.empty()) {
            EXPECT_EQ(options.motion, c.motion) << line;
        }
    }
}

// The expected factors fit the smaller of width/800 and height/600, held between 1 and 6. For
// example, 1920x1080 gives min(2.4, 1.8) = 1.8, 1080x1920 gives min(1.35, 3.2) = 1.35, 7680x4320
// gives 7.2 cut to 6, and 640x480 gives 0.8 raised to 1.
TEST(CatalogueOptionsTest, TheScreenSizeGivesTheDefaultScale) {
    struct Case {
        int width, height;
        double expected;
    } cases[] = {
        {800, 600, 1.0}, {1920, 1080, 1.8}, {1080, 1920, 1.35}, {3840, 2160, 3.6},
        {640, 480, 1.0}, {7680, 4320, 6.0}, {1600, 1200, 2.0},
    };
    // EXPECT_DOUBLE_EQ allows only four units in the last place, so the factor must come out as
    // these decimal values almost exactly.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(uiScaleForScreen(c.width, c.height), c.expected)
            << c.width << "x" << c.height;
}

// Default options have no scenes, so the playlist is every catalogue key in catalogue order. A
// given --scenes list is returned as it stands, in its own order.
TEST(CatalogueOptionsTest, ThePlaylistIsTheScenesListOrEveryExhibit) {
    CatalogueOptions options;
    EXPECT_EQ(playlistKeys(options, catalogueKeys()), catalogueKeys());
    options.scenes = {"ring", "Moebius"};
    EXPECT_EQ(playlistKeys(options, catalogueKeys()),
              (std::vector<std::string>{"ring", "Moebius"}));
}

TEST(CatalogueOptionsTest, TheHelpTextNamesEveryOptionAndTheKeysOwnToTheCatalogue) {
    const std::string usage = catalogueUsage();
    for (const char* option :
         {"--scenes KEY[,KEY", "--start KEY", "--fullscreen", "--ui-scale F", "--kiosk",
          "--idle-reset SECONDS", "--tour SECONDS", "--hide-cursor", "Ctrl+Alt+Q", "--titles",
          "--no-titles", "--max-fps N", "--high-contrast", "I shows the exhibit's description",
          "--motion full|reduced", "Space pauses", "? shows the keys"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

} // namespace
