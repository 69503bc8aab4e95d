// The dual polyhedra exhibits, built in order as function-local objects: they live until the
// program ends and are destroyed in reverse. Their keys, solids, colours and titles are given
// here.
#include "scenes/polyhedra/polyhedra_exhibits.h"

#include "scenes/polyhedra/dual_morph.h"
#include "scenes/polyhedra/dual_polyhedra_scene.h"
#include "scenes/polyhedra/half_edge_mesh.h"

std::vector<Scene*> polyhedraExhibits() {
    static DualPolyhedraScene tetratetra("tetratetra", makeTetrahedron(), tetrahedronFaceColours,
                                         tetrahedronFaceColours, "Tetraedro / tetraedro");
    static DualPolyhedraScene cubeocta("cubeocta", makeCube(), cubeFaceColours,
                                       octahedronFaceColours, "Cubo / ottaedro");
    static DualPolyhedraScene icododeca("icododeca", makeIcosahedron(), icosahedronFaceColours,
                                        dodecahedronFaceColours, "Icosaedro / dodecaedro");
    return {&tetratetra, &cubeocta, &icododeca};
}
