// The dual polyhedra exhibits, built in order as function-local objects: they live until the
// program ends and are destroyed in reverse. Their keys, solids, colours, titles and
// descriptions are given here.
#include "scenes/polyhedra/polyhedra_exhibits.h"

#include "scenes/polyhedra/dual_morph.h"
#include "scenes/polyhedra/dual_polyhedra_scene.h"
#include "scenes/polyhedra/half_edge_mesh.h"

// The statics are constructed only on the first call, and each constructor rescales its mesh and
// builds its subdivision once. Later calls return the same three pointers, in the order
// tetrahedron, cube, icosahedron.
std::vector<Scene*> polyhedraExhibits() {
    // The same table serves as both colour sets, because the dual of a tetrahedron is again a
    // tetrahedron.
    static DualPolyhedraScene tetratetra(
        "tetratetra", makeTetrahedron(), tetrahedronFaceColours, tetrahedronFaceColours,
        "Tetraedro / tetraedro",
        "Il duale del tetraedro è ancora un tetraedro, capovolto: le quattro facce dell'uno "
        "corrispondono ai quattro vertici dell'altro. Il cursore trasforma l'uno nell'altro: tutto "
        "a sinistra si vede il tetraedro duale, tutto a destra quello di partenza. Ogni faccia è "
        "divisa in piccoli triangoli che, durante la trasformazione, passano dalle facce di un "
        "solido a quelle dell'altro.");
    // The dual colours come from the 8-entry octahedron table, one for each of the cube's 8
    // vertices.
    static DualPolyhedraScene cubeocta(
        "cubeocta", makeCube(), cubeFaceColours, octahedronFaceColours, "Cubo / ottaedro",
        "Il cubo e l'ottaedro sono duali: le sei facce del cubo corrispondono ai sei vertici "
        "dell'ottaedro e gli otto vertici del cubo alle otto facce dell'ottaedro. Il cursore "
        "trasforma l'uno nell'altro: tutto a sinistra si vede l'ottaedro, tutto a destra il cubo. "
        "Ogni faccia è divisa in piccoli triangoli che, durante la trasformazione, passano dalle "
        "facce di un solido a quelle dell'altro.");
    // The dodecahedron's 12 face colours line up with the icosahedron's 12 vertices.
    static DualPolyhedraScene icododeca(
        "icododeca", makeIcosahedron(), icosahedronFaceColours, dodecahedronFaceColours,
        "Icosaedro / dodecaedro",
        "L'icosaedro e il dodecaedro sono duali: le venti facce dell'icosaedro corrispondono ai "
        "venti vertici del dodecaedro e i dodici vertici dell'icosaedro alle dodici facce del "
        "dodecaedro. Il cursore trasforma l'uno nell'altro: tutto a sinistra si vede il "
        "dodecaedro, tutto a destra l'icosaedro. Ogni faccia è divisa in piccoli triangoli che, "
        "durante la trasformazione, passano dalle facce di un solido a quelle dell'altro.");
    // The pointers stay valid until the program ends, since they point at statics.
    return {&tetratetra, &cubeocta, &icododeca};
}
