// The layers of the source tree: every #include points down, never up or sideways, and the
// programs link only what their layers need.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string sourceRoot = DIRORAZIV_SOURCE_DIR;

// The folder a file belongs to, as the table below names it: the top folder, or the top two
// under scenes/ and programs/.
std::string layerOf(const std::string& path) {
    const size_t first = path.find('/');
    if (first == std::string::npos)
        return "";
    const std::string top = path.substr(0, first);
    if (top == "scenes" || top == "programs") {
        const size_t second = path.find('/', first + 1);
        return second == std::string::npos ? "" : path.substr(0, second);
    }
    return top;
}

// The exhibit families' folders, from the build's list (scenes/families.cmake), given
// comma-separated.
std::vector<std::string> familyFolders() {
    std::vector<std::string> folders;
    const std::string list = DIRORAZIV_FAMILIES;
    for (size_t start = 0; start <= list.size();) {
        const size_t comma = std::min(list.find(',', start), list.size());
        folders.push_back("scenes/" + list.substr(start, comma - start));
        start = comma + 1;
    }
    return folders;
}

const std::vector<std::string> familyLayers = familyFolders();

// What each layer may include besides itself.
std::map<std::string, std::set<std::string>> allowedIncludes() {
    const std::set<std::string> belowWidgets = {"draw", "core"};
    std::set<std::string> belowStage = belowWidgets;
    belowStage.insert("widgets");
    std::set<std::string> belowScenes = belowStage;
    belowScenes.insert("stage");
    std::set<std::string> belowRoster = belowScenes;
    belowRoster.insert(familyLayers.begin(), familyLayers.end());
    std::set<std::string> belowPrograms = belowRoster;
    belowPrograms.insert({"roster", "shell", "output"});
    std::set<std::string> belowProgram = belowPrograms;
    // A program may also open the portable layer's own context.
    belowProgram.insert({"programs/common", "portable_gl"});

    std::map<std::string, std::set<std::string>> allowed = {
        {"portable_gl", {}},
        {"core", {}},
        {"draw", {"core"}},
        {"output", {"core"}},
        {"widgets", belowWidgets},
        {"stage", belowStage},
        {"shell", belowScenes},
        {"roster", belowRoster},
        {"programs/common", {"shell", "stage", "widgets", "draw", "core", "output"}},
        {"programs/label", {}},
    };
    for (const std::string& family : familyLayers)
        allowed[family] = belowScenes;
    for (const char* program :
         {"programs/viewer", "programs/catalogue", "programs/snap", "programs/bench"})
        allowed[program] = belowProgram;
    // The page opens its own drawing context, so it also names the drawing layer.
    std::set<std::string> belowWebProgram = belowProgram;
    belowWebProgram.insert("portable_gl");
    allowed["programs/web"] = belowWebProgram;
    return allowed;
}

struct Include {
    std::string file; // relative to the source root
    int line;
    std::string header; // as written between the quotes or angle brackets
    bool quoted;
};

// The header named by an #include line, and whether it is in quotes rather than brackets.
bool parseInclude(const std::string& line, std::string& header, bool& quoted) {
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#')
        return false;
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0)
        return false;
    at = line.find_first_not_of(" \t", at + 7);
    if (at == std::string::npos || (line[at] != '"' && line[at] != '<'))
        return false;
    quoted = line[at] == '"';
    const size_t end = line.find(quoted ? '"' : '>', at + 1);
    if (end == std::string::npos)
        return false;
    header = line.substr(at + 1, end - at - 1);
    return true;
}

// Every #include of every source and header under the layer folders.
std::vector<Include> includesUnder(const std::map<std::string, std::set<std::string>>& layers) {
    std::vector<Include> found;
    for (const auto& entry : fs::recursive_directory_iterator(sourceRoot)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
            continue;
        const std::string relative = fs::relative(entry.path(), sourceRoot).generic_string();
        if (!layers.count(layerOf(relative)))
            continue;
        std::ifstream in(entry.path());
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) {
            Include include{relative, line, "", false};
            if (parseInclude(text, include.header, include.quoted))
                found.push_back(include);
        }
    }
    return found;
}

TEST(Layers, EveryFolderUnderScenesIsAFamilyOfTheList) {
    // A family folder the list leaves out is neither built nor checked.
    std::set<std::string> folders;
    for (const auto& entry : fs::directory_iterator(sourceRoot + "/scenes"))
        if (entry.is_directory())
            folders.insert("scenes/" + entry.path().filename().string());
    EXPECT_EQ(folders, std::set<std::string>(familyLayers.begin(), familyLayers.end()));
}

TEST(Layers, EveryIncludePointsDownTheLayers) {
    const auto allowed = allowedIncludes();
    const std::vector<Include> includes = includesUnder(allowed);
    // Enough of the tree was read for the check to mean something.
    std::set<std::string> seen;
    for (const Include& include : includes)
        seen.insert(layerOf(include.file));
    for (const auto& layer : allowed)
        EXPECT_TRUE(seen.count(layer.first)) << "no #include read in " << layer.first;

    for (const Include& include : includes) {
        if (!include.quoted)
            continue;
        const std::string from = layerOf(include.file);
        const std::string to = layerOf(include.header);
        if (to.empty())
            continue; // generated in the build tree, such as the version header
        EXPECT_TRUE(from == to || allowed.at(from).count(to))
            << include.file << ":" << include.line << " (" << from << ") includes "
            << include.header << " (" << to << "), which is not below it";
    }
}

TEST(Layers, EverySourceFolderIsALayerOfTheTable) {
    // A new folder of sources must join the table, or its includes would go unchecked.
    const auto allowed = allowedIncludes();
    for (const auto& entry : fs::recursive_directory_iterator(sourceRoot)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
            continue;
        const std::string relative = fs::relative(entry.path(), sourceRoot).generic_string();
        const std::string top = relative.substr(0, relative.find('/'));
        if (top == "tests" || top.rfind("build", 0) == 0 || top == relative)
            continue;
        EXPECT_TRUE(allowed.count(layerOf(relative)))
            << relative << " lies in " << layerOf(relative) << ", which no layer names";
    }
}

TEST(Layers, TheLayersBelowTheDrawingKnowNoGl) {
    const auto allowed = allowedIncludes();
    for (const Include& include : includesUnder(allowed)) {
        const std::string from = layerOf(include.file);
        if (from != "core" && from != "output")
            continue;
        EXPECT_FALSE(include.header.rfind("GL/", 0) == 0 || include.header.rfind("X11/", 0) == 0)
            << include.file << ":" << include.line << " includes " << include.header;
    }
}

// The web edition drives the catalogue session in the session's own terms: no file of the
// page's program or of its build names the windowing library, its header or its constants.
TEST(Layers, TheWebEditionKnowsNoWindowingLibrary) {
    int read = 0;
    for (const char* folder : {"programs/web", "web"}) {
        for (const auto& entry : fs::recursive_directory_iterator(sourceRoot + "/" + folder)) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream in(entry.path());
            std::string text;
            ++read;
            for (int line = 1; std::getline(in, text); ++line) {
                std::string lower = text;
                for (char& c : lower)
                    c = char(std::tolower(static_cast<unsigned char>(c)));
                EXPECT_EQ(lower.find("glut"), std::string::npos)
                    << fs::relative(entry.path(), sourceRoot).generic_string() << ":" << line
                    << ": " << text;
            }
        }
    }
    EXPECT_GT(read, 5) << "the web edition's files were not found";
}

TEST(Layers, IncludeLinesAreReadAsTheCompilerReadsThem) {
    const struct {
        const char* line;
        bool found;
        const char* header;
        bool quoted;
    } cases[] = {
        {"#include \"stage/scene.h\"", true, "stage/scene.h", true},
        {"  #  include <GL/gl.h>", true, "GL/gl.h", false},
        {"// #include \"roster/roster.h\"", false, "", false},
        {"#define X 1", false, "", false},
        {"#include \"unterminated.h", false, "", false},
    };
    for (const auto& c : cases) {
        std::string header;
        bool quoted = false;
        EXPECT_EQ(parseInclude(c.line, header, quoted), c.found) << c.line;
        if (c.found) {
            EXPECT_EQ(header, c.header) << c.line;
            EXPECT_EQ(quoted, c.quoted) << c.line;
        }
    }
}

TEST(Layers, TheLayerTableReadsPathsAsTheTreeIsLaidOut) {
    const struct {
        const char* path;
        const char* layer;
    } cases[] = {
        {"core/vec.h", "core"},
        {"scenes/klein/klein_scenes.h", "scenes/klein"},
        {"programs/snap/snapshot.cpp", "programs/snap"},
        {"diroraziv_version.h", ""},
        {"scenes", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(layerOf(c.path), c.layer) << c.path;
}

// The shared libraries a program asks the loader for.
std::set<std::string> neededLibraries(const std::string& program) {
    std::set<std::string> needed;
    FILE* pipe = popen(("readelf -d '" + program + "' 2>&1").c_str(), "r");
    if (!pipe)
        return needed;
    char buffer[512];
    // Lines such as " 0x0000000000000001 (NEEDED)  Shared library: [libglut.so.3]".
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        const std::string line = buffer;
        const size_t open = line.find('[');
        const size_t close = line.find(']', open);
        if (line.find("(NEEDED)") != std::string::npos && close != std::string::npos)
            needed.insert(line.substr(open + 1, close - open - 1));
    }
    pclose(pipe);
    return needed;
}

bool needsLibrary(const std::set<std::string>& needed, const std::string& stem) {
    for (const std::string& library : needed)
        if (library.rfind(stem, 0) == 0)
            return true;
    return false;
}

TEST(Layers, OnlyTheProgramsThatWriteFilesLinkTheWriters) {
    const std::set<std::string> viewer = neededLibraries(DIRORAZIV_VIEWER);
    const std::set<std::string> snap = neededLibraries(DIRORAZIV_SNAP);
    ASSERT_TRUE(needsLibrary(viewer, "libglut")) << "readelf read nothing from the viewer";
    for (const char* writer : {"libpng", "libgif", "libimagequant"}) {
        EXPECT_FALSE(needsLibrary(viewer, writer)) << "the viewer links " << writer;
        EXPECT_TRUE(needsLibrary(snap, writer)) << "the snapshot tool does not link " << writer;
    }
}

TEST(Layers, EachProgramLinksTheGlItChose) {
    // The drawing libraries pick no GL: the driver's programs link libGL, GLU and freeglut, the
    // layer's program none of them nor ES or EGL (opened at run time), or its GL names would
    // clash with the layer's.
    const struct {
        const char* program;
        bool driver;
    } programs[] = {
        {DIRORAZIV_VIEWER, true},
        {DIRORAZIV_SNAP, true},
        {DIRORAZIV_SNAP_ES, false},
    };
    for (const auto& p : programs) {
        const std::set<std::string> needed = neededLibraries(p.program);
        ASSERT_TRUE(needsLibrary(needed, "libc.")) << "readelf read nothing from " << p.program;
        // GLVND's libOpenGL is the driver's GL here.
        for (const char* library : {"libOpenGL", "libGLU", "libglut"})
            EXPECT_EQ(needsLibrary(needed, library), p.driver)
                << p.program << (p.driver ? " does not link " : " links ") << library;
        if (!p.driver) {
            for (const char* library : {"libGL.", "libGLX"})
                EXPECT_FALSE(needsLibrary(needed, library)) << p.program << " links " << library;
        }
        for (const char* library : {"libGLESv2", "libEGL"})
            EXPECT_FALSE(needsLibrary(needed, library)) << p.program << " links " << library;
    }
}

} // namespace
