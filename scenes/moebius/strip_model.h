// The thick paper strip of the Moebius exhibits: its parameters, frame, faces and pictures.
#pragma once

#include <cstdint>
#include <vector>

#include "core/elapsed_time.h"
#include "core/vec.h"

// Which picture drawStrip shows.
enum StripMode {
    Plain = 0,
    Wheels = 1,
    CutInTwo = 3,
    Sliding = 4,
    CutInThree = 5,
    Map = 6,
};

// Strip coordinates (x, u, v): x runs along the strip from 0 to 1, u across it along U, v
// through its thickness along N. The strip occupies |u| <= width / 2, |v| <= thickness / 2.
class StripModel {
public:
    double flatLength = 1.0;  // centre line length of the flat square
    double ringLength = 15.0; // centre line length of the closed ring
    double bend = 0.0;        // 0 flat square, 1 closed ring
    double separation = 0.0;  // how far cut pieces are pulled apart
    double width = 1.0;
    double thickness = 0.05;
    std::int32_t regionColour[6] = {0, 0, 0, 0, 0, 0}; // palette index of map regions 1..6
    std::vector<double> wheelPhases;                   // one per wheel, oldest first
    TimeMs wheelTime = 0;  // the clock reading the wheels are drawn at, set as a frame begins
    double progress = 0.0; // the exhibit's animation parameter, from its controls
    std::int32_t mode = Plain;
    bool listDirty = true; // the cached Wheels picture must be rebuilt
    unsigned listId = 0;   // the list caching it, from glGenLists on the first Wheels frame
    double twist = 3.141592653589793;
    bool twistWhole = true; // twist was locked onto a whole number of half-turns
    // The sliding strips may leave out the inner sides of their faces: whole half-turns close
    // them into one solid. Off while pictures are compared or a model is recorded.
    bool cullInnerFaces = false;
    // A 3D model is being recorded: where cut pieces still touch, the faces of the cut, which
    // would lie inside the print, are left out, and the faces a picture draws with their
    // outside clockwise (the edges, the map's lower faces) are turned round. Set by a scene
    // for one drawing; pictures and picking never set it.
    bool recordingModel = false;
    std::int32_t middleBand = 0;  // CutInThree: 0 plain, 1 highlighted, 2 removed
    std::int32_t listVariant = 0; // Wheels: 0 plain, 1 sliced, 2 transparent

    StripModel() = default;
    virtual ~StripModel() = default;

    // The centre point and the unit across and normal vectors at parameter x (any real x).
    void frameAt(double x, Vec3& p, Vec3& u, Vec3& n) const;
    // Sets twist from an angle, locked onto a multiple of pi when within 0.1 pi of one.
    void snapTwist(double angle);
    // How much of its full displacement a face is moved across at x, 0 ... 1.
    double separationAt(double x) const;

    // The faces. (a, b) and (c, d) are the (u, v) of a face's two long edges; (nu, nv) give
    // the normal nu U + nv N; shift scales the separation displacement.
    void drawEndCaps(double a, double b, double c, double d, double x1, double x2) const;
    void drawLongFace(double a, double b, double c, double d, double nu, double nv,
                      double shift) const;
    void drawLongFacePart(double a, double b, double c, double d, double nu, double nv,
                          double shift, double x1, double x2, int segments) const;
    // A face along a cut, moved across with its piece by shift (as drawLongFace): whole in a
    // picture, in a recorded model only along the segments where the pieces either side of
    // the cut are apart.
    void drawCutFace(double a, double b, double c, double d, double nu, double nv,
                     double shift) const;
    void drawOffsetFace(double a, double b, double c, double d, double nu, double nv, double du,
                        double dv) const;
    // Upper and lower faces between the across-fractions a and b (0 and 1 are the edges).
    void drawBand(double a, double b, double x1, double x2) const;
    void drawBandSegment(double a, double b, double x1, double x2) const;
    // The number of segments drawBand uses for [x1, x2].
    static int bandSegments(double x1, double x2);

    // The wheels: a new one starts at the seam now; the oldest is removed first.
    void addWheel();
    void removeFirstWheel();
    void clearWheels();

    // The picture that mode selects, with progress turned into bend and separation.
    void drawStrip();
    // The map as colour codes for picking: each region in the colour (region, 0, 0), the
    // boundary lines and edges, which hide what lies behind them, in black. The same faces
    // in the same place as drawStrip's map; only the colours are codes.
    void drawMapCodes();
    void drawWheelAt(double x) const;

private:
    void placeStrip();
    void drawPlainStrip() const;
    void drawTransparentStrip() const;
    void drawSlicedStrip() const;
    void drawWheels() const;
    void drawStripCutInTwo() const;
    void drawSlidingStrips();
    void drawStripCutInThree() const;
    void drawStripMap() const;
    void drawMapBoundaries() const;
    void drawPlainLongFaces() const;
    void drawEdgeFaces() const;
};
