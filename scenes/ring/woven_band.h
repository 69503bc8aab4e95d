// The woven band: a holed band twice around a circle, its frame, hole profile and drawings.
#pragma once

#include "core/vec.h"

// x in [0, 1] runs twice around the circle of radius 2.5; a turns every cross-section.
struct BandFrame {
    Vec3 P; // on the middle line
    Vec3 T; // along the circle
    Vec3 U; // across the band
    Vec3 N; // normal to the band
};
BandFrame bandFrameAt(double x, double a);

// The hole at sample index i: the band's faces run across from 0.6 w to 0.8 on each side; h
// and g shape the hole wall's normal.
struct HoleProfile {
    double g;
    double h;
    double w;
};
HoleProfile holeProfileAt(int i);

// Samples along the band (of 650) and tube segments along the edge (of 200) left after the
// given share, 0..1, is cut away from the far end.
int bandSampleCount(double cut);
int rimSegmentCount(double cut);
// Whether sample i of n is a red tip of a band shortened by `cut`: the first three and the
// last four samples, only while something is cut away.
bool bandSampleIsTip(int i, int n, double cut);

// One face or hole wall. part bit 1: which side of the middle line; bit 0: which face;
// bit 2: the hole wall instead of a face. Wound as bandPartFacesOut says, unless `forModel`:
// then every part is wound with the outside of the band's slab counter-clockwise, and the
// hole walls are left out between the holes, where those of the two sides lie on each other
// inside the band.
void drawBandPart(int part, double a, double cut, bool forModel = false);
// Whether a part's counter-clockwise side is the outside of the band's slab: true for the
// faces with bit 0 set, false for the other faces and for the hole walls. The edge tube's
// counter-clockwise side is always its outside.
bool bandPartFacesOut(int part);
// The two flat ends of a shortened band.
void drawBandEnds(double a, double cut);
// The tube along the band's single edge.
void drawRimTube(double a, double cut);
