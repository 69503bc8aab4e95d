// A small half-edge mesh for closed polyhedral surfaces, and the three regular solids built on it.
#pragma once

#include <memory>
#include <vector>

#include "core/vec.h"

struct MeshVertex {
    Vec3 position;
    int halfEdge = -1; // one half-edge that ends here, -1 while none
};

struct HalfEdge {
    int twin = -1;   // the opposite half-edge
    int next = -1;   // the following half-edge of the same face
    int vertex = -1; // where this half-edge ends
    int face = -1;   // the face on its left, -1 on a boundary
};

struct MeshFace {
    int halfEdge = -1; // the half-edge that enters the face's first vertex
};

// Two indices answered together: two vertices of an edge, or its two faces.
struct IndexPair {
    int first = -1;
    int second = -1;
};

class HalfEdgeMesh {
public:
    std::vector<MeshVertex> meshVertices;
    // Half-edges 2e and 2e + 1 are twins and form edge e, edges numbered as first met.
    std::vector<HalfEdge> halfEdges;
    std::vector<MeshFace> faces;

    // Replaces the contents with the mesh of `points` and a counted face list: for each face
    // its vertex count n, then its n vertex indices in order around it. Building stops at the
    // first face that is empty, runs past the end of the list or names a missing vertex.
    void build(const std::vector<Vec3>& points, const std::vector<int>& countedFaces);

    // Indices below are expected in range; links of -1 are followed nowhere.
    Vec3 vertexPosition(int v) const { return meshVertices[size_t(v)].position; }
    void setVertexPosition(int v, const Vec3& p) { meshVertices[size_t(v)].position = p; }
    int vertexCount() const { return int(meshVertices.size()); }
    int edgeCount() const { return int(halfEdges.size() / 2); }
    int faceCount() const { return int(faces.size()); }

    // The end of h, then the end of its twin (the start of h).
    IndexPair edgeEnds(int h) const;
    // The face of h, then the face of its twin.
    IndexPair edgeFaces(int h) const;

    // Each walk appends to `out` and returns how many it appended; it stops where it began,
    // at a missing link, or after 1000 steps so that a broken cycle cannot hold it for ever.
    // The half-edges ending at v, going around v. On a boundary the walk ends at the
    // half-edge that has no face.
    int incomingHalfEdges(int v, std::vector<int>& out) const;
    // The face's half-edges in order, starting with the one entering its first vertex.
    int faceHalfEdges(int f, std::vector<int>& out) const;
    // The faces of the half-edges around v; a boundary's missing face is left out.
    int facesAroundVertex(int v, std::vector<int>& out) const;
    // The face's vertices in the order it was built with.
    int faceVertices(int f, std::vector<int>& out) const;
    // The mean of the face's vertex positions; the origin for a face without vertices.
    Vec3 faceCentroid(int f) const;
};

HalfEdgeMesh buildHalfEdgeMesh(const std::vector<Vec3>& points,
                               const std::vector<int>& countedFaces);

// Faces of the tetrahedron and cube run counter-clockwise seen from outside, those of the
// icosahedron clockwise.
std::unique_ptr<HalfEdgeMesh> makeTetrahedron();
std::unique_ptr<HalfEdgeMesh> makeCube();
std::unique_ptr<HalfEdgeMesh> makeIcosahedron();
