// The Debian package as a technician gets it: built with cpack, unpacked into a temporary
// root, and every program, menu entry, icon and manual page checked from there.
#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "support/app_driver.h"
#include "support/exhibit_keys.h"
#include "support/file_contents.h"

namespace {

// The viewer's background as read back from its pictures.
const std::array<int, 3> darkBlue = {9, 48, 75};
// Colours read back from the framebuffer round to the nearest of 256 levels.
const int tolerance = 2;

// stat follows links, so a link to an executable regular file also counts. X_OK is checked for the
// user running the tests.
bool isExecutable(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

struct Outcome {
    int status;
    std::string out, err;
};

// runProgram fills the captured standard output and error and returns the exit status.
Outcome run(const std::vector<std::string>& args) {
    Outcome result;
    result.status = runProgram(args, &result.out, &result.err);
    return result;
}

std::ostream& operator<<(std::ostream& stream, const Outcome& r) {
    return stream << "status " << r.status << "\nstdout:\n" << r.out << "\nstderr:\n" << r.err;
}

// The package, built and unpacked once for every test; removed when they are done.
class InstalledPackage : public ::testing::Test {
protected:
    static std::string folder; // holds the .deb and the unpacked root
    static std::string deb;
    static std::string root;
    static std::string problem; // why the package could not be built or unpacked

    // Suite setup records its failure in problem rather than asserting. SetUp then fails every
    // test with that message.
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/diroraziv-package-XXXXXX";
        if (!mkdtemp(pattern)) {
            problem = "cannot make a temporary folder";
            return;
        }
        folder = pattern;
        const Outcome built =
            run({CPACK_COMMAND, "-G", "DEB", "-B", folder, "--config", CPACK_CONFIG});
        // Any file ending in .deb in the build folder is taken. If cpack made several, the last
        // one listed wins.
        for (const std::string& name : filesIn(folder))
            if (name.size() > 4 && name.substr(name.size() - 4) == ".deb")
                deb = folder + "/" + name;
        if (built.status != 0 || deb.empty()) {
            std::ostringstream message;
            message << "cpack made no package:\n" << built;
            problem = message.str();
            return;
        }
        root = folder + "/root";
        // dpkg-deb -x unpacks the package's files under root without installing them or running
        // its scripts.
        const Outcome unpacked = run({"dpkg-deb", "-x", deb, root});
        if (unpacked.status != 0) {
            std::ostringstream message;
            message << "dpkg-deb -x failed:\n" << unpacked;
            problem = message.str();
        }
    }

    // One rm -rf removes the package and the unpacked root together. It is skipped when no folder
    // was made.
    static void TearDownTestSuite() {
        if (!folder.empty())
            run({"rm", "-rf", folder});
    }

    void SetUp() override { ASSERT_EQ(problem, ""); }

    static std::string bin(const std::string& program) { return root + "/usr/bin/" + program; }

    // The programs the package must hold.
    static std::vector<std::string> programs() {
        std::vector<std::string> names = {"diroraziv", "diroraziv-catalogue", "diroraziv-snap"};
        // HAS_BENCH comes from the build and says whether the bench program was built.
        if (HAS_BENCH)
            names.push_back("diroraziv-bench");
        return names;
    }

    // dpkg-deb -f prints one control field. Trailing newlines are cut, and value stays empty if
    // the field or the tool fails.
    static std::string field(const std::string& name) {
        std::string value;
        runTool({"dpkg-deb", "-f", deb, name}, &value);
        while (!value.empty() && value.back() == '\n')
            value.pop_back();
        return value;
    }
};

std::string InstalledPackage::folder;
std::string InstalledPackage::deb;
std::string InstalledPackage::root;
std::string InstalledPackage::problem;

TEST_F(InstalledPackage, HoldsEveryProgramAndNothingElseInBin) {
    std::vector<std::string> expected = programs();
    std::sort(expected.begin(), expected.end());
    // Compared against the sorted list, so filesIn must give names in sorted order. Any extra file
    // in usr/bin fails the test.
    EXPECT_EQ(filesIn(root + "/usr/bin"), expected);
    for (const std::string& program : expected)
        EXPECT_TRUE(isExecutable(bin(program))) << program;
}

TEST_F(InstalledPackage, ControlFieldsNameTheVersionMaintainerAndFoundDependencies) {
    EXPECT_EQ(field("Package"), "diroraziv");
    EXPECT_EQ(field("Version"), PROJECT_VERSION);
    EXPECT_EQ(field("Section"), "education");
    const std::string maintainer = field("Maintainer");
    // Checks for the "Name <address>" form.
    EXPECT_NE(maintainer.find('<'), std::string::npos) << maintainer;
    EXPECT_NE(maintainer.find('@'), std::string::npos) << maintainer;
    const std::string description = field("Description");
    // In a multi-line Description, continuation lines start with a space, so "\n " marks a long
    // description.
    EXPECT_NE(description.find("\n "), std::string::npos)
        << "a summary line and a long description:\n"
        << description;
    // Read from the programs by dpkg-shlibdeps: the libraries they link, with versions.
    const std::string depends = field("Depends");
    // "libc6 (>=" demands a versioned dependency. The other libraries need only appear by name.
    for (const char* package : {"libc6 (>=", "libglut", "libpng16", "libstdc++6", "libx11-6"})
        EXPECT_NE(depends.find(package), std::string::npos) << package << " in " << depends;
}

TEST_F(InstalledPackage, CompanionProgramsAnswerVersionAndHelp) {
    for (const std::string& program : programs()) {
        if (program == "diroraziv")
            continue; // the viewer takes no options
        const Outcome version = run({bin(program), "--version"});
        EXPECT_EQ(version.status, 0) << program << "\n" << version;
        // The output must be exactly the program name, "(Diroraziv)" and the version, followed by
        // one newline.
        EXPECT_EQ(version.out, program + " (Diroraziv) " PROJECT_VERSION "\n") << version;
        const Outcome help = run({bin(program), "--help"});
        EXPECT_EQ(help.status, 0) << program << "\n" << help;
        EXPECT_NE(help.out.find(program), std::string::npos) << help;
        EXPECT_EQ(help.err, "") << program;
    }
}

TEST_F(InstalledPackage, SnapListsTheExhibitsAndDrawsOne) {
    const Outcome list = run({bin("diroraziv-snap"), "--list"});
    EXPECT_EQ(list.status, 0) << list;
    // One line per catalogue key.
    EXPECT_EQ(size_t(std::count(list.out.begin(), list.out.end(), '\n')),
              expectedCatalogueKeys().size())
        << list.out;
    // Each line is the key, a tab, then the title.
    EXPECT_NE(list.out.find("Moebius\tDal quadrato al nastro di Moebius\n"), std::string::npos)
        << list.out;

    const std::string path = artifactPath("package-snap-moebius.png");
    // Removes any earlier artifact so an old picture cannot pass for a new one.
    unlink(path.c_str());
    const Outcome snap = run({bin("diroraziv-snap"), "--set", "0=0", "Moebius", path});
    ASSERT_EQ(snap.status, 0) << snap;
    const RgbImage image = readPng(path);
    ASSERT_EQ(image.width, 800);
    ASSERT_EQ(image.height, 600);
    // The background at the top corner, the flat square in the middle.
    EXPECT_TRUE(near(image.at(5, 595), darkBlue, tolerance));
    EXPECT_FALSE(near(image.at(400, 300), darkBlue, tolerance));
}

TEST_F(InstalledPackage, ViewerAndCatalogueOpenTheirWindowAndQuit) {
    for (const char* program : {"diroraziv", "diroraziv-catalogue"}) {
        // Starts the installed program and waits for a window titled "Diroraziv".
        AppUnderTest app(bin(program));
        ASSERT_TRUE(app.waitForWindow("Diroraziv")) << program;
        EXPECT_EQ(app.width(), 800) << program;
        EXPECT_EQ(app.height(), 600) << program;
        const std::string shot = app.screenshot(std::string("package-") + program + ".png");
        // Both start on the flat square over the dark blue background.
        EXPECT_TRUE(near(app.pixel(5, 595), darkBlue, tolerance)) << shot;
        EXPECT_FALSE(near(app.pixel(400, 300), darkBlue, tolerance)) << shot;
        // Escape must quit the program with exit status 0.
        app.key("Escape");
        EXPECT_EQ(app.waitExit(), 0) << program;
    }
}

// Reads "Key=" from a desktop entry; empty when missing.
std::string entryValue(const std::string& entry, const std::string& key) {
    // Returns the rest of the first line that begins with key followed by "=". The "=" keeps
    // "Comment" from matching "Comment[it]".
    std::istringstream lines(entry);
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind(key + "=", 0) == 0)
            return line.substr(key.size() + 1);
    return "";
}

TEST_F(InstalledPackage, DesktopEntriesAreValidAndPointAtTheProgramAndIcon) {
    const struct {
        const char* file;
        const char* program;
    } entries[] = {{"diroraziv.desktop", "diroraziv"},
                   {"diroraziv-catalogue.desktop", "diroraziv-catalogue"}};
    // The icon sizes the package must install under the hicolor theme.
    const int iconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
    for (const auto& e : entries) {
        const std::string path = root + "/usr/share/applications/" + e.file;
        const Outcome valid = run({"desktop-file-validate", path});
        EXPECT_EQ(valid.status, 0) << e.file << "\n" << valid;
        // desktop-file-validate can exit 0 while still printing problems, so its output is also
        // searched for errors and warnings.
        EXPECT_EQ(valid.out.find("error:"), std::string::npos) << valid;
        EXPECT_EQ(valid.out.find("warning:"), std::string::npos) << valid;

        const std::string entry = fileContents(path);
        EXPECT_EQ(entryValue(entry, "Exec"), e.program) << e.file;
        EXPECT_TRUE(isExecutable(bin(e.program))) << e.program;
        for (const char* key : {"Name", "Comment", "Comment[it]", "GenericName[it]"})
            EXPECT_NE(entryValue(entry, key), "") << e.file << " has no " << key;

        const std::string icon = entryValue(entry, "Icon");
        ASSERT_NE(icon, "") << e.file;
        for (int size : iconSizes) {
            const std::string side = std::to_string(size);
            const std::string iconPath =
                root + "/usr/share/icons/hicolor/" + side + "x" + side + "/apps/" + icon + ".png";
            const RgbImage picture = readPng(iconPath);
            ASSERT_EQ(picture.width, size) << iconPath;
            ASSERT_EQ(picture.height, size) << iconPath;
            // Drawn, not blank: the strip covers part of the background.
            int drawn = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    drawn += !near(picture.at(x, y), darkBlue, tolerance);
            // At least 5% and at most 95% of the pixels must differ from the background.
            EXPECT_GT(drawn, size * size / 20) << iconPath;
            EXPECT_LT(drawn, size * size * 19 / 20) << iconPath;
        }
    }
}

TEST_F(InstalledPackage, TheKioskAutostartExampleIsValidDisabledAndStartsTheKiosk) {
    const std::string path =
        root + "/usr/share/doc/diroraziv/examples/diroraziv-kiosk-autostart.desktop";
    const Outcome valid = run({"desktop-file-validate", path});
    EXPECT_EQ(valid.status, 0) << valid;
    EXPECT_EQ(valid.out.find("error:"), std::string::npos) << valid;
    const std::string entry = fileContents(path);
    const std::string exec = entryValue(entry, "Exec");
    // Exec must start with "diroraziv-catalogue" followed by a space, so arguments follow. One of
    // them must be --kiosk.
    EXPECT_EQ(exec.rfind("diroraziv-catalogue ", 0), 0u) << exec;
    EXPECT_NE(exec.find("--kiosk"), std::string::npos) << exec;
    EXPECT_EQ(entryValue(entry, "Hidden"), "true") << "an example starts nothing by itself";
    EXPECT_EQ(entryValue(entry, "X-GNOME-Autostart-enabled"), "false");
}

// Renders a page as lintian does; any message on standard error is a fault in the page.
Outcome renderManual(const std::string& path) {
    // Only the status and standard error matter here. A fixed locale and width keep the warnings
    // the same on every machine.
    return run({"env", "LC_ALL=C.UTF-8", "MANROFFSEQ=", "MANWIDTH=80", "man", "--warnings", "-E",
                "UTF-8", "-l", "-Tutf8", "-Z", path});
}

void expectManualRenders(const std::string& path, const std::string& program) {
    const Outcome troff = renderManual(path);
    EXPECT_EQ(troff.status, 0) << path << "\n" << troff.err;
    EXPECT_EQ(troff.err, "") << path;
    // A second render through cat gives plain text in which section headings can be found.
    const Outcome text =
        run({"env", "LC_ALL=C.UTF-8", "MANWIDTH=80", "man", "-P", "cat", "-l", path});
    ASSERT_EQ(text.status, 0) << path << "\n" << text.err;
    for (const char* section :
         {"NAME", "SYNOPSIS", "OPTIONS", "KEYS AND MOUSE", "EXIT STATUS", "EXAMPLES"})
        EXPECT_NE(text.out.find(std::string("\n") + section + "\n"), std::string::npos)
            << path << " has no " << section;
    // The NAME section starts with the program name, indented by seven spaces.
    EXPECT_NE(text.out.find("NAME\n       " + program + " "), std::string::npos) << path;
    EXPECT_NE(text.out.find("Diroraziv " PROJECT_VERSION), std::string::npos) << path;
}

TEST_F(InstalledPackage, EveryProgramHasAManualPageThatRendersWithoutWarnings) {
    // Installed pages are gzip-compressed. The source pages in MANUAL_DIR are checked for all four
    // programs.
    for (const std::string& program : programs())
        expectManualRenders(root + "/usr/share/man/man1/" + program + ".1.gz", program);
    // The pages of programs this build lacks are written all the same.
    for (const char* program :
         {"diroraziv", "diroraziv-catalogue", "diroraziv-snap", "diroraziv-bench"})
        expectManualRenders(std::string(MANUAL_DIR) + "/" + program + ".1", program);
}

TEST_F(InstalledPackage, LintianFindsNoErrors) {
    // --fail-on error makes lintian exit nonzero only for errors. Its "E: " lines are checked as
    // well.
    const Outcome lintian = run({"lintian", "--fail-on", "error", deb});
    EXPECT_EQ(lintian.status, 0) << lintian;
    EXPECT_EQ(lintian.out.find("E: "), std::string::npos) << lintian.out;
}

} // namespace
