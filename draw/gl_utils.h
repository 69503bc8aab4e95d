// Small stateless OpenGL helpers: frames, the colour cycle, lights, materials and tubes.
#pragma once

#include <GL/gl.h>

#include "core/vec.h"

// Multiplies the current matrix by the frame mapping x to u, y to v, z to u x v and the
// origin to o. Nothing is normalised.
void multFrame(const Vec3& o, const Vec3& u, const Vec3& v);
// Sets the current colour from a cycle that runs twice through red, green, blue per unit of h.
void hueColour(double h, double brightness);
// The RGB that hueColour would set.
Vec3 hueColourValue(double h, double brightness);
// glLightfv with (x, y, z, 1).
void setLight(GLenum light, GLenum parameter, double x, double y, double z);
// glMaterialfv with (r, g, b, a).
void setMaterial(GLenum face, GLenum parameter, double r, double g, double b, double a);
// An open truncated cone from p (radius r0) to q (radius r1), 10 slices by 10 stacks from a
// fresh quadric; nothing when p and q coincide. RodDrawer draws the same outline for less.
void drawCylinder(const Vec3& p, double r0, const Vec3& q, double r1);
// A tube of radius r from p to q.
void drawRod(const Vec3& p, const Vec3& q, double r);
