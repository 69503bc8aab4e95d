// The real drawing code's picking and model capture, run once through the system's GL (the GL
// test) and once through the layer (the exhibit probe, whose drawing libraries are linked to
// the layer): on the map of "Moebius6", in the program's own window size.
#pragma once

#include <vector>

namespace exhibit {

constexpr int width = 800;
constexpr int height = 600;

// For each pose of the map and each point of a grid over the window: the region that
// selection picks (the reference path) and the one colour picking finds (with depth read back).
std::vector<int> mapPicks();

// For the same poses and points, the hit records the real Scene::pick reads: per point the hit
// count, then the records (name count, nearest and farthest depth, names).
std::vector<double> mapHitRecords();

// The Moebius exhibits whose models are captured, by key.
std::vector<const char*> modelExhibits();

// The exhibit's model as captured through feedback, as the snapshot tool captures it: vertex
// and triangle counts, lines and points left out, then each vertex (x, y, z), then each
// triangle (three indices and its colour's red, green, blue and alpha).
std::vector<double> model(const char* exhibit);

// The triangles of one frame (without the panel) in each pose, counted in GL_3D feedback as the
// benchmark counts them, then the values fed back.
std::vector<long> frameTriangles();

} // namespace exhibit
