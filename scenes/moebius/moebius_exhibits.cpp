// The Moebius exhibits, built in order as function-local objects: they live until the program
// ends and are destroyed in reverse. The two plain strip exhibits get their keys and titles
// here; the others from their own classes.
#include "scenes/moebius/moebius_exhibits.h"

#include "scenes/moebius/cut_in_three_scene.h"
#include "scenes/moebius/map_scene.h"
#include "scenes/moebius/sliding_scene.h"
#include "scenes/moebius/strip_scene.h"
#include "scenes/moebius/wheels_scene.h"

std::vector<Scene*> moebiusExhibits() {
    static SliderStripScene moebius("Moebius", "Dal quadrato al nastro di Moebius", Plain);
    static WheelsScene moebius2;
    static SliderStripScene moebius3("Moebius3", "Nastro tagliato in due", CutInTwo);
    static SlidingScene moebius4;
    static CutInThreeScene moebius5;
    static MapScene moebius6;
    return {&moebius, &moebius2, &moebius3, &moebius4, &moebius5, &moebius6};
}
