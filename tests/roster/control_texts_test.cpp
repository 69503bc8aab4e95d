// What a screen reader hears of every exhibit's controls: each has an Italian label and says its
// value in its own terms; each picture of a row says what it shows. And the words the values
// are said in, case by case.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "roster/roster.h"
#include "stage/scene.h"
#include "widgets/adjustable.h"
#include "widgets/control_panel.h"
#include "widgets/control_words.h"

namespace {

const double pi = 3.141592653589793;

// Walks every control each exhibit's panel owns, moves it to three readings and checks what it
// then says. The exhibit is reset once all its controls have been moved, since adjust leaves them
// changed.
TEST(ControlTexts, EveryControlOfEveryExhibitHasALabelAValueTextAndNamedChoices) {
    for (Scene* scene : teachingOrder()) {
        std::set<std::string> labels;
        for (Adjustable* control : scene->panel()->ownControls()) {
            ASSERT_NE(control, nullptr) << scene->key();
            const std::string where = scene->key() + " " + control->name;
            EXPECT_FALSE(control->label.empty()) << where;
            // The label set is made fresh for each scene, so labels need only be unique within one
            // exhibit.
            EXPECT_TRUE(labels.insert(control->label).second)
                << where << ": two controls of one exhibit are called " << control->label;
            // Said at both ends and in the middle of its range (a dial over a few turns).
            const double low =
                control->kind() == Adjustable::DialKind ? -2 * pi : control->lowest();
            // A button's high end is fixed at 1, so it is tried from lowest() to 1. A dial always
            // goes from -2π through 0 to 2π, two turns each way, whatever its own range says.
            const double high = control->kind() == Adjustable::DialKind     ? 2 * pi
                                : control->kind() == Adjustable::ButtonKind ? 1
                                                                            : control->highest();
            for (double reading : {low, (low + high) / 2, high}) {
                // A row takes whole indices only: with lowest 0 and highest 3, the middle reading
                // 1.5 rounds to 2.
                if (control->kind() == Adjustable::RowKind)
                    reading = std::round(reading);
                control->adjust(reading);
                const std::string text = control->valueText();
                // rfind from position 0 can only match at the very start, so this checks that the
                // text begins with the label.
                EXPECT_EQ(text.rfind(control->label, 0), 0u) << where << ": " << text;
                // A button may say its label alone, as "aggiungi una rotellina" does. Any other
                // control must add more than two characters after it, that is a separator and at
                // least some value.
                if (control->kind() != Adjustable::ButtonKind) {
                    EXPECT_GT(text.size(), control->label.size() + 2)
                        << where << " says no value: " << text;
                }
            }
            if (control->kind() == Adjustable::RowKind) {
                // A row needs one picture label per index up to highest(): highest 2 needs three
                // labels.
                ASSERT_EQ(control->choiceLabels.size(), size_t(control->highest()) + 1) << where;
                for (const std::string& choice : control->choiceLabels)
                    EXPECT_FALSE(choice.empty()) << where;
                // A set built from the labels is smaller than the list exactly when two labels
                // repeat.
                EXPECT_EQ(std::set<std::string>(control->choiceLabels.begin(),
                                                control->choiceLabels.end())
                              .size(),
                          control->choiceLabels.size())
                    << where << ": two pictures said alike";
            } else {
                EXPECT_TRUE(control->choiceLabels.empty()) << where;
            }
        }
        scene->reset();
    }
}

// Controls as the exhibits set them, with the texts they then say.
TEST(ControlTexts, ValuesAreSaidInTheControlsOwnTerms) {
    struct Case {
        const char* exhibit;
        const char* control;
        double reading;
        const char* said;
    };
    // The cases cover rounding and number. π is "1 mezzo giro", singular; 3π+0.05 rounds to 3;
    // 1.5π is said as between 1 and 2; a negative half turn keeps its sign. The ring's -π/2 is
    // said as 270 degrees, and KleinBottle4's 2.5π as 1,25 turns with a decimal comma.
    const Case cases[] = {
        {"Moebius", "bend", 0.4, "piegatura: 40 per cento"},
        {"Moebius", "twist", pi, "torsione: 1 mezzo giro"},
        {"Moebius", "twist", 3 * pi + 0.05, "torsione: 3 mezzi giri"},
        {"Moebius", "twist", 0, "torsione: 0 mezzi giri"},
        {"Moebius", "twist", 1.5 * pi, "torsione: tra 1 e 2 mezzi giri"},
        {"Moebius", "twist", -pi, "torsione: -1 mezzo giro"},
        {"Moebius3", "cut", 1, "apertura del taglio: 100 per cento"},
        {"Moebius2", "style", 1, "aspetto del nastro: a fette"},
        {"Moebius2", "add-wheel", 0, "aggiungi una rotellina"},
        {"Moebius4", "slide", 2 * pi, "scorrimento: 50 per cento"},
        {"Moebius5", "middle-band", 2, "pezzo centrale: tolto"},
        {"KleinBottle3", "style", 2, "superficie: trasparente come il vetro"},
        {"KleinBottle4", "label", 2.5 * pi, "scorrimento dell'etichetta: 1,25 giri"},
        {"KleinBottle4", "label", 2 * pi, "scorrimento dell'etichetta: 1 giro"},
        {"ProjectivePlane1", "edge", 3, "bordo: a colori con la sezione"},
        {"ProjectivePlane1", "surface", 0, "superficie: nascosta"},
        {"ring", "turn", -pi / 2, "rotazione delle sezioni: 270 gradi"},
        {"cubeocta", "morph", 0.25, "dal solido al suo duale: 25 per cento"},
    };
    for (const Case& c : cases) {
        Scene* found = nullptr;
        for (Scene* scene : teachingOrder())
            if (scene->key() == c.exhibit)
                found = scene;
        ASSERT_NE(found, nullptr) << c.exhibit;
        Adjustable* control = found->panel()->ownControl(c.control);
        // A control missing from the exhibit stops this case, naming exhibit and control, before
        // adjust is reached.
        ASSERT_NE(control, nullptr) << c.exhibit << " " << c.control;
        control->adjust(c.reading);
        EXPECT_EQ(control->valueText(), c.said) << c.exhibit << " " << c.control;
        // Several cases adjust the same control of one exhibit, so each case resets it afterwards.
        found->reset();
    }
}

// Calls the word helpers at their edges. Values just short of a bound round onto it (0.004 to 0,
// 0.996 to 100). NaN and infinity are said as zero. A full turn of degrees wraps to 0, and a tiny
// negative angle gives 0 rather than 360. Turns are the angle over 2π, so 0.2π is "0,1 giri", and
// half turns are the angle over π.
TEST(ControlTexts, WordsOfValuesKeepTheirNumbersRoundAndFinite) {
    struct Case {
        std::string said, expected;
    };
    const Case cases[] = {
        {percentText(0.004), "0 per cento"},
        {percentText(0.996), "100 per cento"},
        {percentText(NAN), "0 per cento"},
        {degreesText(2 * pi), "0 gradi"},
        {degreesText(-0.001), "0 gradi"},
        {degreesText(pi / 4), "45 gradi"},
        {turnsText(0.2 * pi), "0,1 giri"},
        {turnsText(-2 * pi), "-1 giro"},
        {turnsText(INFINITY), "0 giri"},
        {halfTurnsText(0.95 * pi), "1 mezzo giro"},
        {halfTurnsText(-0.5 * pi), "tra -1 e 0 mezzi giri"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.said, c.expected);
}

} // namespace
