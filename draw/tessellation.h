// Rods and disks sent with no more polygons than their outline on screen needs, built once and
// reused.
#pragma once

#include <memory>
#include <vector>

#include "core/vec.h"

struct GLUquadric;

// The quadric object, freed with gluDeleteQuadric.
struct QuadricDeleter {
    void operator()(GLUquadric* quadric) const;
};
using QuadricHandle = std::unique_ptr<GLUquadric, QuadricDeleter>;

// Rods around segments, gathered and then sent together in one batch. A cylinder's normals
// do not change along its length, so one stack lights and outlines it as many stacks would;
// `slices` sets the polygon of its cross-section, and so its outline. Each rod is placed as
// alignZAxis would place a quadric cylinder, with its first slice where the quadric's is.
class RodBatch {
public:
    explicit RodBatch(int slices);

    // Forgets the rods gathered so far; the storage is kept for the next ones.
    void clear();
    // A rod of radius r from p to q; nothing when p and q coincide.
    void add(const Vec3& p, const Vec3& q, double r);
    // Sends every rod gathered, as quads with their normals, in the current material; only
    // the faces turned towards the eye (the modelview must not mirror) unless `allFaces`,
    // which a recording of the geometry needs: it must not depend on where the eye is.
    void draw(bool allFaces = false) const;

private:
    int slices_;
    std::vector<double> sines_; // slices + 1 entries, the last equal to the first
    std::vector<double> cosines_;
    std::vector<float> vertices_; // 4 corners of 3 coordinates per quad
    std::vector<float> normals_;
};

// Rods that show only as a band of one flat colour, drawn as bands facing the eye instead of
// tubes: two triangles across the rod's width replace the tube's many long thin ones. Each
// band is as wide on screen as the tube's outline (its radius either side of the axis,
// across the axis as the eye sees it) and stands nearer the eye than the axis, at the mean
// height of the tube's near side, so that the depth it writes meets other faces much as the
// tube's does. Only for a picture: a recorded model needs the tubes.
class RodRibbons {
public:
    // Forgets the rods gathered so far; the storage is kept for the next ones.
    void clear();
    // A rod of radius r from p to q; nothing when p and q coincide.
    void add(const Vec3& p, const Vec3& q, double r);
    // Sends every band facing the eye of the current modelview matrix (the origin of eye
    // coordinates, as a perspective projection has it), unlit, in the given colour.
    void draw(double red, double green, double blue) const;

private:
    struct Rod {
        Vec3 p, q;
        double r;
    };
    std::vector<Rod> rods_;
    mutable std::vector<float> vertices_; // rebuilt for each eye, its storage kept
};

// A flat disk or ring in the z = 0 plane around the origin, facing +z. Lit or not, every
// point of a flat ring has the same normal, so one ring of quads between the inner and outer
// circle (a fan for a full disk) covers exactly the pixels that rings of many loops would.
class DiskDrawer {
public:
    DiskDrawer(double innerRadius, double outerRadius, int slices);

    void draw() const;

private:
    QuadricHandle quadric_;
    double inner_;
    double outer_;
    int slices_;
};

// Moves the current matrix so that the z axis runs from p towards q; returns the distance
// from p to q, or 0 (leaving the matrix unchanged) when they coincide.
double alignZAxis(const Vec3& p, const Vec3& q);
