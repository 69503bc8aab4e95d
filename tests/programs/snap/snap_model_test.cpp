// Models written by the snapshot renderer, checked on the files themselves: the flat square's
// box and volume, the cube's bounds and colours, every exhibit in every format read back by a
// reader we did not write, every exhibit's model facing outwards as a printer's mesh checker
// wants it, the size a printer gets, and every refusal.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "support/app_driver.h"
#include "support/file_contents.h"
#include "support/file_fields.h"
#include "support/mesh_check.h"
#include "support/stl_file.h"

namespace {

std::string fresh(const std::string& name) {
    const std::string path = artifactPath(name);
    unlink(path.c_str());
    return path;
}

// A binary PLY's vertices (position and colour) read independently of the writer.
struct PlyVertex {
    Point position;
    std::array<int, 4> colour;
};
std::vector<PlyVertex> readPlyVertices(const std::string& path, size_t* faces) {
    const std::string bytes = fileContents(path);
    const std::string end = "end_header\n";
    const size_t body = bytes.find(end);
    std::vector<PlyVertex> vertices;
    if (body == std::string::npos)
        return vertices;
    std::istringstream header(bytes.substr(0, body));
    size_t count = 0;
    for (std::string line; std::getline(header, line);) {
        if (line.rfind("element vertex ", 0) == 0)
            count = std::stoul(line.substr(15));
        if (line.rfind("element face ", 0) == 0)
            *faces = std::stoul(line.substr(13));
    }
    const size_t at = body + end.size(), size = 6 * 4 + 4;
    for (size_t v = 0; v < count && at + (v + 1) * size <= bytes.size(); ++v) {
        const size_t p = at + v * size;
        vertices.push_back({{floatAt(bytes, p), floatAt(bytes, p + 4), floatAt(bytes, p + 8)},
                            {uint8_t(bytes[p + 24]), uint8_t(bytes[p + 25]), uint8_t(bytes[p + 26]),
                             uint8_t(bytes[p + 27])}});
    }
    return vertices;
}

// What `assimp info` reports, by the name before the colon.
std::map<std::string, std::string> assimpInfo(const std::string& path, int* status) {
    std::string output;
    *status = runTool({"assimp", "info", path}, &output);
    std::map<std::string, std::string> facts;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos || line.empty() || line[0] == ' ')
            continue;
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        // The summary comes first; the per-mesh listing after it reuses some names.
        facts.emplace(line.substr(0, colon), value);
    }
    // The bounds come without a colon: "Minimum point      (x y z)".
    std::istringstream again(output);
    for (std::string line; std::getline(again, line);)
        for (const char* name : {"Minimum point", "Maximum point"})
            if (line.rfind(name, 0) == 0)
                facts[name] = line.substr(line.find('('));
    return facts;
}

int leftoversIn(const std::string& folder) {
    int count = 0;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir))
            count += std::string(entry->d_name).find(".partial-") != std::string::npos;
        closedir(dir);
    }
    return count;
}

TEST(SnapModel, TheFlatSquareIsAClosedBoxOfItsOwnSize) {
    const std::string path = fresh("model-flat.stl");
    const SnapRun run =
        snap({"--set", "0=0", "--model-up", "y", "--model-scale", "1", "--model", path, "Moebius"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("a closed solid"), std::string::npos) << run.out;
    const Stl stl = readStl(path);
    ASSERT_TRUE(stl.valid);
    const MeshCheck check = checkMesh(stl);
    const Box& box = check.box;
    // Positions travel as single floats: a few of their steps at 0.5.
    const double close = 1e-6;
    const float expected[3] = {1.0f, 1.0f, 0.05f};
    for (size_t c = 0; c < 3; ++c) {
        EXPECT_NEAR(box.high[c] - box.low[c], expected[c], close) << "axis " << c;
        EXPECT_NEAR(box.high[c] + box.low[c], 0.0, close) << "centred, axis " << c;
    }
    EXPECT_NEAR(check.volume, 0.05, close) << "wound outwards, the volume is positive";
    EXPECT_TRUE(check.closed());
    EXPECT_EQ(check.reversedEdges, 0);
    for (size_t t = 0; t < stl.triangles.size(); ++t) {
        const auto& p = stl.triangles[t];
        const double u[3] = {p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]};
        const double v[3] = {p[2][0] - p[0][0], p[2][1] - p[0][1], p[2][2] - p[0][2]};
        const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                             u[0] * v[1] - u[1] * v[0]};
        const double along =
            n[0] * stl.normals[t][0] + n[1] * stl.normals[t][1] + n[2] * stl.normals[t][2];
        ASSERT_GT(along, 0.0) << "facet normal against the winding, triangle " << t;
    }
}

TEST(SnapModel, TheCubeIsBoundedByItsCornersAndTheOutlineRods) {
    const std::string stlPath = fresh("model-cube.stl");
    ASSERT_EQ(snap({"--set", "0=1", "--model-up", "y", "--model-scale", "1", "--model", stlPath,
                    "cubeocta"})
                  .status,
              0);
    const Box box = boxOf(readStl(stlPath));
    // The face planes of the cube with corners at 2/sqrt(3), plus the rods' radius 0.01; a
    // rod is a ten-sided prism, which reaches between cos(pi/10) and 1 of its radius.
    const double half = 2 / std::sqrt(3.0) + 0.01, prism = 0.01 * (1 - std::cos(M_PI / 10));
    for (size_t c = 0; c < 3; ++c) {
        EXPECT_NEAR(box.high[c], half - prism / 2, prism / 2 + 1e-6) << "axis " << c;
        EXPECT_NEAR(box.low[c], -box.high[c], 1e-6) << "symmetric, axis " << c;
    }

    // Colours, from the PLY: opposite faces alike, the three pairs red, green and blue; the
    // outline rods, off the faces, black.
    const std::string plyPath = fresh("model-cube.ply");
    ASSERT_EQ(snap({"--set", "0=1", "--model-scale", "1", "--model", plyPath, "cubeocta"}).status,
              0);
    size_t faces = 0;
    const auto vertices = readPlyVertices(plyPath, &faces);
    ASSERT_FALSE(vertices.empty());
    const double plane = 2 / std::sqrt(3.0);
    std::map<int, std::set<std::array<int, 4>>> colourOfAxis;
    std::set<std::array<int, 4>> rods;
    for (const PlyVertex& v : vertices) {
        int axis = -1;
        for (int c = 0; c < 3; ++c)
            if (std::fabs(std::fabs(v.position[size_t(c)]) - plane) < 1e-6)
                axis = c;
        if (axis >= 0 && v.colour != std::array<int, 4>{0, 0, 0, 255})
            colourOfAxis[axis].insert(v.colour);
        else
            rods.insert(v.colour);
    }
    const std::set<std::array<int, 4>> expectedFaces = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    std::set<std::array<int, 4>> faceColours;
    for (const auto& axis : colourOfAxis) {
        EXPECT_EQ(axis.second.size(), 1u) << "both faces across axis " << axis.first;
        faceColours.insert(axis.second.begin(), axis.second.end());
    }
    EXPECT_EQ(faceColours, expectedFaces);
    EXPECT_EQ(rods, (std::set<std::array<int, 4>>{{0, 0, 0, 255}}));
}

TEST(SnapModel, EveryExhibitInEveryFormatIsReadByAnotherProgram) {
    const SnapRun list = snap({"--list"});
    ASSERT_EQ(list.status, 0);
    std::vector<std::string> keys;
    std::istringstream lines(list.out);
    for (std::string line; std::getline(lines, line);)
        keys.push_back(line.substr(0, line.find('\t')));
    ASSERT_FALSE(keys.empty());
    for (const std::string& key : keys) {
        std::map<std::string, std::map<std::string, std::string>> facts;
        for (const char* extension : {".obj", ".ply", ".stl"}) {
            const std::string path = fresh("model-" + key + extension);
            // Every format in the scene's own axes, so that their bounds agree.
            const SnapRun run = snap({"--at", "2000", "--model-up", "y", "--model", path, key});
            ASSERT_EQ(run.status, 0) << key << extension << ": " << run.err;
            int status = -1;
            facts[extension] = assimpInfo(path, &status);
            EXPECT_EQ(status, 0) << key << extension;
        }
        // The counts as each file states them, read here.
        const Stl stl = readStl(artifactPath("model-" + key + ".stl"));
        ASSERT_TRUE(stl.valid) << key;
        const std::string triangles = std::to_string(stl.triangles.size());
        size_t plyFaces = 0;
        const auto plyVertices = readPlyVertices(artifactPath("model-" + key + ".ply"), &plyFaces);
        const std::string obj = fileContents(artifactPath("model-" + key + ".obj"));
        const std::string mtl = fileContents(artifactPath("model-" + key + ".mtl"));
        EXPECT_EQ(plyFaces, stl.triangles.size()) << key;
        EXPECT_EQ(size_t(linesStartingWith(obj, "f ")), stl.triangles.size()) << key;
        EXPECT_GT(stl.triangles.size(), 0u) << key;

        for (const char* extension : {".obj", ".ply", ".stl"}) {
            EXPECT_EQ(facts[extension]["Faces"], triangles) << key << extension;
            EXPECT_EQ(facts[extension]["Primitive Types"], "triangles") << key << extension;
            EXPECT_EQ(facts[extension]["Minimum point"], facts[".stl"]["Minimum point"])
                << key << extension;
            EXPECT_EQ(facts[extension]["Maximum point"], facts[".stl"]["Maximum point"])
                << key << extension;
        }
        EXPECT_EQ(facts[".ply"]["Vertices"], std::to_string(plyVertices.size())) << key;
        EXPECT_EQ(facts[".obj"]["Materials"], std::to_string(linesStartingWith(mtl, "newmtl ")))
            << key;
        EXPECT_EQ(facts[".obj"]["Meshes"], facts[".obj"]["Materials"]) << key;
    }
}

TEST(SnapModel, AnStlLiesZUpOnTheBuildPlateOnItsBroadestSide) {
    struct Case {
        std::vector<std::string> args;
        double width, depth, height; // the box read back, millimetres in a slicer
        bool colours;                // the report counts colours
    };
    // The flat square lies on its face; the closed strip lies on its rim as a ring, 20 mm
    // high; the cube (sides alike) has its scene's up turned to z; OBJ keeps the scene's y up
    // unless asked.
    const double cube = 2 * (2 / std::sqrt(3.0) + 0.01);
    const Case cases[] = {
        {{"--set", "bend=0", "--model-scale", "10", "Moebius"}, 10, 10, 0.5, false},
        {{"--set", "bend=1", "--model-scale", "20", "Moebius"}, 110.53, 106.25, 20.03, false},
        {{"--set", "0=1", "--model-scale", "1", "cubeocta"}, cube, cube, cube, false},
    };
    for (const Case& c : cases) {
        const std::string path = fresh("model-plate.stl");
        std::vector<std::string> args = {"--model", path};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const SnapRun run = snap(args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out.find("colour"), std::string::npos) << "an STL keeps none: " << run.out;
        const Stl stl = readStl(path);
        ASSERT_TRUE(stl.valid);
        const Box box = boxOf(stl);
        const double tolerance = 0.002 * std::max(c.width, c.height) + 0.05;
        EXPECT_NEAR(box.low[2], 0.0, 1e-5) << c.args.back() << ": lying at z = 0";
        EXPECT_NEAR(box.high[2] - box.low[2], c.height, tolerance) << c.args.back();
        EXPECT_NEAR(box.high[0] - box.low[0], c.width, tolerance) << c.args.back();
        EXPECT_NEAR(box.high[1] - box.low[1], c.depth, tolerance) << c.args.back();
        EXPECT_NEAR(box.high[0] + box.low[0], 0.0, 1e-4) << "centred across";
        // The same model in the scene's own axes encloses the same signed volume.
        const std::string sceneAxes = fresh("model-scene-axes.stl");
        std::vector<std::string> same = {"--model-up", "y", "--model", sceneAxes};
        same.insert(same.end(), c.args.begin(), c.args.end());
        ASSERT_EQ(snap(same).status, 0);
        const double volume = checkMesh(readStl(sceneAxes)).volume;
        EXPECT_NEAR(checkMesh(stl).volume, volume, 1e-4 * std::fabs(volume) + 1e-6)
            << c.args.back() << ": turned, not mirrored";
    }
    // The colour count stays where colours are kept; --model-up z lays an OBJ down too.
    const std::string obj = fresh("model-plate.obj");
    const SnapRun run = snap({"--set", "bend=0", "--model-up", "z", "--model", obj, "Moebius"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(" colour"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("100 x 100 x 5 mm"), std::string::npos) << run.out;
}

TEST(SnapModel, TheViewsTurnPlaysNoPartAndTheScaleMultiplies) {
    const std::string plain = fresh("model-plain.stl");
    const std::string turned = fresh("model-turned.stl");
    const std::string scaled = fresh("model-scaled.stl");
    ASSERT_EQ(snap({"--set", "0=1", "--model-scale", "1", "--model", plain, "Moebius"}).status, 0);
    ASSERT_EQ(snap({"--set", "0=1", "--model-scale", "1", "--turn", "90,45", "--model", turned,
                    "Moebius"})
                  .status,
              0);
    ASSERT_EQ(snap({"--set", "0=1", "--model-scale", "20", "--model", scaled, "Moebius"}).status,
              0);
    EXPECT_EQ(fileContents(plain), fileContents(turned));
    const Box small = boxOf(readStl(plain)), large = boxOf(readStl(scaled));
    for (size_t c = 0; c < 3; ++c) {
        // Both scaled in double and rounded once to single floats.
        EXPECT_NEAR(large.high[c], 20 * small.high[c], 2e-5) << "axis " << c;
        EXPECT_NEAR(large.low[c], 20 * small.low[c], 2e-5) << "axis " << c;
    }
}

// The strips as solids in the scene's own units: 15 long, 1 wide and 0.05 thick, 0.75 in all
// (a little less as tessellated). A face wound the wrong way round takes its share of the
// volume off twice over, so the volume shows any that is; and where cut pieces still touch,
// the faces of the cut, which would lie inside the print, must be left out.
TEST(SnapModel, TheStripsAreSolidsFacingOutwards) {
    struct Case {
        std::vector<std::string> settings;
        const char* key;
        bool closed;      // false: faces meet at the corners of others, edges never match
        double volume;    // in the scene's units, within a tenth
        size_t triangles; // 0: not checked
    } cases[] = {
        {{"bend=0"}, "Moebius", true, 0.05, 0}, // the flat square
        {{"bend=1"}, "Moebius", true, 0.75, 0}, // the printable strip the README describes
        {{"bend=1", "twist=0"}, "Moebius", true, 0.75, 0},
        // The strip cut in two: pieces touching all along (the start), apart over part of it,
        // and pulled apart; and cut with a whole turn of twist.
        {{}, "Moebius3", true, 0.75, 0},
        {{"cut=0.2"}, "Moebius3", true, 0.75, 0},
        {{"cut=1"}, "Moebius3", true, 0.75, 0},
        {{"cut=0.2", "twist=6.2832"}, "Moebius3", true, 0.75, 0},
        // Cut in three, the middle piece plain, highlighted and removed.
        {{}, "Moebius5", true, 0.75, 0},
        {{"cut=0.2"}, "Moebius5", true, 0.75, 0},
        {{"cut=0.2", "middle-band=1"}, "Moebius5", true, 0.75, 0},
        {{"cut=0.2", "middle-band=2"}, "Moebius5", true, 0.5, 0},
        {{"cut=1"}, "Moebius5", true, 0.75, 0},
        {{}, "Moebius4", true, 1.5, 0}, // two strips side by side
        // No wheels, the sliced strip from its display list, whose end caps sit between quad
        // strips: 20 slices of 4 faces in 10 segments and 2 caps, 2 triangles each, each slice
        // three quarters of its share of the length.
        {{"2=1", "3=1"}, "Moebius2", true, 0.5625, 20 * (4 * 10 + 2) * 2},
        // The map: its regions and lines are tessellated apart, so it is no closed solid,
        // but every face still faces out.
        {{}, "Moebius6", false, 0.75, 0},
    };
    for (const Case& c : cases) {
        std::string what = c.key;
        for (const std::string& setting : c.settings)
            what += " " + setting;
        const std::string path = fresh(std::string("model-strip-") + c.key + ".stl");
        std::vector<std::string> args = {"--model-scale", "1"};
        for (const std::string& setting : c.settings)
            args.insert(args.end(), {"--set", setting});
        args.insert(args.end(), {"--model", path, c.key});
        const SnapRun run = snap(args);
        ASSERT_EQ(run.status, 0) << what << ": " << run.err;
        const Stl stl = readStl(path);
        ASSERT_TRUE(stl.valid) << what;
        const MeshCheck check = checkMesh(stl);
        EXPECT_EQ(check.closed(), c.closed) << what << ": " << check.openEdges << " open, "
                                            << check.overSharedEdges << " over-shared edges";
        EXPECT_EQ(check.reversedEdges, 0) << what;
        EXPECT_NEAR(check.volume, c.volume, 0.1 * c.volume) << what;
        if (c.triangles) {
            EXPECT_EQ(stl.triangles.size(), c.triangles) << what;
        }
    }
}

// Every exhibit as it starts, saved as a printer gets it: no edge run the same way by both
// its triangles nor shared by more than two, the volume positive, and the longest side
// 100 mm. Where the surface is
// one-sided its winding cannot agree everywhere; where it is a sheet it encloses nothing and
// its volume says nothing.
TEST(SnapModel, EveryExhibitsModelFacesOutwards) {
    enum Shape {
        Solid,    // closed: every edge of exactly two triangles
        Shell,    // open, but the faces enclose the model's volume
        Sheet,    // open and enclosing nothing, the volume's sign meaningless
        OneSided, // open, and some edges must be run the same way by their two triangles
    };
    const std::map<std::string, Shape> shapes = {
        {"Moebius", Solid},
        {"Moebius2", Shell}, // the strip closed, the wheels open
        {"Moebius3", Solid},
        {"Moebius4", Solid},
        {"Moebius5", Solid},
        {"Moebius6", Shell}, // the map's regions meet at corners
        {"ring", Shell},     // the band's edge runs inside its tube
        {"ProjectivePlane1", OneSided},
        {"ProjectivePlane2", OneSided},
        {"KleinBottle1", Sheet}, // the flat sheet, its edges' tubes enclosing theirs
        {"KleinBottle3", Shell}, // see KleinBottlesAreShellsOpenAtTheirSeam
        {"KleinBottle4", Shell},
        {"KleinBottle5", Shell},
        {"tetratetra", Shell},
        {"cubeocta", Shell}, // faces apart, rods open at their ends
        {"icododeca", Shell},
    };
    const SnapRun list = snap({"--list"});
    ASSERT_EQ(list.status, 0);
    std::istringstream lines(list.out);
    int exhibits = 0;
    for (std::string line; std::getline(lines, line); ++exhibits) {
        const std::string key = line.substr(0, line.find('\t'));
        const auto shape = shapes.find(key);
        ASSERT_NE(shape, shapes.end()) << key << ": say here what shape its model is";
        const std::string path = fresh("model-outward-" + key + ".stl");
        const SnapRun run = snap({"--model", path, key});
        ASSERT_EQ(run.status, 0) << key << ": " << run.err;
        const MeshCheck check = checkMesh(readStl(path));
        EXPECT_EQ(check.closed(), shape->second == Solid) << key;
        EXPECT_EQ(check.overSharedEdges, 0) << key << ": faces lying on each other";
        if (shape->second == OneSided) {
            EXPECT_GT(check.reversedEdges, 0) << key << ": one-sided, yet oriented";
        } else {
            EXPECT_EQ(check.reversedEdges, 0) << key;
        }
        if (shape->second == Solid || shape->second == Shell) {
            EXPECT_GT(check.volume, 0.0) << key << ": inside out";
        }
        EXPECT_NEAR(check.longestSide(), 100.0, 1e-4) << key;
        EXPECT_NE(run.out.find(" mm\n"), std::string::npos) << run.out;
    }
    EXPECT_EQ(size_t(exhibits), shapes.size()) << "an exhibit in the table is no longer listed";
}

// A Klein bottle has no outside: its tube, drawn from one end round to the other, comes back
// through its own wall and meets that end from the inside. The model leaves the two ends
// apart by the little the drawing does (a ring of open edges where they meet), so the tube
// can face outwards everywhere else: its body out, and the volume positive. Joining the ends
// would turn every edge of that ring round.
TEST(SnapModel, KleinBottlesAreShellsOpenAtTheirSeam) {
    const std::string path = fresh("model-klein.stl");
    ASSERT_EQ(snap({"--model-scale", "1", "--model", path, "KleinBottle3"}).status, 0);
    const MeshCheck check = checkMesh(readStl(path));
    EXPECT_EQ(check.reversedEdges, 0);
    EXPECT_EQ(check.overSharedEdges, 0);
    EXPECT_EQ(check.openEdges, 2 * 49) << "the two ends' rings of 49 edges, and nothing else";
    // The body, about 5 x 4 x 3.3 units, holds about 22 cubic units.
    EXPECT_GT(check.volume, 20.0);
    EXPECT_LT(check.volume, 24.0);
}

TEST(SnapModel, TheLongestSideIsTheSizeAskedFor) {
    struct Case {
        std::vector<std::string> args;
        const char* key;
        double longest; // millimetres
    } cases[] = {
        {{}, "Moebius", 100},
        {{"--set", "bend=1"}, "Moebius", 100},
        {{"--model-size", "40"}, "KleinBottle3", 40},
        {{"--model-size", "1"}, "cubeocta", 1},
        {{"--model-size", "1000"}, "ring", 1000},
        {{"--model-size", "62.5", "--model-up", "y"}, "Moebius3", 62.5},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.key) + " at " + std::to_string(c.longest);
        const std::string path = fresh("model-size.stl");
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--model", path, c.key});
        const SnapRun run = snap(args);
        ASSERT_EQ(run.status, 0) << what << ": " << run.err;
        const MeshCheck check = checkMesh(readStl(path));
        // Single floats in the file: a few of their steps at the size.
        EXPECT_NEAR(check.longestSide(), c.longest, 1e-6 * c.longest) << what;
        EXPECT_GT(check.volume, 0.0) << what;
    }
    // The formats that keep colour are sized alike; the report gives the box in millimetres.
    const std::string obj = fresh("model-size.obj");
    const SnapRun run = snap({"--set", "bend=0", "--model-size", "50", "--model", obj, "Moebius"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("50 x 50 x 2.5 mm"), std::string::npos) << run.out;
}

TEST(SnapModel, BadInputIsRefusedWithStatus2AndNoFile) {
    struct Case {
        std::vector<std::string> args; // the output path follows --model unless given
        const char* message;
    } cases[] = {
        {{"--model", "@.png", "Moebius"}, "unknown model format"},
        {{"--model", "@.stl", "--all", "dir"}, "cannot be used with --all"},
        {{"--model", "@.stl", "--film", "film.gif", "Moebius"}, "cannot be used with --film"},
        {{"--model", "@.stl", "--model-scale", "0", "Moebius"}, "malformed scale"},
        {{"--model", "@.stl", "--model-scale", "-20", "Moebius"}, "malformed scale"},
        {{"--model", "@.stl", "--model-scale", "x", "Moebius"}, "malformed scale"},
        {{"--model-scale", "10", "Moebius", "@.png"}, "applies only with --model"},
        {{"--model", "@.stl", "--model-size", "0", "Moebius"}, "malformed model size"},
        {{"--model", "@.stl", "--model-size", "-40", "Moebius"}, "malformed model size"},
        {{"--model", "@.stl", "--model-size", "0.5", "Moebius"}, "from 1 to 1000"},
        {{"--model", "@.stl", "--model-size", "5000", "Moebius"}, "from 1 to 1000"},
        {{"--model", "@.stl", "--model-size", "inf", "Moebius"}, "malformed model size"},
        {{"--model", "@.stl", "--model-size", "nan", "Moebius"}, "malformed model size"},
        {{"--model", "@.stl", "--model-size", "big", "Moebius"}, "malformed model size"},
        {{"--model", "@.obj", "--model-size", "40", "--model-scale", "2", "Moebius"},
         "cannot be used together"},
        {{"--model-size", "40", "Moebius", "@.png"}, "applies only with --model"},
        {{"--model", "@.stl", "NoSuchScene"}, "unknown scene key"},
        {{"--model", "@.stl", "--set", "0=2", "Moebius"}, "is not a number from"},
        {{"--model", "@.stl", "Moebius", "cubeocta"}, "takes one scene key"},
    };
    const std::string base = artifactPath("model-refused");
    for (const Case& c : cases) {
        std::vector<std::string> args;
        std::string written;
        for (const std::string& arg : c.args) {
            const bool output = arg[0] == '@';
            args.push_back(output ? base + arg.substr(1) : arg);
            if (output)
                written = args.back();
        }
        // An OBJ comes with its material file, which must not be written either.
        const std::string material = base + ".mtl";
        unlink(written.c_str());
        unlink(material.c_str());
        const SnapRun run = snap(args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(fileExists(written)) << c.message;
        EXPECT_FALSE(fileExists(material)) << c.message;
    }
}

TEST(SnapModel, AnUnwritableModelIsStatus1AndLeavesNothing) {
    const SnapRun missing = snap({"--model", "/nonexistent-folder/band.obj", "Moebius"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot write /nonexistent-folder/band."), std::string::npos)
        << missing.err;

    // A folder where the OBJ should go: its material file must not be left alone.
    const std::string folder = artifactPath("model-folder.obj");
    mkdir(folder.c_str(), 0755);
    const std::string material = fresh("model-folder.mtl");
    const SnapRun blocked = snap({"--model", folder, "Moebius"});
    EXPECT_EQ(blocked.status, 1);
    EXPECT_NE(blocked.err.find("will not replace " + folder + ": it is a folder"),
              std::string::npos)
        << blocked.err;
    EXPECT_FALSE(fileExists(material));
    EXPECT_EQ(leftoversIn(artifactPath("")), 0);
    rmdir(folder.c_str());
}

} // namespace
