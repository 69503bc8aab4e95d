// The three model file formats, written through the whole-file writer.
#include "output/model_writers.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <unistd.h>

#include "output/atomic_output.h"
#include "output/png_file.h"

namespace {

// Smooth across gentle bends of a tessellated surface, sharp at the edges of a box.
const double creaseDegrees = 40.0;

// Returns the lowercased text from the last dot, dot included, for example "A.OBJ" gives ".obj".
// It returns an empty string when there is no dot or the last dot lies in a folder name, as in
// "v1.2/model".
std::string lowerExtension(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return "";
    std::string extension = path.substr(dot);
    for (char& c : extension)
        c = char(std::tolower((unsigned char)c));
    return extension;
}

std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Builds a name from the colour in hex, adding alpha only when the colour is not opaque. For
// example 255,128,0,255 gives "colour_ff8000" and alpha 128 gives "colour_ff8000_80"; at most 16
// characters, so 32 bytes always suffice.
std::string materialName(const ModelColour& c) {
    char name[32];
    if (c.a == 255)
        std::snprintf(name, sizeof name, "colour_%02x%02x%02x", c.r, c.g, c.b);
    else
        std::snprintf(name, sizeof name, "colour_%02x%02x%02x_%02x", c.r, c.g, c.b, c.a);
    return name;
}

// Every format passed here takes three doubles; the single-value "d" line passes zeros for the
// unused two.
void appendLine(std::string& out, const char* format, double a, double b, double c) {
    char line[128];
    std::snprintf(line, sizeof line, format, a, b, c);
    out += line;
}

// Little-endian, whatever the machine.
void putU32(std::string& out, uint32_t v) {
    // For example 0x01020304 goes out as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        out += char((v >> (8 * i)) & 0xff);
}
void putU16(std::string& out, uint16_t v) {
    out += char(v & 0xff);
    out += char(v >> 8);
}
void putFloat(std::string& out, double v) {
    // Narrows to single precision, then writes the float's bits through putU32, so the file gets
    // little-endian bytes on any machine.
    const float f = float(v);
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    putU32(out, bits);
}
void putVec(std::string& out, const Vec3& v) {
    putFloat(out, v.x);
    putFloat(out, v.y);
    putFloat(out, v.z);
}

std::string writeBytes(const std::string& path, const std::string& content) {
    return writeFileAtomically(path, [&content](FILE* file) -> std::string {
        // The whole content goes out in one fwrite; a short count reports errno's text.
        if (std::fwrite(content.data(), 1, content.size(), file) != content.size())
            return std::strerror(errno);
        return "";
    });
}

} // namespace

bool modelFormatOf(const std::string& path, ModelFormat& format) {
    const std::string extension = lowerExtension(path);
    // Rejects a name that is only the extension: "dir/.obj" has a base of 4 characters, no longer
    // than ".obj", while "a.obj" passes.
    if (baseName(path).size() <= extension.size())
        return false;
    if (extension == ".obj")
        format = ModelFormat::Obj;
    else if (extension == ".ply")
        format = ModelFormat::Ply;
    else if (extension == ".stl")
        format = ModelFormat::Stl;
    else
        return false;
    return true;
}

std::string materialPathOf(const std::string& objPath) {
    // The lowercased extension has the original's length, so "Model.OBJ" becomes "Model.mtl". A
    // path without an extension just gains ".mtl".
    return objPath.substr(0, objPath.size() - lowerExtension(objPath).size()) + ".mtl";
}

std::string objText(const ModelMesh& mesh, const std::string& materialFile) {
    std::string out = "# Diroraziv model: " + std::to_string(mesh.vertices.size()) + " vertices, " +
                      std::to_string(mesh.triangles.size()) + " triangles\n";
    out += "mtllib " + materialFile + "\n";
    for (const Vec3& v : mesh.vertices)
        appendLine(out, "v %.9g %.9g %.9g\n", v.x, v.y, v.z);

    // Each distinct normal once, numbered from 1 as OBJ counts.
    const auto corners = cornerNormals(mesh, creaseDegrees);
    std::map<std::array<float, 3>, size_t> normalNumbers;
    std::vector<std::array<size_t, 3>> cornerNumbers(corners.size());
    for (size_t t = 0; t < corners.size(); ++t)
        for (size_t k = 0; k < 3; ++k) {
            const Vec3& n = corners[t][k];
            // Keys are floats, so normals equal after narrowing share one number, and the printed
            // "vn" values are the key's own.
            const std::array<float, 3> key = {float(n.x), float(n.y), float(n.z)};
            auto found = normalNumbers.find(key);
            if (found == normalNumbers.end()) {
                // The argument is evaluated before insertion, so the first normal gets 1, the next
                // new one 2, and so on.
                found = normalNumbers.emplace(key, normalNumbers.size() + 1).first;
                appendLine(out, "vn %.7g %.7g %.7g\n", key[0], key[1], key[2]);
            }
            cornerNumbers[t][k] = found->second;
        }

    // One pass over all triangles for each colour, so every material's faces are written under a
    // single usemtl.
    for (size_t c = 0; c < mesh.colours.size(); ++c) {
        out += "usemtl " + materialName(mesh.colours[c]) + "\n";
        for (size_t t = 0; t < mesh.triangles.size(); ++t) {
            if (mesh.triangleColours[t] != int(c))
                continue;
            out += "f";
            for (size_t k = 0; k < 3; ++k)
                out += " " + std::to_string(mesh.triangles[t][k] + 1) + "//" +
                       std::to_string(cornerNumbers[t][k]);
            out += "\n";
        }
    }
    return out;
}

std::string mtlText(const ModelMesh& mesh) {
    std::string out = "# Diroraziv model materials: one per colour drawn\n";
    for (const ModelColour& c : mesh.colours) {
        // Scales channels to 0..1, for example 128 gives 0.50196.
        const double r = c.r / 255.0, g = c.g / 255.0, b = c.b / 255.0;
        out += "\nnewmtl " + materialName(c) + "\n";
        appendLine(out, "Ka %.6g %.6g %.6g\n", r, g, b);
        appendLine(out, "Kd %.6g %.6g %.6g\n", r, g, b);
        out += "Ks 0 0 0\n";
        // "d" is opacity: alpha 255 gives 1 and alpha 0 gives 0.
        appendLine(out, "d %.6g\n", c.a / 255.0, 0, 0);
        out += "illum 1\n";
    }
    return out;
}

std::string plyBytes(const ModelMesh& mesh) {
    // The header's property list has to match the bytes written below exactly, in order: three
    // floats for position, three floats for the normal, four bytes of colour, then each face as a
    // count byte and 32-bit indices.
    std::string out = "ply\nformat binary_little_endian 1.0\ncomment Diroraziv model\n"
                      "element vertex " +
                      std::to_string(mesh.vertices.size()) +
                      "\n"
                      "property float x\nproperty float y\nproperty float z\n"
                      "property float nx\nproperty float ny\nproperty float nz\n"
                      "property uchar red\nproperty uchar green\nproperty uchar blue\n"
                      "property uchar alpha\n"
                      "element face " +
                      std::to_string(mesh.triangles.size()) +
                      "\n"
                      "property list uchar int vertex_indices\nend_header\n";
    // A vertex takes the colour of the first triangle drawn through it.
    std::vector<ModelColour> colours(mesh.vertices.size());
    // Marks the vertices that already have a colour; a vertex no triangle uses keeps the default
    // ModelColour.
    std::vector<bool> coloured(mesh.vertices.size(), false);
    for (size_t t = 0; t < mesh.triangles.size(); ++t)
        for (int v : mesh.triangles[t])
            if (!coloured[size_t(v)]) {
                colours[size_t(v)] = mesh.colours[size_t(mesh.triangleColours[t])];
                coloured[size_t(v)] = true;
            }
    const auto normals = vertexNormals(mesh);
    for (size_t v = 0; v < mesh.vertices.size(); ++v) {
        putVec(out, mesh.vertices[v]);
        putVec(out, normals[v]);
        const ModelColour& c = colours[v];
        out += char(c.r);
        out += char(c.g);
        out += char(c.b);
        out += char(c.a);
    }
    for (const auto& triangle : mesh.triangles) {
        // Every face has three corners, written as the count byte followed by three little-endian
        // indices.
        out += char(3);
        for (int v : triangle)
            putU32(out, uint32_t(v));
    }
    return out;
}

std::string stlBytes(const ModelMesh& mesh) {
    // The header must not begin with "solid", which would announce the text form.
    std::string out = "Diroraziv model, binary STL";
    // Pads the header with spaces to the fixed 80 bytes, after which the 32-bit triangle count
    // follows.
    out.resize(80, ' ');
    putU32(out, uint32_t(mesh.triangles.size()));
    const auto normals = triangleNormals(mesh);
    for (size_t t = 0; t < mesh.triangles.size(); ++t) {
        putVec(out, normals[t]);
        for (int v : mesh.triangles[t])
            putVec(out, mesh.vertices[size_t(v)]);
        // A two-byte attribute count of zero closes each 50-byte triangle record.
        putU16(out, 0);
    }
    return out;
}

std::string writeModelFiles(const std::string& path, const ModelMesh& mesh) {
    ModelFormat format;
    if (!modelFormatOf(path, format))
        return "cannot write " + path + ": not a .obj, .ply or .stl file";
    if (format == ModelFormat::Ply)
        return writeBytes(path, plyBytes(mesh));
    if (format == ModelFormat::Stl)
        return writeBytes(path, stlBytes(mesh));

    // The material file is written first, so a finished OBJ never names a file that is absent. If
    // the OBJ then fails, the material file is removed again.
    const std::string materialPath = materialPathOf(path);
    const std::string materials = mtlText(mesh);
    const std::string error = writeBytes(materialPath, materials);
    if (!error.empty())
        return error;
    // Only the base name goes into mtllib, so the OBJ finds its material file in its own folder.
    const std::string text = objText(mesh, baseName(materialPath));
    const std::string objError = writeBytes(path, text);
    if (!objError.empty())
        unlink(materialPath.c_str());
    return objError;
}
