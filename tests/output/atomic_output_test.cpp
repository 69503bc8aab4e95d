// Whole-or-nothing output files: temporary names within limits, and only regular files replaced.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "output/atomic_output.h"
#include "support/file_contents.h"

namespace {

// Builds a filler that writes the given text and returns an empty string, which
// writeFileAtomically takes as success. A filler that returns any other text makes the write fail
// with that text as the reason.
OutputFiller writing(const std::string& text) {
    return [text](std::FILE* file) -> std::string {
        std::fputs(text.c_str(), file);
        return "";
    };
}

// A fresh folder for each test, removed with everything in it afterwards.
class AtomicOutputTest : public testing::Test {
protected:
    // The per-test folder that mkdtemp made. Every path a test writes lies inside it.
    std::string folder;
    void SetUp() override {
        // mkdtemp replaces the trailing XXXXXX in this writable array and creates the folder. It
        // returns null when that fails.
        char name[] = "/tmp/atomic-output-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
    }
    // Only plain files can be unlinked, and rmdir succeeds only on an empty folder. A test that
    // makes a subfolder must therefore remove it itself, as the target and folder tests do.
    void TearDown() override {
        for (const std::string& entry : entries())
            unlink((folder + "/" + entry).c_str());
        rmdir(folder.c_str());
    }
    // Lists every name in the folder except "." and "..". The list is empty when the folder cannot
    // be opened.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        if (DIR* dir = opendir(folder.c_str())) {
            while (dirent* entry = readdir(dir))
                if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                    names.push_back(entry->d_name);
            closedir(dir);
        }
        return names;
    }
    // Counts the names that contain temporaryMarker, adding the bool as 0 or 1. A nonzero count
    // means a temporary file was left behind.
    int leftovers() const {
        int count = 0;
        for (const std::string& name : entries())
            count += name.find(temporaryMarker) != std::string::npos;
        return count;
    }
};

// The cases imply a 9-character marker plus the 6-character random part, 15 in all. A
// 240-character name plus 15 gives exactly 255. At 241 the name is cut to 240 so the total stays
// 255. With a limit of 12 the name is dropped and only the 15 characters remain.
TEST(TemporaryNameTest, FitsWithinTheLongestNameWheneverTheFinalNameDoes) {
    struct Case {
        size_t nameLength, longest, expectedLength;
    } cases[] = {
        {5, 255, 5 + 9 + 6}, // short: the whole name, the marker and the random part
        {240, 255, 255},     // the longest that keeps the name whole
        {241, 255, 255},     // from here on the name is cut
        {255, 255, 255},
        {10, 12, 15}, // a limit shorter than the marker: marker and random part only
    };
    for (const Case& c : cases) {
        const std::string name(c.nameLength, 'n');
        const std::string t = temporaryNameFor(name, c.longest, "abcdef");
        // The streamed lengths identify the failing case, since every case runs in one loop.
        EXPECT_EQ(t.size(), c.expectedLength) << c.nameLength << " within " << c.longest;
        // The last 15 characters must always be the marker followed by the given random part, even
        // when the name is cut.
        EXPECT_EQ(t.substr(t.size() - 15), std::string(temporaryMarker) + "abcdef");
        // Whatever remains before the suffix must be a leading piece of the final name, never some
        // other part of it.
        EXPECT_EQ(t.substr(0, t.size() - 15), name.substr(0, t.size() - 15));
    }
}

// Two writes to one path: the first creates the file and the second replaces it. Afterwards no
// temporary may remain, and the path must still be a regular file.
TEST_F(AtomicOutputTest, WritesNewFilesAndReplacesRegularOnes) {
    const std::string path = folder + "/picture.png";
    ASSERT_EQ(writeFileAtomically(path, writing("first")), "");
    EXPECT_EQ(fileContents(path), "first");
    ASSERT_EQ(writeFileAtomically(path, writing("second")), "");
    EXPECT_EQ(fileContents(path), "second");
    EXPECT_EQ(leftovers(), 0);
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
}

TEST_F(AtomicOutputTest, NamesUpToTheFolderLimitAreWrittenAndLongerOnesLeaveNothing) {
    // pathconf gives the longest name allowed on the filesystem holding the folder. Demanding more
    // than 20 keeps every length below positive.
    const long nameMax = pathconf(folder.c_str(), _PC_NAME_MAX);
    ASSERT_GT(nameMax, 20);
    // Four lengths are tried. nameMax-15 leaves room for the whole temporary name, and nameMax-14
    // is the first length that forces a cut. The last two approach and reach the limit itself.
    for (long length : {nameMax - 15, nameMax - 14, nameMax - 1, nameMax}) {
        const std::string path = folder + "/" + std::string(size_t(length), 'p');
        EXPECT_EQ(writeFileAtomically(path, writing("x")), "") << "name of " << length;
        EXPECT_EQ(fileContents(path), "x") << "name of " << length;
        // Each file is removed at once, so the emptiness check at the end sees only what the
        // over-long write left.
        unlink(path.c_str());
    }
    // One character over the limit cannot be a final name at all. The write must fail and create
    // nothing, not even a temporary file.
    const std::string tooLong = folder + "/" + std::string(size_t(nameMax) + 1, 'p');
    EXPECT_NE(writeFileAtomically(tooLong, writing("x")), "");
    EXPECT_TRUE(entries().empty());
}

// The filler writes part of its output and then reports a failure. The old content must survive,
// and the problem text must be "cannot write <path>: <reason>".
TEST_F(AtomicOutputTest, AFillerThatFailsLeavesTheOldFileAndNoTemporary) {
    const std::string path = folder + "/kept.png";
    ASSERT_EQ(writeFileAtomically(path, writing("old")), "");
    const std::string problem = writeFileAtomically(path, [](std::FILE* file) -> std::string {
        std::fputs("half", file);
        return "encoder gave up";
    });
    EXPECT_EQ(problem, "cannot write " + path + ": encoder gave up");
    EXPECT_EQ(fileContents(path), "old");
    EXPECT_EQ(leftovers(), 0);
}

TEST_F(AtomicOutputTest, AnythingButARegularFileIsLeftUntouched) {
    const std::string target = folder + "/target.png";
    ASSERT_EQ(writeFileAtomically(target, writing("target")), "");
    struct Case {
        const char* name;
        const char* kind;
        // Creates the non-regular entry and returns 0 on success, like the system calls it wraps.
        // The link cases capture target and folder by reference.
        std::function<int(const std::string&)> make;
        // The file type expected from lstat afterwards, compared against st_mode & S_IFMT.
        mode_t type;
    } cases[] = {
        {"fifo.png", "a FIFO", [](const std::string& p) { return mkfifo(p.c_str(), 0600); },
         S_IFIFO},
        {"link.png", "a symbolic link",
         [&](const std::string& p) { return symlink(target.c_str(), p.c_str()); }, S_IFLNK},
        {"dangling.png", "a symbolic link",
         [&](const std::string& p) { return symlink((folder + "/none").c_str(), p.c_str()); },
         S_IFLNK},
        {"folder.png", "a folder", [](const std::string& p) { return mkdir(p.c_str(), 0700); },
         S_IFDIR},
    };
    for (const Case& c : cases) {
        const std::string path = folder + "/" + c.name;
        // errno is printed so a failure to create a FIFO, link or folder shows its cause.
        ASSERT_EQ(c.make(path), 0) << c.name << ": " << std::strerror(errno);
        // checkOutputTarget's message must include "it is " followed by the kind. The second call
        // streams the full message when this fails.
        EXPECT_NE(checkOutputTarget(path).find(std::string("it is ") + c.kind), std::string::npos)
            << checkOutputTarget(path);
        // Writing over any of these targets must be refused with "will not replace <path>".
        const std::string problem = writeFileAtomically(path, writing("new"));
        EXPECT_NE(problem.find("will not replace " + path), std::string::npos) << problem;
        struct stat info;
        // lstat examines the entry itself rather than what it points to. That lets both links be
        // checked, including the dangling one, which stat would fail on.
        ASSERT_EQ(lstat(path.c_str(), &info), 0) << c.name;
        EXPECT_EQ(info.st_mode & S_IFMT, c.type) << c.name;
        // Folders are removed here because TearDown only unlinks.
        if (c.type == S_IFDIR)
            rmdir(path.c_str());
    }
    // The good link points at target, so target keeping its content shows the write did not follow
    // the link.
    EXPECT_EQ(fileContents(target), "target") << "a link's target is not written through";
    EXPECT_EQ(leftovers(), 0);
    // Looked at only: a device is refused before anything is written.
    EXPECT_NE(checkOutputTarget("/dev/null").find("it is a device"), std::string::npos);
    // A path that does not exist yet is an acceptable target, reported as an empty problem.
    EXPECT_EQ(checkOutputTarget(folder + "/not-there-yet.png"), "");
}

// Creating the same folder twice must succeed both times. A regular file in the way must be
// refused and left intact. A missing parent must make creation fail rather than be created along
// the way.
TEST_F(AtomicOutputTest, OutputFoldersAreMadeOrReusedButNeverInPlaceOfAFile) {
    const std::string made = folder + "/made";
    EXPECT_EQ(makeOutputFolder(made), "");
    EXPECT_EQ(makeOutputFolder(made), "") << "an existing folder is used as it is";
    struct stat info;
    ASSERT_EQ(stat(made.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // Removed here because TearDown cannot remove folders.
    rmdir(made.c_str());

    const std::string file = folder + "/file";
    ASSERT_EQ(writeFileAtomically(file, writing("x")), "");
    EXPECT_NE(makeOutputFolder(file).find("cannot use " + file), std::string::npos);
    EXPECT_EQ(fileContents(file), "x");
    EXPECT_NE(makeOutputFolder(folder + "/no/such/parent"), "");
}

} // namespace
