// The snapshot renderer as a user runs it: pictures, reproducibility and every refusal.
#include <csignal>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/app_driver.h"
#include "support/exhibit_keys.h"
#include "support/file_contents.h"

namespace {

// The window's background as read back from the picture; the checks use it to tell background from
// drawing.
const std::array<int, 3> darkBlue = {9, 48, 75};
const std::array<int, 3> arrowColour = {25, 204, 204}; // (0.1, 0.8, 0.8) in 8 bits
// Colours read back from the framebuffer round to the nearest of 256 levels.
const int tolerance = 2;

// Removes any file left at the path, so a check on the new file cannot pass on the output of an
// earlier run; a path with no file is not an error.
std::string freshPath(const std::string& name) {
    const std::string path = artifactPath(name);
    unlink(path.c_str());
    return path;
}

// Leftovers of an interrupted write would carry this marker in their name.
int partialFilesIn(const std::string& folder) {
    // A folder that cannot be opened counts as holding none.
    int count = 0;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir))
            if (std::string(entry->d_name).find(".partial-") != std::string::npos)
                ++count;
        closedir(dir);
    }
    return count;
}

// Each key is looked for together with its tab, so Moebius is not found inside Moebius2; a newline
// count equal to the key count rules out extra lines.
TEST(SnapCli, ListsEveryRegisteredKeyWithItsTitle) {
    const SnapRun run = snap({"--list"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> keys = expectedCatalogueKeys();
    for (const std::string& key : keys)
        EXPECT_NE(run.out.find(key + "\t"), std::string::npos) << key;
    EXPECT_NE(run.out.find("Moebius\tDal quadrato al nastro di Moebius\n"), std::string::npos);
    size_t lines = 0;
    for (char c : run.out)
        lines += c == '\n';
    EXPECT_EQ(lines, keys.size()) << run.out;
}

// --set 0=0 gives the flat square; its centre must be more than 10 levels from the background,
// while the bottom corners and points above and to the left of the square are background within
// the tolerance.
TEST(SnapCli, TheFlatSquareSitsInTheMiddleOfTheDarkBlueWindow) {
    const std::string path = freshPath("snap-moebius.png");
    const SnapRun run = snap({"--set", "0=0", "Moebius", path});
    ASSERT_EQ(run.status, 0) << run.err;
    const RgbImage image = readPng(path);
    ASSERT_EQ(image.width, 800);
    ASSERT_EQ(image.height, 600);
    EXPECT_FALSE(near(image.at(400, 300), darkBlue, 10)) << "the square covers the centre";
    for (auto [x, y] : {std::pair<int, int>{5, 595}, {795, 595}, {400, 150}, {250, 300}})
        EXPECT_TRUE(near(image.at(x, y), darkBlue, tolerance)) << x << "," << y;
    EXPECT_TRUE(near(image.at(60, 20), arrowColour, tolerance)) << "the next arrow";
}

// Each option gets its own run and file: a white background at all four corners, no panel so that
// the arrow's place shows background, and a smaller size.
TEST(SnapCli, BackgroundAndPanelOptions) {
    const std::string white = freshPath("snap-white.png");
    ASSERT_EQ(snap({"--background", "255,255,255", "Moebius", white}).status, 0);
    const RgbImage whiteImage = readPng(white);
    for (auto [x, y] : {std::pair<int, int>{0, 0}, {799, 0}, {0, 599}, {799, 599}})
        EXPECT_TRUE(near(whiteImage.at(x, y), {255, 255, 255}, tolerance)) << x << "," << y;

    const std::string bare = freshPath("snap-no-panel.png");
    ASSERT_EQ(snap({"--no-panel", "Moebius", bare}).status, 0);
    EXPECT_TRUE(near(readPng(bare).at(60, 20), darkBlue, tolerance)) << "no arrow drawn";

    const std::string small = freshPath("snap-small.png");
    ASSERT_EQ(snap({"--size", "320x200", "cubeocta", small}).status, 0);
    const RgbImage smallImage = readPng(small);
    EXPECT_EQ(smallImage.width, 320);
    EXPECT_EQ(smallImage.height, 200);
}

// With the clock fixed by --at, the same time gives byte-identical files and a later time gives a
// different one.
TEST(SnapCli, TheClockMakesAnimationsReproducible) {
    const std::string a = freshPath("snap-wheels-a.png");
    const std::string b = freshPath("snap-wheels-b.png");
    const std::string c = freshPath("snap-wheels-c.png");
    ASSERT_EQ(snap({"--at", "1000", "Moebius2", a}).status, 0);
    ASSERT_EQ(snap({"--at", "1000", "Moebius2", b}).status, 0);
    ASSERT_EQ(snap({"--at", "4000", "Moebius2", c}).status, 0);
    EXPECT_EQ(fileContents(a), fileContents(b)) << "the same time twice gives the same file";
    EXPECT_NE(fileContents(a), fileContents(c)) << "the wheel has moved on";
}

// Two runs without --at must match each other and a run at 16 ms, which shows the default clock is
// fixed at 16 ms rather than read from the real clock.
TEST(SnapCli, WithoutAtAStillIsTheFilmsFirstFrameEveryTime) {
    // The wheels of "Moebius2" roll with the clock: on the real clock two runs would differ.
    const std::string first = freshPath("snap-wheels-default-1.png");
    const std::string second = freshPath("snap-wheels-default-2.png");
    const std::string at16 = freshPath("snap-wheels-at-16.png");
    const std::string later = freshPath("snap-wheels-at-3000.png");
    ASSERT_EQ(snap({"Moebius2", first}).status, 0);
    ASSERT_EQ(snap({"Moebius2", second}).status, 0);
    ASSERT_EQ(snap({"--at", "16", "Moebius2", at16}).status, 0);
    ASSERT_EQ(snap({"--at", "3000", "Moebius2", later}).status, 0);
    EXPECT_EQ(fileContents(first), fileContents(second)) << "the same command twice";
    EXPECT_EQ(fileContents(first), fileContents(at16)) << "the default clock reads 16 ms";
    EXPECT_NE(fileContents(first), fileContents(later)) << "the wheels do move with --at";
}

// One folder holds every scene's picture; a few keys are checked for the requested width, and no
// temporary file may remain.
TEST(SnapCli, AllWritesOnePicturePerScene) {
    const std::string folder = artifactPath("snap-all");
    const SnapRun run = snap({"--all", folder, "--size", "200x150", "--at", "500"});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* key : {"Moebius", "ring", "KleinBottle4", "icododeca"}) {
        const RgbImage image = readPng(folder + "/" + key + ".png");
        EXPECT_EQ(image.width, 200) << key;
    }
    EXPECT_EQ(partialFilesIn(folder), 0);
}

// Every scene's picture depends only on that scene: drawn after all the scenes before it in
// one process, it is the picture drawn alone in a fresh one, pixel for pixel.
TEST(SnapCli, AllDrawsEachSceneAsItIsDrawnAlone) {
    // The keys come from the program's own --list, so every scene it knows is compared.
    const SnapRun list = snap({"--list"});
    ASSERT_EQ(list.status, 0) << list.err;
    struct Case {
        const char* what;
        std::vector<std::string> options;
    } cases[] = {
        {"with the panel", {"--size", "200x150", "--at", "13000"}},
        {"without the panel", {"--size", "200x150", "--at", "13000", "--no-panel"}},
    };
    for (const Case& c : cases) {
        // The folder name ends with the number of options, 4 or 5, so the two cases do not share a
        // folder.
        const std::string folder = artifactPath("snap-all-" + std::to_string(c.options.size()));
        std::vector<std::string> all = c.options;
        all.insert(all.end(), {"--all", folder});
        const SnapRun run = snap(all);
        ASSERT_EQ(run.status, 0) << run.err;
        std::istringstream lines(list.out);
        std::string line;
        size_t scenes = 0;
        while (std::getline(lines, line)) {
            // The key is the text before the tab on each --list line.
            const std::string key = line.substr(0, line.find('\t'));
            const std::string alone = freshPath("snap-alone-" + key + ".png");
            std::vector<std::string> args = c.options;
            args.insert(args.end(), {key, alone});
            ASSERT_EQ(snap(args).status, 0) << key;
            const RgbImage a = readPng(alone), b = readPng(folder + "/" + key + ".png");
            ASSERT_EQ(a.width, b.width) << key;
            ASSERT_EQ(a.height, b.height) << key;
            // Counts pixels that are not exactly equal; there is no tolerance here.
            int differing = 0;
            for (int y = 0; y < a.height; ++y)
                for (int x = 0; x < a.width; ++x)
                    differing += a.at(x, y) != b.at(x, y);
            EXPECT_EQ(differing, 0)
                << key << " " << c.what << ": pixels that differ between alone and after others";
            ++scenes;
        }
        EXPECT_EQ(scenes, expectedCatalogueKeys().size()) << list.out;
    }
}

// Each case gets the output path appended and must exit with status 2, print the quoted fragment
// on standard error, and leave no file. Among them: a hex number, an overflowing number and an
// infinity are refused as settings, and a size with a leading space counts as malformed.
TEST(SnapCli, BadInputIsRefusedWithStatus2AndNoFile) {
    struct Case {
        std::vector<std::string> args; // the output path is appended
        const char* message;
    } cases[] = {
        {{"NoSuchScene"}, "the keys are: KleinBottle1"},
        {{"--set", "2=1", "Moebius"}, "Moebius has no control 2"},
        {{"--set", "0=abc", "Moebius"}, "is not a number"},
        {{"--set", "0=1.5", "Moebius"}, "is not a number from"},
        {{"--set", "1=pi", "Moebius"}, "is a dial"},
        {{"--set", "3=3", "Moebius2"}, "is not a choice from 0 to 2"},
        {{"--set", "0=-1", "Moebius2"}, "is a button"},
        {{"--size", "800by600", "Moebius"}, "malformed size"},
        {{"--background", "0,0,300", "Moebius"}, "malformed colour"},
        {{"--size", " 800x600", "Moebius"}, "malformed size"},
        {{"--turn", "1e39,0", "KleinBottle3"}, "out of range"},
        {{"--turn", "nan,0", "KleinBottle3"}, "malformed turn"},
        {{"--set", "1=0x10", "Moebius"}, "is a dial"},
        {{"--set", "1=1e999", "Moebius"}, "is a dial"},
        {{"--set", "0=inf", "Moebius"}, "is a slider"},
        {{"--at", "0x100", "Moebius2"}, "malformed time"},
    };
    const std::string path = artifactPath("snap-refused.png");
    for (const Case& c : cases) {
        // Removed before each case, so the file check reflects that case alone.
        unlink(path.c_str());
        std::vector<std::string> args = c.args;
        args.push_back(path);
        const SnapRun run = snap(args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(fileExists(path)) << c.message;
    }
}

// An unwritable path is status 1, with a message naming the path; a folder given as the output
// file fails too, and neither run may leave a temporary file in the artifacts folder.
TEST(SnapCli, AFileThatCannotBeWrittenIsStatus1) {
    const SnapRun run = snap({"Moebius", "/nonexistent-folder/picture.png"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot write /nonexistent-folder/picture.png"), std::string::npos)
        << run.err;
    EXPECT_NE(snap({"Moebius", artifactPath("")}).status, 0) << "a folder as the output file";
    EXPECT_EQ(partialFilesIn(artifactPath("")), 0);
}

TEST(SnapCli, NoDisplayIsStatus1AndMakesNothing) {
    // DISPLAY is saved, removed for the two runs and put back before any check, so a failing check
    // does not leave it removed for later tests.
    const char* display = getenv("DISPLAY");
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    const std::string path = freshPath("snap-no-display.png");
    const std::string folder = artifactPath("snap-no-display-folder");
    // Removed first, so a folder found afterwards could only have been made by this run.
    rmdir(folder.c_str());
    const SnapRun one = snap({"Moebius", path});
    const SnapRun all = snap({"--all", folder});
    setenv("DISPLAY", saved.c_str(), 1);
    for (const SnapRun& run : {one, all}) {
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("no X display"), std::string::npos) << run.err;
    }
    EXPECT_FALSE(fileExists(path));
    EXPECT_FALSE(fileExists(folder)) << "the folder is made only once there is a display";
}

// A display number no server holds now, from those this test owns.
int freeDisplayNumber() {
    // Starts at 400 plus the process id modulo 100, so separate test processes tend to try
    // different numbers, and skips any number that has an X lock file or socket; the loop ends
    // only when it finds a free one.
    for (int number = 400 + getpid() % 100;; ++number)
        if (!fileExists("/tmp/.X" + std::to_string(number) + "-lock") &&
            !fileExists("/tmp/.X11-unix/X" + std::to_string(number)))
            return number;
}

// A server that resets as its last client leaves drops a connection made during the reset, as
// one that is not up yet refuses it: the tool waits a moment for its display in both cases.
TEST(SnapCli, ADisplayThatComesUpAMomentLaterIsWaitedFor) {
    const std::string display = ":" + std::to_string(freeDisplayNumber());
    // The child becomes the display server, while the parent runs the tool against that display at
    // once.
    const pid_t server = fork();
    ASSERT_GE(server, 0);
    if (server == 0) {
        // Keeps any library preloaded into the test out of the server.
        unsetenv("LD_PRELOAD");
        // The case itself, not a wait for a result: the server starts 300 ms after the tool.
        const timespec pause = {0, 300 * 1000 * 1000};
        nanosleep(&pause, nullptr);
        execlp("Xvfb", "Xvfb", display.c_str(), "-noreset", "-nolisten", "tcp", "-screen", "0",
               "640x480x24", static_cast<char*>(nullptr));
        // Reached only if execlp fails; _exit leaves the child without running the parent's exit
        // handlers or flushing its buffers a second time.
        _exit(127);
    }
    const std::string saved = getenv("DISPLAY") ? getenv("DISPLAY") : "";
    setenv("DISPLAY", display.c_str(), 1);
    const std::string path = freshPath("snap-late-display.png");
    const SnapRun run = snap({"--size", "40x30", "Moebius", path});
    setenv("DISPLAY", saved.c_str(), 1);
    // The server is stopped and reaped before the checks, so it does not outlive a failing check.
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readPng(path).width, 40);
}

TEST(SnapCli, NamesUpToTheLongestAllowedAreWritten) {
    // The longest file name the artifacts folder allows; it must exceed 20 so that the shorter
    // case is still a real name.
    const long nameMax = pathconf(artifactPath("").c_str(), _PC_NAME_MAX);
    ASSERT_GT(nameMax, 20);
    // The two lengths are the limit less 14 and the limit itself, so with 255 they are 241 and
    // 255; the name is length minus 4 letters plus ".png", so its total is exactly that length.
    for (long length : {nameMax - 14, nameMax}) {
        std::string name(size_t(length) - 4, 'n');
        name += ".png";
        const std::string path = freshPath(name);
        const SnapRun run = snap({"--size", "40x30", "tetratetra", path});
        EXPECT_EQ(run.status, 0) << "name of " << length << ": " << run.err;
        EXPECT_EQ(readPng(path).width, 40) << "name of " << length;
        unlink(path.c_str());
    }
    EXPECT_EQ(partialFilesIn(artifactPath("")), 0);
}

// Sets up a FIFO, a symbolic link to a text file and, inside a folder, a FIFO named like a scene's
// picture; each run must stop with status 1 and say what kind of file the path is.
TEST(SnapCli, OnlyARegularFileIsReplaced) {
    const std::string target = freshPath("snap-link-target.txt");
    std::ofstream(target) << "keep me";
    const std::string fifo = freshPath("snap-fifo.png");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string link = freshPath("snap-link.png");
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    const std::string folder = artifactPath("snap-all-fifo");
    mkdir(folder.c_str(), 0755);
    const std::string fifoInFolder = folder + "/ring.png";
    unlink(fifoInFolder.c_str());
    ASSERT_EQ(mkfifo(fifoInFolder.c_str(), 0600), 0);

    struct Case {
        std::vector<std::string> args;
        std::string path, kind;
    } cases[] = {
        {{"Moebius", fifo}, fifo, "a FIFO"},
        {{"Moebius", link}, link, "a symbolic link"},
        {{"--all", folder}, fifoInFolder, "a FIFO"},
    };
    for (const Case& c : cases) {
        const SnapRun run = snap(c.args);
        EXPECT_EQ(run.status, 1) << c.path;
        EXPECT_NE(run.err.find("will not replace " + c.path + ": it is " + c.kind),
                  std::string::npos)
            << run.err;
    }
    // lstat rather than stat, so the link itself is checked and not its target.
    struct stat info;
    ASSERT_EQ(lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    ASSERT_EQ(lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(fileContents(target), "keep me");
    ASSERT_EQ(lstat(fifoInFolder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    // No Moebius picture in the folder means --all refused before drawing any scene, not only when
    // it reached ring.
    EXPECT_FALSE(fileExists(folder + "/Moebius.png")) << "refused before anything is drawn";
    for (const std::string& path : {fifo, link, fifoInFolder, target})
        unlink(path.c_str());
    rmdir(folder.c_str());
}

// 4.9e-324 is the smallest positive double, a denormal; it must still be read as a number and
// accepted within the slider's range.
TEST(SnapCli, TinyNumbersAreNumbers) {
    const std::string path = freshPath("snap-tiny.png");
    const SnapRun run = snap({"--set", "0=4.9e-324", "--size", "40x30", "Moebius", path});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fileExists(path));
}

} // namespace
