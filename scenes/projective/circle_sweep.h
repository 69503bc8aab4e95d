// A closed curve swept from a doubled circle into a plane circle, and the band it sweeps.
#pragma once

#include <vector>

#include "core/vec.h"

// a in [0, 1] is how far the sweep has gone (0 the doubled circle of radius 2, 1 the circle of
// radius 1.2); b in [0, 1] runs once along the curve.
Vec3 sweepPoint(double a, double b);
// Unit tangent along b.
Vec3 sweepTangent(double a, double b);
// Unit normal of the swept surface.
Vec3 sweepNormal(double a, double b);

// The values of a at which drawSweepSurface puts its rows: steps of 1/40 of the range left
// after `from`, the last row exactly at `to` (taken as 1 when it lies past the sweep's end).
std::vector<double> sweepRowParameters(double from, double to);
// The indices of the strips along b that drawSweepSurface draws, of 92.
std::vector<int> sweepStripIndices(bool striped);

// The swept surface for a from `from` to `to`, all the way along b; the caller sets materials.
void drawSweepSurface(double from, double to, bool striped);
// A closed tube of radius 0.05 along the curve at sweep a; the caller sets materials.
void drawSweepRim(double a);
