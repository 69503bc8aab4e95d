// The benchmark's command line, and the figures it prints: medians, ratios, table and JSON.
#include <gtest/gtest.h>

#include "programs/bench/bench_figures.h"
#include "programs/bench/bench_layer_ratio.h"
#include "programs/bench/bench_memory.h"
#include "programs/bench/bench_options.h"
#include "programs/bench/bench_speed.h"
#include "programs/bench/bench_startup.h"

namespace {

// Each row is a command line and what parsing it must leave: the mode, the run length in seconds,
// the click count and how many scene keys were given. Options a row leaves out keep their
// defaults: 2 s for speed and the other modes, 60 s for --memory. A number straight after --memory
// is its seconds, so "--memory 120 Moebius6" gives 120 s and one key. The number after --startup
// is the count of starts, which leaves seconds at 2. --help still takes the --seconds given before
// it.
TEST(BenchOptionsTest, ModesAndTheirDefaults) {
    const struct {
        std::vector<std::string> args;
        BenchOptions::Mode mode;
        double seconds;
        int clicks;
        size_t keys;
    } cases[] = {
        {{}, BenchOptions::Speed, 2.0, 0, 0},
        {{"icododeca", "Moebius"}, BenchOptions::Speed, 2.0, 0, 2},
        {{"--seconds", "5", "--rounds", "3", "--settle", "0", "--json"},
         BenchOptions::Speed,
         5.0,
         0,
         0},
        {{"--memory", "KleinBottle4"}, BenchOptions::Memory, 60.0, 0, 1},
        {{"--memory", "--seconds", "600", "--interval", "30"}, BenchOptions::Memory, 600.0, 0, 0},
        {{"--memory", "120", "Moebius6"}, BenchOptions::Memory, 120.0, 0, 1},
        {{"--clicks", "1000"}, BenchOptions::Clicks, 2.0, 1000, 0},
        {{"--list"}, BenchOptions::List, 2.0, 0, 0},
        {{"--seconds", "3", "--help"}, BenchOptions::Help, 3.0, 0, 0},
        {{"--passes", "KleinBottle4"}, BenchOptions::Speed, 2.0, 0, 1},
        {{"--startup"}, BenchOptions::Startup, 2.0, 0, 0},
        {{"--startup", "3", "--json"}, BenchOptions::Startup, 2.0, 0, 0},
        {{"--through-layer"}, BenchOptions::ThroughLayer, 2.0, 0, 0},
        {{"--through-layer", "--seconds", "4", "--rounds", "3", "ring"},
         BenchOptions::ThroughLayer,
         4.0,
         0,
         1},
    };
    // A fresh BenchOptions for every row, so no case inherits a value set by the one before.
    for (const auto& c : cases) {
        BenchOptions options;
        const std::string error = parseBenchOptions(c.args, options);
        const std::string line = ::testing::PrintToString(c.args);
        EXPECT_EQ(error, "") << line;
        EXPECT_EQ(options.mode, c.mode) << line;
        EXPECT_EQ(options.seconds, c.seconds) << line;
        EXPECT_EQ(options.clicks, c.clicks) << line;
        EXPECT_EQ(options.keys.size(), c.keys) << line;
    }
}

// Each complaint is only a fragment that must appear somewhere in the error, so the full message
// can say more. Zero and nan are refused like words, as are a fractional round count and a zero
// for --memory or --clicks. Modes that measure different things refuse to share a run.
TEST(BenchOptionsTest, BadCommandLinesSayWhatIsWrong) {
    const struct {
        std::vector<std::string> args;
        const char* complaint;
    } cases[] = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--seconds", "abc"}, "--seconds takes a number"},
        {{"--seconds", "0"}, "--seconds takes a number"},
        {{"--seconds", "nan"}, "--seconds takes a number"},
        {{"--rounds", "2.5"}, "--rounds takes a whole number"},
        {{"--clicks", "0"}, "--clicks takes a number"},
        {{"--memory", "--clicks", "5"}, "separate runs"},
        {{"--clicks", "5", "Moebius"}, "give no keys"},
        {{"--memory", "0"}, "--memory takes a number"},
        {{"--passes", "--memory"}, "--passes times speed"},
        {{"--clicks", "3", "--passes"}, "--passes times speed"},
        {{"--passes", "--reference"}, "without --reference"},
        {{"--startup", "0"}, "--startup takes a number from 1 to 100"},
        {{"--startup", "2.5"}, "--startup takes a whole number"},
        {{"--startup", "Moebius"}, "give no keys"},
        {{"--memory", "--startup"}, "a run of its own"},
        {{"--startup", "--passes"}, "a run of its own"},
        {{"--through-layer", "--memory"}, "without other measurements"},
        {{"--through-layer", "--reference"}, "without other measurements"},
        {{"--passes", "--through-layer"}, "without other measurements"},
    };
    // Only the error is checked here; what parsing leaves in options after a refusal is not.
    for (const auto& c : cases) {
        BenchOptions options;
        const std::string error = parseBenchOptions(c.args, options);
        EXPECT_NE(error.find(c.complaint), std::string::npos)
            << ::testing::PrintToString(c.args) << " gave '" << error << "'";
    }
}

// The same options object is parsed twice, so the second parse has to replace the count the first
// one set.
TEST(BenchOptionsTest, StartsDefaultToFive) {
    BenchOptions options;
    ASSERT_EQ(parseBenchOptions({"--startup"}, options), "");
    EXPECT_EQ(options.starts, 5);
    ASSERT_EQ(parseBenchOptions({"--startup", "12"}, options), "");
    EXPECT_EQ(options.starts, 12);
}

// Medians of unsorted samples: 120,130,200 gives 130; 145,149,150 gives 149; 150,160,170 gives
// 160. The differences are taken between the medians, 160 - 130 = 30 and 160 - 149 = 11, not as
// medians of differences between single starts.
TEST(BenchFiguresTest, StartupTakesMediansAndTheirDifferences) {
    StartupTimes times;
    times.emptyWindowMs = {130, 120, 200};
    times.leastDrawingMs = {150, 145, 149};
    times.viewerMs = {160, 150, 170};
    const std::string table = formatStartupTable(times);
    EXPECT_NE(table.find("median of 3 starts"), std::string::npos) << table;
    struct Row {
        const char* name;
        const char* ms;
    };
    for (const Row row :
         {Row{"empty freeglut window", "130.0"}, Row{"window drawing one of each kind", "149.0"},
          Row{"diroraziv", "160.0"}, Row{"diroraziv - empty window", "30.0"},
          Row{"diroraziv - one of each kind", "11.0"}}) {
        // A table row is the name padded to 36 columns, then the figure right-aligned in 8, so a
        // change to either width breaks every row.
        const std::string line = padRight(row.name, 36) + padLeft(row.ms, 8) + "\n";
        EXPECT_NE(table.find(line), std::string::npos) << line << "\nnot in\n" << table;
    }
    // The JSON gives milliseconds to two decimals, in a fixed key order, on one line ending in a
    // newline.
    EXPECT_EQ(formatStartupJson(times),
              "{\"starts\": 3, \"emptyWindowMs\": 130.00, \"leastDrawingMs\": 149.00, "
              "\"dirorazivMs\": 160.00, \"differenceMs\": 30.00, "
              "\"differenceFromLeastDrawingMs\": 11.00}\n");
}

// Only a scene with passes gets a section of its own. Moebius has none, so no "passes of Moebius"
// heading may appear.
TEST(BenchFiguresTest, PassesFollowTheirScenesTable) {
    SceneSpeed row;
    row.key = "KleinBottle4";
    row.msPerFrame = 4.0;
    row.emptyMsPerFrame = 0.5;
    row.triangles = 1200;
    row.passes = {{"controls only", 0.5, 300}, {"glass film", 3.0, 900}};
    SceneSpeed plain;
    plain.key = "Moebius";
    plain.msPerFrame = 1.0;
    plain.emptyMsPerFrame = 0.5;
    const std::string table = formatSpeedTable({plain, row});
    // The pass rows are searched from this heading onward, so they must follow it and not come
    // before it.
    const size_t section = table.find("passes of KleinBottle4");
    ASSERT_NE(section, std::string::npos) << table;
    EXPECT_EQ(table.find("passes of Moebius"), std::string::npos) << table;
    // Each pass with its ratio to the scene's empty frame, then the whole frame.
    EXPECT_NE(
        table.find("glass film             3.00       333      6.0              900", section),
        std::string::npos)
        << table;
    // The whole frame of 4.00 ms gives 1000 / 4 = 250 frames per second and 4 / 0.5 = 8.0 times
    // the empty frame. Glass film above gives 1000 / 3 ≈ 333, shown as a whole number, and 3 / 0.5
    // = 6.0.
    EXPECT_NE(
        table.find("all                    4.00       250      8.0             1200", section),
        std::string::npos)
        << table;
    const std::string json = formatSpeedJson({plain, row});
    EXPECT_NE(json.find("\"passes\": [{\"name\": \"controls only\", \"msPerFrame\": 0.5000, "
                        "\"trianglesPerFrame\": 300}, {\"name\": \"glass film\""),
              std::string::npos)
        << json;
    // Equal first and last positions mean "passes" occurs once in the JSON, under KleinBottle4
    // only.
    EXPECT_EQ(json.find("passes"), json.rfind("passes")) << "only the scene with passes";
}

// The ratio is the layer's time over the driver's: 7 / 4 = 1.75 for the slow scene and 1.5 / 2 =
// 0.75 for the fast one.
TEST(BenchFiguresTest, LayerRatiosTable) {
    LayerRatio slow;
    slow.key = "KleinBottle4";
    slow.driverMsPerFrame = 4.0;
    slow.layerMsPerFrame = 7.0;
    slow.frames = 500;
    slow.refusedCalls = 6;
    LayerRatio fast;
    fast.key = "ring";
    fast.driverMsPerFrame = 2.0;
    fast.layerMsPerFrame = 1.5;
    fast.frames = 1000;
    fast.refusedCalls = 0;
    const std::string table = formatLayerRatioTable({slow, fast});
    EXPECT_NE(table.find("KleinBottle4            4.00      7.00      1.75     500              6"),
              std::string::npos)
        << table;
    EXPECT_NE(table.find("ring                    2.00      1.50      0.75    1000              0"),
              std::string::npos)
        << table;
    // A default LayerRatio has no driver time, and its ratio comes out as 0 instead of a division
    // by zero.
    EXPECT_EQ(LayerRatio().ratio(), 0) << "no driver time: no ratio";
    const std::string json = formatLayerRatioJson({slow});
    EXPECT_NE(json.find("{\"key\": \"KleinBottle4\", \"driverMsPerFrame\": 4.0000, "
                        "\"layerMsPerFrame\": 7.0000, \"ratio\": 1.7500, \"frames\": 500, "
                        "\"refusedCalls\": 6}"),
              std::string::npos)
        << json;
}

// An empty list has a median of 0. With an even count the two middle values are averaged, so
// 1,2,3,4 gives 2.5.
TEST(BenchFiguresTest, MediansRatiosAndGrowth) {
    EXPECT_EQ(median({}), 0.0);
    EXPECT_EQ(median({3.0}), 3.0);
    EXPECT_EQ(median({5.0, 1.0, 3.0}), 3.0);
    EXPECT_EQ(median({4.0, 1.0, 3.0, 2.0}), 2.5);

    // ratio is msPerFrame over the empty frame, 2 / 0.5 = 4, and frames per second are 1000 / 2 =
    // 500.
    SceneSpeed row;
    row.msPerFrame = 2.0;
    row.emptyMsPerFrame = 0.5;
    EXPECT_EQ(row.ratio(), 4.0);
    EXPECT_EQ(row.framesPerSecond(), 500.0);
    EXPECT_EQ(SceneSpeed{}.ratio(), 0.0) << "no empty frame measured: no ratio";

    // Growth is the last resident figure less the first, 3000 - 1000 = 2000. Spread over 60 s,
    // that is 2000 a minute.
    MemoryTrace idle;
    idle.seconds = {0, 30, 60};
    idle.residentBytes = {1000, 1500, 3000};
    EXPECT_EQ(idle.growth(), 2000);
    EXPECT_EQ(idle.growthPerMinute(), 2000.0);
    // With clicks set, the samples do not stand for elapsed time, so no rate per minute is given.
    MemoryTrace clicks = idle;
    clicks.clicks = 10;
    EXPECT_EQ(clicks.growthPerMinute(), 0.0) << "clicks are counted, not timed";
}

// Settled growth counts from the first sample at 60 s or later when idle, or from the sample after
// the first click when clicking, up to the last sample. Idle case: 1200 - 1000 = 200. Clicks case:
// 650 - 600 = 50. If the starting sample is itself the last one, or no sample reaches a minute,
// there is no figure.
TEST(BenchFiguresTest, SettledGrowthStartsAfterTheFirstClickOrMinute) {
    const struct {
        const char* name;
        std::vector<double> seconds;
        std::vector<long> resident;
        int clicks;
        bool has;
        long bytes;
    } cases[] = {
        {"idle: from the first sample at a minute",
         {0, 30, 60, 90, 120},
         {0, 900, 1000, 1000, 1200},
         0,
         true,
         200},
        {"idle: no sample past a minute before the last", {0, 30, 60}, {0, 900, 1000}, 0, false, 0},
        {"idle: too short", {0, 10}, {0, 5}, 0, false, 0},
        {"clicks: from the first click", {0, 1, 9}, {100, 600, 650}, 1000, true, 50},
        {"one click: nothing after it", {0, 1}, {100, 600}, 1, false, 0},
    };
    for (const auto& c : cases) {
        MemoryTrace t;
        t.seconds = c.seconds;
        t.residentBytes = c.resident;
        t.clicks = c.clicks;
        // bytes starts at -1 and is only checked when a figure is expected, since a false return
        // need not write it.
        long bytes = -1;
        EXPECT_EQ(t.settledGrowth(bytes), c.has) << c.name;
        if (c.has) {
            EXPECT_EQ(bytes, c.bytes) << c.name;
        }
    }
}

// 2.5 ms gives 400 frames per second and 2.5 / 0.5 = 5.0. The table shows the empty frame as
// "0.500 ms". In the JSON, milliseconds take four decimals and the ratio two.
TEST(BenchFiguresTest, TableAndJsonCarryEveryFigure) {
    SceneSpeed row;
    row.key = "icododeca";
    row.msPerFrame = 2.5;
    row.cpuMsPerFrame = 2.25;
    row.emptyMsPerFrame = 0.5;
    row.triangles = 3927;
    const std::string table = formatSpeedTable({row});
    for (const char* part : {"icododeca", "2.50", "400", "2.25", "5.0", "3927", "0.500 ms"})
        EXPECT_NE(table.find(part), std::string::npos) << part << " missing from\n" << table;
    const std::string json = formatSpeedJson({row});
    for (const char* part : {"\"key\": \"icododeca\"", "\"msPerFrame\": 2.5000",
                             "\"ratioToEmpty\": 5.00", "\"trianglesPerFrame\": 3927"})
        EXPECT_NE(json.find(part), std::string::npos) << part << " missing from\n" << json;

    // Sizes are whole mebibytes, built by shifting left 20. Resident memory grows from 100 to 104,
    // which is 4.00 in the table and 4194304 bytes in the JSON. The heap grows from 50 to 52,
    // which is 2.00 and 2097152 bytes. The 1.00 fits the settled growth after the first click, 103
    // to 104.
    MemoryTrace trace;
    trace.key = "Moebius6";
    trace.clicks = 1000;
    trace.seconds = {0, 0.1, 6};
    trace.residentBytes = {100L << 20, 103L << 20, 104L << 20};
    trace.heapBytes = {50L << 20, 51L << 20, 52L << 20};
    const std::string memory = formatMemoryTable({trace});
    for (const char* part : {"Moebius6", "1000", "4.00", "1.00", "2.00"})
        EXPECT_NE(memory.find(part), std::string::npos) << part << " missing from\n" << memory;
    const std::string json2 = formatMemoryJson({trace});
    EXPECT_NE(json2.find("\"growthBytes\": 4194304"), std::string::npos) << json2;
    EXPECT_NE(json2.find("\"heapGrowthBytes\": 2097152"), std::string::npos) << json2;
}

} // namespace
