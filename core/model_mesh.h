// A coloured triangle mesh built from what a scene draws: merged vertices, consistent winding,
// normals, and the measures a 3D printer cares about (closedness, volume, bounds).
#pragma once

#include <array>
#include <vector>

#include "core/vec.h"

// A colour as files store it: red, green, blue, alpha, 0 to 255 each.
struct ModelColour {
    unsigned char r = 0, g = 0, b = 0, a = 255;
};
inline bool operator==(const ModelColour& p, const ModelColour& q) {
    return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
}

// One triangle as drawn, before anything is merged.
struct DrawnTriangle {
    Vec3 corners[3];
    ModelColour colour;
};

struct ModelMesh {
    std::vector<Vec3> vertices;
    std::vector<std::array<int, 3>> triangles; // indices into vertices
    std::vector<int> triangleColours;          // per triangle, an index into colours
    std::vector<ModelColour> colours;          // each colour once, in the order first drawn
};

// Corners closer than `tolerance` (in every coordinate) become one vertex, so that triangles
// drawn side by side share their edges. Triangles whose corners merge into fewer than three
// vertices are left out, and so is a triangle over the same three vertices as an earlier
// one: where a surface is drawn twice (a second pass adding highlights) the first drawing is
// the one kept.
ModelMesh buildModelMesh(const std::vector<DrawnTriangle>& drawn, double tolerance);

// How the triangles meet along their edges.
struct EdgeCounts {
    int open = 0;       // edges of exactly one triangle
    int shared = 0;     // edges of exactly two triangles
    int overShared = 0; // edges of three or more triangles
    bool closed() const { return open == 0 && overShared == 0; }
};
EdgeCounts countEdges(const ModelMesh& mesh);

// Turns triangles over so that neighbours across every edge of two triangles agree, as far
// as the surface allows (a one-sided surface cannot agree everywhere), and so that each piece
// (triangles joined across such edges) faces outwards, its corners counter-clockwise seen
// from outside: a closed piece so that the volume it encloses is positive; an open one that
// all but encloses something (a tube open at its ends, a shell whose seam does not quite
// meet) so that it winds positively round it. A piece that encloses nothing, such as a flat
// sheet, keeps the winding it was drawn with.
void orientConsistently(ModelMesh& mesh);

// The volume enclosed, from the divergence theorem: positive when the triangles wind
// counter-clockwise seen from outside. Meaningful for closed meshes.
double signedVolume(const ModelMesh& mesh);

struct Bounds {
    Vec3 low, high; // equal to each other and to the origin for an empty mesh
};
Bounds boundsOf(const ModelMesh& mesh);

// The unit normal of each triangle from its winding (zero for a triangle with no area).
std::vector<Vec3> triangleNormals(const ModelMesh& mesh);
// Per vertex, the area-weighted mean of the normals of its triangles; where the winding of a
// one-sided surface flips and they would cancel out, each turned to agree with the others.
std::vector<Vec3> vertexNormals(const ModelMesh& mesh);
// Per triangle corner, the mean over the corner's vertex of the triangles that meet this one
// at less than `creaseDegrees`: smooth over curved surfaces, sharp at the edges of a box.
std::vector<std::array<Vec3, 3>> cornerNormals(const ModelMesh& mesh, double creaseDegrees);

// Multiplies every vertex by s.
void scaleModel(ModelMesh& mesh, double s);

// Saved models are measured in millimetres, as slicers read them: the longest side of a
// model's box unless another size is asked for, and the sizes that may be asked for.
constexpr double defaultModelSize = 100.0;
constexpr double smallestModelSize = 1.0;
constexpr double largestModelSize = 1000.0;
// Whether `size` may be asked for: a number from the smallest size to the largest.
bool modelSizeAllowed(double size);
// Scales the model about the origin so that the longest side of its bounding box is `size`
// long; a model without extent (empty, or a single point) is left as it is.
void scaleToLongestSide(ModelMesh& mesh, double size);

// Turns the model, in a right-handed way that keeps every winding, so that the shortest side
// of its bounding box points along +z (the scene's y, its own up, when sides tie), then moves
// it so that its lowest point lies at z = 0 and its box is centred on the z axis: the model
// lies on a slicer's build plate on its broadest side.
void layOnBuildPlate(ModelMesh& mesh);
