// Every process-wide object built before main, in one place so that their order is fixed:
// a scene's constructor may use a trackball defined above it, and the first scene creates
// the registry.
#include "app/process_objects.h"
#include "scenes/klein/klein_scenes.h"
#include "scenes/moebius/cut_in_three_scene.h"
#include "scenes/moebius/map_scene.h"
#include "scenes/moebius/sliding_scene.h"
#include "scenes/moebius/strip_scene.h"
#include "scenes/moebius/wheels_scene.h"
#include "scenes/polyhedra/dual_polyhedra_scene.h"
#include "scenes/projective/projective_scenes.h"
#include "scenes/ring/woven_band_scene.h"

// Statics in one file are built in the order written, so this trackball exists before the Klein
// bottle scenes below are constructed; moving it under them would let their constructors see it
// before it is built.
Trackball kleinTrackball;
static KleinBottle1Scene kleinBottle1;
static KleinBottle3Scene kleinBottle3;
static KleinBottle4Scene kleinBottle4;
static KleinBottle5Scene kleinBottle5;

std::vector<PointerSample> dragHistory;

Trackball moebiusTrackball(0, 20);
// Both slider strip scenes share one scene class and differ only in their name, title and mode,
// Plain here and CutInTwo for moebius3.
static SliderStripScene moebius("Moebius", "Dal quadrato al nastro di Moebius", Plain);
static WheelsScene moebius2;
static SliderStripScene moebius3("Moebius3", "Nastro tagliato in due", CutInTwo);
static SlidingScene moebius4;
static CutInThreeScene moebius5;
static MapScene moebius6;

static CrossCapScene projectivePlane1("ProjectivePlane1");
static CircleBoundaryScene projectivePlane2;

static WovenBandScene ring;

Trackball polyhedraTrackball(10, 20);
// Each scene pairs a solid with two face-colour tables matching the two solids named in its title;
// the tetrahedron is its own dual, so its table is passed twice.
static DualPolyhedraScene tetratetra("tetratetra", makeTetrahedron(), tetrahedronFaceColours,
                                     tetrahedronFaceColours, "Tetraedro / tetraedro");
static DualPolyhedraScene cubeocta("cubeocta", makeCube(), cubeFaceColours,
                                   octahedronFaceColours, "Cubo / ottaedro");
static DualPolyhedraScene icododeca("icododeca", makeIcosahedron(), icosahedronFaceColours,
                                    dodecahedronFaceColours, "Icosaedro / dodecaedro");
