// Writing a captured model as Wavefront OBJ with its material file, binary PLY or binary STL.
#pragma once

#include <string>

#include "core/model_mesh.h"

enum class ModelFormat { Obj, Ply, Stl };

// The format named by the path's extension (.obj, .ply, .stl, in any case); false for any
// other.
bool modelFormatOf(const std::string& path, ModelFormat& format);

// The material file written beside an OBJ file: its path with the extension replaced by .mtl.
std::string materialPathOf(const std::string& objPath);

// The contents of each file. OBJ: vertices, normals sharp at creases, triangles grouped by
// material, one material per colour, which `materialFile` (a name beside the OBJ) holds.
std::string objText(const ModelMesh& mesh, const std::string& materialFile);
std::string mtlText(const ModelMesh& mesh);
// Binary PLY: vertices with normals and colours, then the triangles.
std::string plyBytes(const ModelMesh& mesh);
// Binary STL: each triangle with its facet normal.
std::string stlBytes(const ModelMesh& mesh);

// Writes the model in the format of the path's extension, each file whole or not at all (for
// OBJ the material file first, removed again if the OBJ cannot be written). Returns an empty
// string on success, otherwise what went wrong.
std::string writeModelFiles(const std::string& path, const ModelMesh& mesh);
