// Lighting on the CPU, per vertex, as OpenGL 1.1 defines it: each vertex is transformed, lit
// and kept in the primitive being built. Vertices are lit four at a time; one waits in its group
// until the group is full or anything lighting reads is about to change.
#pragma once

namespace portable_gl::front {

// Lights the vertices that wait, with the state they were given under. Called before anything
// lighting reads changes, and before the primitive's colours are used.
void lightWaiting();

// Called by everything that changes a light, the enables or the light model, before it does:
// vertices waiting to be lit are lit with the state they were given under.
void lightsChanged();

// While colour material is on, the current colour is the material's chosen property.
void applyColorMaterial();

// A vertex of the primitive being built (nothing outside glBegin/glEnd): taken to clip
// coordinates, lit (or given the current colour), its texture coordinates transformed.
void emitVertex(float x, float y, float z, float w);

} // namespace portable_gl::front
