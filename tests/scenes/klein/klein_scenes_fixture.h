// The four Klein bottle scenes, built once per test program as the process builds them once,
// for every test of the program that needs them.
#pragma once

#include "scenes/klein/klein_scenes.h"

struct KleinScenes {
    KleinBottle1Scene one;
    KleinBottle3Scene three;
    KleinBottle4Scene four;
    KleinBottle5Scene five;
};

inline KleinScenes& kleinScenes() {
    static KleinScenes scenes;
    return scenes;
}
