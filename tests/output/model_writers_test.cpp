// The model files byte by byte: format by extension, OBJ with its materials, binary PLY and
// binary STL, and writing them whole.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "output/model_writers.h"
#include "support/file_contents.h"
#include "support/file_fields.h"

namespace {

// Colours are red, green, blue, alpha. Red is fully opaque.
const ModelColour red = {255, 0, 0, 255};
// Alpha 76 makes this colour partly transparent. Its name and opacity in the material file come
// from these four values.
const ModelColour glass = {38, 178, 25, 76};

// The corner tetrahedron, one face glass and three red, wound outwards.
ModelMesh tetrahedron() {
    ModelMesh mesh;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // Each triple indexes vertices. The last triangle, {1, 2, 3}, is the slanted face whose
    // outward normal points along (1, 1, 1).
    mesh.triangles = {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};
    mesh.colours = {red, glass};
    // Each entry indexes colours for the triangle at the same position. Triangle 0 is glass and
    // the other three are red.
    mesh.triangleColours = {1, 0, 0, 0};
    return mesh;
}

// modelFormatOf returns whether the extension is known and writes the format through its
// reference. The extension matches in any letter case. It needs a name before the dot and is taken
// only from the last path component, so ".stl", "stl", "out.stl/band" and "band.stl.gz" are all
// unknown.
TEST(ModelWritersTest, TheExtensionChoosesTheFormat) {
    struct Case {
        const char* path;
        bool known;
        ModelFormat format;
    } cases[] = {
        {"band.obj", true, ModelFormat::Obj},      {"out/band.PLY", true, ModelFormat::Ply},
        {"band.Stl", true, ModelFormat::Stl},      {"a.b.stl", true, ModelFormat::Stl},
        {"band.png", false, ModelFormat::Obj},     {"band", false, ModelFormat::Obj},
        {"stl", false, ModelFormat::Obj},          {".stl", false, ModelFormat::Obj},
        {"out.stl/band", false, ModelFormat::Obj}, {"band.stl.gz", false, ModelFormat::Obj},
    };
    for (const Case& c : cases) {
        // Initialised because an unknown extension need not set it. It is only compared when the
        // extension is known.
        ModelFormat format = ModelFormat::Obj;
        EXPECT_EQ(modelFormatOf(c.path, format), c.known) << c.path;
        if (c.known) {
            EXPECT_EQ(format, c.format) << c.path;
        }
    }
    // The material path keeps the folder and everything up to the last dot, then replaces the
    // extension with lowercase ".mtl".
    EXPECT_EQ(materialPathOf("out/band.OBJ"), "out/band.mtl");
    EXPECT_EQ(materialPathOf("a.b.obj"), "a.b.mtl");
}

TEST(ModelWritersTest, StlHoldsEachTriangleWithItsFacetNormal) {
    const std::string bytes = stlBytes(tetrahedron());
    // Binary STL has an 80-byte header and a 4-byte triangle count. Each triangle then takes 50
    // bytes: 12 floats for the normal and three corners, plus a 2-byte attribute. That gives 84 +
    // 200 = 284 bytes.
    ASSERT_EQ(bytes.size(), 84u + 4 * 50);
    // A header starting with "solid" is how the text form begins, so the binary header must avoid
    // it.
    EXPECT_NE(bytes.compare(0, 5, "solid"), 0) << "would be taken for the text form";
    EXPECT_EQ(u32At(bytes, 80), 4u);
    // The last triangle: normal (1, 1, 1)/sqrt(3), then corners x, y, z.
    const size_t at = 84 + 3 * 50;
    // Offset 84 + 150 = 234 is the start of the fourth triangle.
    const float third = float(1 / std::sqrt(3.0));
    const float expected[12] = {third, third, third, 1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (size_t i = 0; i < 12; ++i)
        EXPECT_FLOAT_EQ(floatAt(bytes, at + 4 * i), expected[i]) << "float " << i;
    // Both attribute bytes at the end of the record must be zero.
    EXPECT_EQ(bytes[at + 48], 0);
    EXPECT_EQ(bytes[at + 49], 0);
}

TEST(ModelWritersTest, PlyHoldsVerticesWithNormalsAndColoursThenFaces) {
    const std::string bytes = plyBytes(tetrahedron());
    const std::string end = "end_header\n";
    // The body starts right after "end_header\n". The header is everything before it.
    const size_t body = bytes.find(end) + end.size();
    const std::string header = bytes.substr(0, body);
    EXPECT_EQ(header.compare(0, 4, "ply\n"), 0);
    EXPECT_NE(header.find("format binary_little_endian 1.0\n"), std::string::npos);
    EXPECT_NE(header.find("element vertex 4\n"), std::string::npos);
    EXPECT_NE(header.find("element face 4\n"), std::string::npos);
    // A vertex holds 6 floats (position, then normal) and 4 colour bytes, 28 bytes in all. A face
    // holds a count byte and three 32-bit indices, 13 bytes. With 4 of each the body is 112 + 52
    // bytes.
    const size_t vertexSize = 6 * 4 + 4, faceSize = 1 + 3 * 4;
    ASSERT_EQ(bytes.size(), body + 4 * vertexSize + 4 * faceSize);

    // Vertex 0 is first drawn by the glass face; vertex 3 by a red one.
    const std::string v0 = bytes.substr(body, vertexSize);
    // Colour bytes follow the six floats at offsets 24 to 27. Vertex 0 appears first in triangle
    // 0, which is glass, so it takes glass's colour.
    EXPECT_EQ(uint8_t(v0[24]), glass.r);
    EXPECT_EQ(uint8_t(v0[27]), glass.a);
    const size_t v3 = body + 3 * vertexSize;
    // Offset 8 is the third float, z. Vertex 3 is (0, 0, 1).
    EXPECT_FLOAT_EQ(floatAt(bytes, v3 + 8), 1.0f) << "z of vertex 3";
    EXPECT_EQ(uint8_t(bytes[v3 + 24]), 255);
    EXPECT_EQ(uint8_t(bytes[v3 + 25]), 0);
    // The normal of vertex 3 is the mean of its three faces' (outward) normals.
    EXPECT_GT(floatAt(bytes, v3 + 20), 0.0f);

    // The fourth face starts at body + 112 + 3 * 13. Its indices sit at offsets +1, +5 and +9, and
    // must be 1, 2, 3 counted from 0.
    const size_t lastFace = body + 4 * vertexSize + 3 * faceSize;
    EXPECT_EQ(uint8_t(bytes[lastFace]), 3);
    EXPECT_EQ(u32At(bytes, lastFace + 1), 1u);
    EXPECT_EQ(u32At(bytes, lastFace + 9), 3u);
}

TEST(ModelWritersTest, ObjGroupsFacesByMaterialOnePerColour) {
    const ModelMesh mesh = tetrahedron();
    // objText writes the given material file name into the mtllib line.
    const std::string obj = objText(mesh, "band.mtl");
    const std::string mtl = mtlText(mesh);
    EXPECT_EQ(linesStartingWith(obj, "mtllib band.mtl"), 1);
    EXPECT_EQ(linesStartingWith(obj, "v "), 4);
    // One normal per face, so the tetrahedron's faces stay flat rather than smoothed together.
    EXPECT_EQ(linesStartingWith(obj, "vn "), 4) << "four faces meeting at sharp edges";
    EXPECT_EQ(linesStartingWith(obj, "f "), 4);
    EXPECT_EQ(linesStartingWith(obj, "usemtl "), 2);
    // Faces are grouped by material. The red group's name is its colour in hex.
    EXPECT_NE(obj.find("usemtl colour_ff0000\nf 1//"), std::string::npos) << obj;
    // The last triangle {1, 2, 3} becomes vertices 2 3 4, since OBJ counts from 1. All three take
    // normal 4, the fourth face's.
    EXPECT_NE(obj.find("f 2//4 3//4 4//4\n"), std::string::npos) << "numbered from 1" << obj;

    EXPECT_EQ(linesStartingWith(mtl, "newmtl "), 2);
    // The glass name adds the alpha in hex (38, 178, 25, 76 become 26b219 and 4c). Ka and Kd are
    // each channel over 255, so 38/255 is about 0.14902. d is 76/255, about 0.298039.
    EXPECT_NE(mtl.find("newmtl colour_26b219_4c\nKa 0.14902 0.698039 0.0980392\n"
                       "Kd 0.14902 0.698039 0.0980392\nKs 0 0 0\nd 0.298039\n"),
              std::string::npos)
        << mtl;
}

TEST(ModelWritersTest, FilesAppearWholeOrNotAtAll) {
    // The process id keeps concurrent runs in one TempDir apart.
    const std::string folder = testing::TempDir() + "model-writers-" + std::to_string(getpid());
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const ModelMesh mesh = tetrahedron();

    EXPECT_EQ(writeModelFiles(folder + "/t.stl", mesh), "");
    EXPECT_EQ(fileContents(folder + "/t.stl"), stlBytes(mesh));
    EXPECT_EQ(writeModelFiles(folder + "/t.obj", mesh), "");
    // The OBJ on disk must name its material file by base name only, "t.mtl", not by the full
    // path.
    EXPECT_EQ(fileContents(folder + "/t.obj"), objText(mesh, "t.mtl"));
    EXPECT_EQ(fileContents(folder + "/t.mtl"), mtlText(mesh));

    // A folder in the OBJ's place: its material file must not stay behind alone.
    ASSERT_EQ(mkdir((folder + "/d.obj").c_str(), 0755), 0);
    EXPECT_NE(writeModelFiles(folder + "/d.obj", mesh)
                  .find("will not replace " + folder + "/d.obj: it is a folder"),
              std::string::npos);
    EXPECT_FALSE(fileExists(folder + "/d.mtl"));
    // A missing parent folder and an unknown extension must both fail. The unknown extension must
    // create nothing.
    EXPECT_NE(writeModelFiles(folder + "/none/t.ply", mesh), "");
    EXPECT_NE(writeModelFiles(folder + "/t.png", mesh), "");
    EXPECT_FALSE(fileExists(folder + "/t.png"));

    rmdir((folder + "/d.obj").c_str());
    for (const char* name : {"/t.stl", "/t.obj", "/t.mtl"})
        unlink((folder + name).c_str());
    // rmdir only succeeds on an empty folder, which proves no temporary or stray file was left.
    EXPECT_EQ(rmdir(folder.c_str()), 0) << "nothing else was left in the folder";
}

} // namespace
