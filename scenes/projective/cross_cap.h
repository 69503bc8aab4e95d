// The Moebius band that deforms into a cross-cap: its points, normals and three drawings.
#pragma once

#include "core/vec.h"

// Every function takes the deformation `blend` in 0..1: 0 is the Moebius band, 1 the
// cross-cap. a in [0, 1] runs across the band, b along it; (a, b + 1) is (1 - a, b).
Vec3 crossCapPoint(double a, double b, double blend);
// Unit normal by forward differences.
Vec3 crossCapNormal(double a, double b, double blend);

// Whether strip i (of 51 along b) is drawn; striped draws 0, 1, 4, 5, ... and leaves out
// 2, 3, 6, 7, ....
bool crossCapStripDrawn(int i, bool striped);

// The surface as 51 quadrilateral strips along b, in green.
void drawCrossCapSurface(double blend, bool striped);
// A tube of radius 0.05 once along the boundary, olive or in rainbow colours.
void drawCrossCapEdge(double blend, bool rainbow);
// A tube of radius 0.04 along the cross-section at b = section, in [0, 1), coloured as the
// rainbow edge is where the section meets it.
void drawCrossCapSection(double blend, double section);
