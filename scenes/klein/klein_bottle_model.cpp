// Klein bottle geometry: the phases, the profile's control points and frames, and the grid.
#include "scenes/klein/klein_bottle_model.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>

namespace {
const double pi = 3.14159265358979323846;

} // namespace

// Sheet-to-tube sets only the scale, leaving bend, extent and closure at 0; tube-to-bottle splits
// morph into thirds, so morph 0.5 gives v 1.5, bend 1, extent 0.5 and scale 0.85.
KleinPhases kleinPhases(int kind, double morph) {
    KleinPhases p;
    if (kind == KleinKindSheetToTube) {
        p.scale = 0.6;
    } else if (kind == KleinKindTubeToBottle) {
        // The tube first bends (v in 0..1), then lengthens over the whole profile (1..2),
        // then closes (2..3), while the whole shape grows to the bottle's size.
        p.scale = 0.6 + 0.5000000000000001 * morph;
        const double v = 3.0 * morph;
        if (v < 1.0) {
            p.bend = v;
        } else if (v < 2.0) {
            p.bend = 1.0;
            p.extent = v - 1.0;
        } else {
            p.bend = 1.0;
            p.extent = 1.0;
            p.closure = v <= 3.0 ? v - 2.0 : 1.0;
        }
    } else {
        p.bend = p.extent = p.closure = 1.0;
        p.scale = 1.1;
    }
    // buildProfile multiplies every control point's x by this.
    p.mirror = kind == KleinKindLabelledBottle ? -1.0 : 1.0;
    return p;
}

// The grid and frames are sized before buildProfile and buildGrid, which write into them by index
// and never resize them; the nine control points match indices 0 to 8 below.
KleinBottleModel::KleinBottleModel(int kind) : kind(kind) {
    curve.configure(9, 3);
    vertices.assign(std::size_t(rows) * std::size_t(columns), Vec3{});
    normals.assign(std::size_t(rows) * std::size_t(columns), Vec3{});
    frames.assign(std::size_t(rows), ProfileFrame{});
    buildProfile();
    buildGrid();
}

KleinBottleModel::~KleinBottleModel() {
    curve.release();
    // A zero handle means nothing was ever generated, so there is nothing to delete.
    if (lists_ != 0)
        glDeleteLists(lists_, listCount);
    if (labelTexture_ != 0)
        glDeleteTextures(1, &labelTexture_);
}

void KleinBottleModel::buildProfile() {
    const KleinPhases phases = kleinPhases(kind, morph);
    const double r = phases.scale;
    const double sigma = phases.mirror;
    // With bend 1 the steps d1, d2 and d3 point along +y, -x and -y, turning the chain into a U;
    // with bend 0 all three lie along +x and the chain is straight.
    const double a = phases.bend * pi / 2;
    const double c = phases.closure * pi / 2;
    const Vec3 d1 = {std::cos(a), std::sin(a), 0};
    const Vec3 d2 = {std::cos(2 * a), std::sin(2 * a), 0};
    const Vec3 d3 = {std::cos(3 * a), std::sin(3 * a), 0};
    const Vec3 upward = {0, 0, 1};

    // Closure swings this end point from 2.7r out at height 1.6r (c 0) down to 2r out at height
    // 0.9r (c pi/2).
    curve.setControlPoint(0, sigma * (-2 * r - 0.7 * r * std::cos(c)), 0,
                          1.6 * r - 0.7 * r * std::sin(c));
    curve.setControlPoint(1, -2 * r * sigma, 0, 1.6 * r);
    curve.setControlPoint(2, 0, 0, 1.6 * r);
    Vec3 w[6];
    w[0] = {2.5 * r, 0, (1 - phases.bend) * 1.6 * r + phases.bend * 0.2 * r};
    w[1] = w[0] + 2 * r * d1;
    w[2] = w[1] + 2.5 * r * d2;
    w[3] = w[2] + 2 * r * d3;
    w[4] = w[3] + 2 * r * d2;
    w[5] = w[4] + 0.7 * r * std::cos(c) * d2 + 0.7 * r * std::sin(c) * upward;
    for (int k = 0; k < 6; ++k)
        curve.setControlPoint(k + 3, sigma * w[k].x, w[k].y, w[k].z);

    for (int i = 0; i < rows; ++i) {
        // u spans 0 to (extent + 1) / 2: only half the curve at extent 0, and the whole curve at
        // extent 1.
        const double u = i * (phases.extent + 1) * 0.5 / (rows - 1);
        Vec3 p;
        Vec3 t;
        curve.pointAndTangentAt(u, p, t);
        Vec3 h = {t.x, t.y, 0};
        // The fallback samples 0.1 towards the middle, so u stays within 0 to 1.
        if (h.x * h.x + h.y * h.y < 0.00001) {
            // Nearly vertical here: borrow the horizontal direction from further inside.
            Vec3 q;
            Vec3 t2;
            curve.pointAndTangentAt(u < 0.5 ? u + 0.1 : u - 0.1, q, t2);
            h = {t2.x, t2.y, 0};
        }
        ProfileFrame& f = frames[std::size_t(i)];
        // side is the horizontal tangent turned a quarter turn, and along turns it back, so along
        // is the unit horizontal tangent.
        f.side = normalised({h.y, -h.x, 0});
        // The normal is split into horizontal and vertical parts so buildGrid can turn the
        // vertical part with the circle.
        const Vec3 b = cross(t, f.side);
        f.slope = {b.x, b.y, 0};
        f.lift = b.z;
        f.along = {-f.side.y, f.side.x, 0};
        f.groundPoint = {p.x, p.y, 0};
        f.curvePoint = p;
        f.up = upward;
        // The circle is centred on z = 0 and reaches up to P, so its radius is P.z.
        f.radius = p.z;
    }
}

void KleinBottleModel::buildGrid() {
    double w = 1.0;
    double start = -pi;
    double end = pi;
    if (kind == KleinKindSheetToTube) {
        // Kept within the sheet's range: a zero width would put the arc's centre at infinity.
        w = std::clamp(0.99 * morph + 0.01, 0.01, 1.0);
    }
    // A cut overrides the sheet width and draws a half circle; at cut 1, w is 0.01.
    if (cut > 0) {
        w = 1 - 0.99 * cut;
        start = -pi / 2;
        end = pi / 2;
    }
    for (int j = 0; j < columns; ++j) {
        const double s = double(j) / (columns - 1);
        const double alpha = ((1 - s) * start + s * end) * w;
        const double sinA = std::sin(alpha);
        const double cosA = std::cos(alpha);
        for (int i = 0; i < rows; ++i) {
            const ProfileFrame& f = frames[std::size_t(i)];
            const Vec3 around = sinA * f.side + cosA * f.up;
            Vec3 v;
            Vec3 n;
            if (cut <= 0) {
                double r = f.radius;
                Vec3 base = f.groundPoint;
                if (w < 1) {
                    // An arc of the same length but wider radius, its middle kept at P.
                    r = f.radius / w;
                    // This base puts the vertex at alpha 0 exactly on curvePoint.
                    base = f.curvePoint - r * f.up;
                }
                v = base + r * around;
                n = f.slope + f.lift * around;
            } else {
                const double r = f.radius;
                const Vec3 a1 = f.groundPoint + r * around;
                const Vec3 n1 = f.slope + f.lift * around;
                // This is a flat strip one unit wide across side at the circle's height; w blends
                // from the half circle towards it.
                const Vec3 a2 = f.groundPoint + (s - 0.5) * f.side + r * cosA * f.up;
                const Vec3 n2 = f.slope + f.lift * f.up;
                v = w * a1 + (1 - w) * a2;
                n = normalised(w * n1 + (1 - w) * n2);
            }
            // The row-major layout matches vertex() and normal().
            const std::size_t at = std::size_t(i) * std::size_t(columns) + std::size_t(j);
            vertices[at] = v;
            normals[at] = n;
        }
    }
}
