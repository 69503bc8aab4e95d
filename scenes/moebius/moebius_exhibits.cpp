// The Moebius exhibits, built in order as function-local objects: they live until the program
// ends and are destroyed in reverse. The two plain strip exhibits get their keys, titles and
// descriptions here; the others from their own classes.
#include "scenes/moebius/moebius_exhibits.h"

#include "scenes/moebius/cut_in_three_scene.h"
#include "scenes/moebius/map_scene.h"
#include "scenes/moebius/sliding_scene.h"
#include "scenes/moebius/strip_scene.h"
#include "scenes/moebius/wheels_scene.h"

std::vector<Scene*> moebiusExhibits() {
    static SliderStripScene moebius(
        "Moebius", "Dal quadrato al nastro di Moebius",
        "Un quadrato piatto che si curva fino a chiudersi in un nastro di Moebius. Il cursore lo "
        "curva: tutto a sinistra il quadrato è piatto, tutto a destra le sue due estremità si "
        "uniscono in un anello. La manopola della torsione decide quanti mezzi giri fa il nastro "
        "prima di chiudersi e si ferma sui mezzi giri interi: con un numero dispari di mezzi giri "
        "il nastro ha una sola faccia, con un numero pari ne ha due.",
        Plain);
    static WheelsScene moebius2;
    static SliderStripScene moebius3(
        "Moebius3", "Nastro tagliato in due",
        "Un nastro di Moebius tagliato lungo la sua linea centrale. Il cursore allontana i due "
        "lati del taglio e mostra che il nastro non si divide in due pezzi: ne esce un solo "
        "nastro, lungo il doppio. La manopola della torsione cambia il numero di mezzi giri e si "
        "ferma sui mezzi giri interi: con un numero pari di mezzi giri il taglio dà invece due "
        "nastri distinti.",
        CutInTwo);
    static SlidingScene moebius4;
    static CutInThreeScene moebius5;
    static MapScene moebius6;
    return {&moebius, &moebius2, &moebius3, &moebius4, &moebius5, &moebius6};
}
