// The little lit wheel that exhibits roll along a surface, drawn in immediate mode.
#pragma once

// Draws a wheel of radius 0.3 standing on the plane y = 0 of the current frame (x across the
// track, z along it), turned by the angle that rolls it over `distance`. Leaves the matrix as
// it found it and the spoke material in effect.
void drawWheel(double distance);

// A cylindrical band of radius r around the z axis, z in [-h, h], in n steps (n >= 2; the
// first and last step coincide). Normals point away from the axis.
void drawWheelBand(double r, double h, int n);
// A flat ring between the two radii in the plane at height z, normal (0, 0, 1).
void drawWheelFace(int n, double innerRadius, double outerRadius, double z);
// A thin tube of radius r along the y axis from y = 0 to y = length.
void drawWheelSpoke(double length, double r, int n);
