// Every process-wide object built before main, in one place so that their order is fixed:
// a scene's constructor may use a trackball defined above it, and the first scene creates
// the registry.
#include "app/process_objects.h"
#include "scenes/klein/klein_scenes.h"
#include "scenes/polyhedra/dual_polyhedra_scene.h"
#include "scenes/projective/projective_scenes.h"
#include "scenes/ring/woven_band_scene.h"

Trackball kleinTrackball;
static KleinBottle1Scene kleinBottle1;
static KleinBottle3Scene kleinBottle3;
static KleinBottle4Scene kleinBottle4;
static KleinBottle5Scene kleinBottle5;

std::vector<PointerSample> dragHistory;

Trackball moebiusTrackball(0, 20);
// Moebius scenes: "Moebius", "Moebius2", "Moebius3", "Moebius4", "Moebius5", "Moebius6".

static CrossCapScene projectivePlane1("ProjectivePlane1");
static CircleBoundaryScene projectivePlane2;

static WovenBandScene ring;

Trackball polyhedraTrackball(10, 20);
static DualPolyhedraScene tetratetra("tetratetra", makeTetrahedron(), tetrahedronFaceColours,
                                     tetrahedronFaceColours, "Tetraedro / tetraedro");
static DualPolyhedraScene cubeocta("cubeocta", makeCube(), cubeFaceColours,
                                   octahedronFaceColours, "Cubo / ottaedro");
static DualPolyhedraScene icododeca("icododeca", makeIcosahedron(), icosahedronFaceColours,
                                    dodecahedronFaceColours, "Icosaedro / dodecaedro");
