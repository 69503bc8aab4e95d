// The projective plane exhibits, built in order as function-local objects: they live until
// the program ends and are destroyed in reverse.
#include "scenes/projective/projective_exhibits.h"

#include "scenes/projective/projective_scenes.h"

std::vector<Scene*> projectiveExhibits() {
    static CrossCapScene projectivePlane1("ProjectivePlane1");
    static CircleBoundaryScene projectivePlane2;
    return {&projectivePlane1, &projectivePlane2};
}
