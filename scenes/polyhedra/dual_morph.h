// The barycentric subdivision shared by a solid and its dual, and the morph between the two.
#pragma once

#include <array>
#include <vector>

#include "core/vec.h"
#include "scenes/polyhedra/half_edge_mesh.h"

// Face colours of the solids and their duals, as RGB.
extern const Vec3 polyhedronPalette[6];

// Palette indices: one per face of each solid, and one per vertex (a face of the dual).
extern const int tetrahedronFaceColours[4];
extern const int cubeFaceColours[6];
extern const int octahedronFaceColours[8];
extern const int icosahedronFaceColours[20];
extern const int dodecahedronFaceColours[12];

// Where a subdivision triangle came from: its face of the solid, the solid's vertex it
// touches (a face of the dual) and which half of the edge it lies on, 0 or 1. Vertex
// indices must stay below 100.
int triangleCode(int face, int vertex, int half);
int triangleCodeFace(int code);
int triangleCodeVertex(int code);

// The subdivision of a mesh into triangles that each join a face centre, a vertex and an
// edge midpoint, with the places of their corners on the solid and on its dual. Points are
// numbered V + E + F: the V vertices, then the E edge midpoints, then the F face centres.
struct DualSubdivision {
    std::vector<Vec3> solidPoints;  // P: on the solid
    std::vector<Vec3> dualPoints;   // Q: on the dual, its vertices at distance 2
    std::vector<int> triangleCodes; // one per triangle, in triangle order
    HalfEdgeMesh triangles;         // T: face k is triangle k, corners indexing the points
    // Read off T once, so that drawing a frame walks no mesh and allocates nothing: each
    // triangle's corners (-1 past a short face's last) and its centre on the solid.
    std::vector<std::array<int, 3>> triangleCorners;
    std::vector<Vec3> triangleCentres;

    int triangleCount() const { return triangles.faceCount(); }
};

// Builds the subdivision of `solid`; 4E triangles, two per half-edge, face after face.
DualSubdivision buildDualSubdivision(const HalfEdgeMesh& solid);

// The colour of a triangle at morph parameter t: the colour of its face on the solid at
// t = 1, of its face on the dual at t = 0, mixed linearly between.
Vec3 morphColour(int code, const int* faceColours, const int* dualFaceColours, double t);

// A triangle as drawn at morph parameter t: each corner moved on the straight line from its
// place on the dual (t = 0) to its place on the solid (t = 1), then pulled a tenth of the way
// towards the triangle's centre on the solid; and the unit normal of the result.
struct MorphTriangle {
    Vec3 corners[3];
    Vec3 normal;
};
MorphTriangle morphTriangle(const DualSubdivision& subdivision, int k, double t);
