// Reads the files the web page saved with the desktop tests' own readers and prints what they
// hold, one "name value" a line, for the browser test to compare with the page and with the
// snapshot tool. saved_files_check PICTURE.png MODEL.stl MODEL.obj MATERIALS.mtl
#include <cstdint>
#include <cstdio>
#include <string>

#include "support/file_contents.h"
#include "support/file_fields.h"
#include "support/png_image.h"
#include "support/stl_file.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr,
                     "usage: saved_files_check PICTURE.png MODEL.stl MODEL.obj MATERIALS.mtl\n");
        return 2;
    }
    const RgbImage picture = readPng(argv[1]);
    // The page's own picture hash: each pixel's 0xRRGGBB folded as hash * 31 + colour, in
    // 32-bit integers, rows from the top.
    std::int32_t hash = 0;
    for (size_t i = 0; i + 2 < picture.rgb.size(); i += 3) {
        const std::uint32_t colour = (std::uint32_t(picture.rgb[i]) << 16) |
                                     (std::uint32_t(picture.rgb[i + 1]) << 8) | picture.rgb[i + 2];
        hash = std::int32_t(std::uint32_t(hash) * 31u + colour);
    }
    std::printf("png_width %d\npng_height %d\npng_hash %d\n", picture.width, picture.height,
                int(hash));
    const Stl stl = readStl(argv[2]);
    std::printf("stl_valid %d\nstl_triangles %zu\n", int(stl.valid), stl.triangles.size());
    if (stl.valid && !stl.triangles.empty()) {
        const Box box = boxOf(stl);
        std::printf("stl_box %.9g %.9g %.9g %.9g %.9g %.9g\n", box.low[0], box.low[1], box.low[2],
                    box.high[0], box.high[1], box.high[2]);
    }
    const std::string obj = fileContents(argv[3]), mtl = fileContents(argv[4]);
    std::printf("obj_faces %d\nobj_material_libraries %d\nmtl_materials %d\n",
                linesStartingWith(obj, "f "), linesStartingWith(obj, "mtllib "),
                linesStartingWith(mtl, "newmtl "));
    return 0;
}
