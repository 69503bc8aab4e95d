// Every GL, GLU and stroke-font function the drawing libraries call is one the layer defines,
// read from the libraries' symbol tables: a new call in the drawing code fails here, before any
// program linked to the layer fails to link.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>

namespace {

// The names `nm` lists for a library: undefined ones, or those it defines as code or data.
std::set<std::string> symbols(const std::string& library, bool defined) {
    std::set<std::string> names;
    const std::string command =
        "nm " + std::string(defined ? "--defined-only" : "-u") + " '" + library + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return names;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        std::istringstream line(buffer);
        std::string first, second, third;
        line >> first >> second >> third;
        // "                 U glBegin" or "0000000000000000 T glBegin"
        const std::string name = defined ? third : second;
        const std::string kind = defined ? second : first;
        if (defined && kind != "T" && kind != "B" && kind != "D")
            continue;
        if (name.rfind("gl", 0) == 0 && name.size() > 2 &&
            (std::isupper(static_cast<unsigned char>(name[2])) || name.rfind("glu", 0) == 0))
            names.insert(name);
    }
    pclose(pipe);
    return names;
}

TEST(PortableGlEntryPoints, TheLayerDefinesEveryCallTheDrawingLibrariesMake) {
    const std::set<std::string> defined = symbols(DIRORAZIV_PORTABLE_GL_LIBRARY, true);
    ASSERT_TRUE(defined.count("glBegin")) << "nm read nothing from the layer";
    std::set<std::string> used;
    std::istringstream libraries(DIRORAZIV_DRAWING_LIBRARIES);
    for (std::string library; std::getline(libraries, library, ':');) {
        const std::set<std::string> calls = symbols(library, false);
        EXPECT_FALSE(calls.empty()) << "nm read no GL call from " << library;
        used.insert(calls.begin(), calls.end());
    }
    for (const std::string& call : used)
        EXPECT_TRUE(defined.count(call)) << call << " is called by the drawing code but the "
                                         << "layer does not provide it";
}

} // namespace
