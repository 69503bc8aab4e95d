// The Klein bottle exhibits, built in order as function-local objects: they live until the
// program ends and are destroyed in reverse.
#include "scenes/klein/klein_exhibits.h"

#include "scenes/klein/klein_scenes.h"

std::vector<Scene*> kleinExhibits() {
    static KleinBottle1Scene kleinBottle1;
    static KleinBottle3Scene kleinBottle3;
    static KleinBottle4Scene kleinBottle4;
    static KleinBottle5Scene kleinBottle5;
    return {&kleinBottle1, &kleinBottle3, &kleinBottle4, &kleinBottle5};
}
