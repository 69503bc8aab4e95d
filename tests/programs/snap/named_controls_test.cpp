// Controls by name: what the adjustable side of each kind of control reads back after a
// setting, the exhibits' names, and how the snapshot tool finds a control by its name.
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <sstream>

#include "programs/snap/snapshot_controls.h"
#include "programs/snap/snapshot_options.h"
#include "roster/roster.h"
#include "stage/scene.h"
#include "stage/scene_registry.h"
#include "widgets/button.h"
#include "widgets/choice_row.h"
#include "widgets/dial.h"
#include "widgets/slider.h"

namespace {

// A ChoiceRow made with (4, 20) whose drawChoice does nothing, so a row can be built and adjusted
// here without drawing anything; the cases below show its choices run from 0 to 3.
class FourPictures : public ChoiceRow {
public:
    FourPictures() : ChoiceRow(4, 20) {}
    void drawChoice(int) override {}
};

// Counts each activate() call, so a test can see how many presses an adjustment caused: adjust(4)
// must leave activations at 4.
class CountingButton : public Button {
public:
    int activations = 0;
    void activate() override { ++activations; }
};

// Returns a new slider, owned by the caller, with range -2 to 3; the out-of-range cases rely on
// these ends, so a setting of 7 reads back 3 and a setting of -9 reads back -2.
Slider* rangedSlider() {
    auto* slider = new Slider;
    slider->minimum = -2;
    slider->maximum = 3;
    return slider;
}

// Each case builds a fresh widget, so no reading carries over; the settings go through adjust in
// order and only the last reading is checked. Traced: a NaN or an infinity after a good value
// leaves the good value (0.5, 1); a dial keeps 40 rather than wrapping it into one turn; a row
// rounds 0.6 to choice 1 and holds 9 and -1 at its ends 3 and 0; a button set to 3 then 1 still
// reads 3, while 2 then 5 reads 5.
TEST(Adjustable, ReadsBackWhatItSets) {
    struct Case {
        const char* what;
        std::function<Widget*()> make;
        Adjustable::Kind kind;
        std::vector<double> settings; // applied in order
        // Compared with EXPECT_EQ, so every expected value here must be exact in a double, as 1.25
        // and 0.5 are.
        double expected;
    } cases[] = {
        {"slider inside its range", rangedSlider, Adjustable::SliderKind, {1.25}, 1.25},
        {"slider at its low end", rangedSlider, Adjustable::SliderKind, {-2}, -2},
        {"slider above its range", rangedSlider, Adjustable::SliderKind, {7}, 3},
        {"slider below its range", rangedSlider, Adjustable::SliderKind, {-9}, -2},
        {"slider given nan", rangedSlider, Adjustable::SliderKind, {0.5, NAN}, 0.5},
        {"dial", [] { return new Dial; }, Adjustable::DialKind, {-2.5}, -2.5},
        {"dial past a turn", [] { return new Dial; }, Adjustable::DialKind, {40}, 40},
        {"dial given infinity", [] { return new Dial; }, Adjustable::DialKind, {1, INFINITY}, 1},
        {"row", [] { return new FourPictures; }, Adjustable::RowKind, {2}, 2},
        {"row between choices", [] { return new FourPictures; }, Adjustable::RowKind, {0.6}, 1},
        {"row past its end", [] { return new FourPictures; }, Adjustable::RowKind, {9}, 3},
        {"row before its start", [] { return new FourPictures; }, Adjustable::RowKind, {-1}, 0},
        {"button", [] { return new CountingButton; }, Adjustable::ButtonKind, {3}, 3},
        {"button set lower", [] { return new CountingButton; }, Adjustable::ButtonKind, {3, 1}, 3},
        {"button set higher", [] { return new CountingButton; }, Adjustable::ButtonKind, {2, 5}, 5},
    };
    for (const Case& c : cases) {
        // The unique_ptr takes whatever make returns and deletes it at the end of each pass.
        std::unique_ptr<Widget> widget(c.make());
        Adjustable* control = widget->adjustable();
        // ASSERT stops the whole test at the first widget without an Adjustable, because the lines
        // after it would dereference null.
        ASSERT_NE(control, nullptr) << c.what;
        EXPECT_EQ(control->kind(), c.kind) << c.what;
        for (double v : c.settings)
            control->adjust(v);
        EXPECT_EQ(control->reading(), c.expected) << c.what;
    }
}

// Adjusting must write the widget's own state, the field its pointer handling would leave set:
// value, angle, selectedChoice, or a run of activations.
TEST(Adjustable, SettingGoesWhereThePointerWouldLeaveIt) {
    Slider slider;
    slider.adjust(0.75);
    EXPECT_EQ(slider.value, 0.75);
    Dial dial;
    // spinRate is made nonzero first, so the later check that adjust clears it means something.
    dial.spinRate = 2.0;
    dial.adjust(1.5);
    EXPECT_EQ(dial.angle, 1.5);
    EXPECT_EQ(dial.spinRate, 0.0) << "a set dial is held still";
    FourPictures row;
    row.adjust(3);
    EXPECT_EQ(row.selectedChoice, 3);
    CountingButton button;
    button.adjust(4);
    EXPECT_EQ(button.activations, 4) << "every press activates the button";
    button.reset();
    EXPECT_EQ(button.reading(), 0) << "a reset button has no presses";
}

// The row's 0 to 3 follows from its four choices, the button's top is Button::mostPresses, and the
// dial is unbounded at both ends; the kind names are the words the control list prints.
TEST(Adjustable, RangesAndKindNames) {
    std::unique_ptr<Slider> slider(rangedSlider());
    FourPictures row;
    Button button;
    Dial dial;
    EXPECT_EQ(slider->lowest(), -2);
    EXPECT_EQ(slider->highest(), 3);
    EXPECT_EQ(row.lowest(), 0);
    EXPECT_EQ(row.highest(), 3);
    EXPECT_EQ(button.highest(), Button::mostPresses);
    EXPECT_TRUE(std::isinf(dial.highest()) && std::isinf(dial.lowest()));
    EXPECT_STREQ(kindName(Adjustable::SliderKind), "slider");
    EXPECT_STREQ(kindName(Adjustable::DialKind), "dial");
    EXPECT_STREQ(kindName(Adjustable::RowKind), "row");
    EXPECT_STREQ(kindName(Adjustable::ButtonKind), "button");
}

// Read from the cases: a name is one or more lowercase letters, with single hyphens only between
// letters; empty text, capitals, hyphens at an end or doubled, underscores, digits and spaces are
// all refused.
TEST(ControlNames, WhatANameMayBe) {
    struct Case {
        const char* text;
        bool name;
    } cases[] = {{"bend", true},      {"add-wheel", true}, {"a", true},      {"", false},
                 {"Bend", false},     {"-bend", false},    {"bend-", false}, {"a--b", false},
                 {"band_cut", false}, {"0", false},        {"x1", false},    {"a b", false}};
    for (const Case& c : cases)
        EXPECT_EQ(isControlName(c.text), c.name) << c.text;
}

// For every exhibit, each own control is non-null, has a well-formed name, and is what ownControl
// finds under that name; a set of names as large as the list means no name repeats.
TEST(ControlNames, EveryExhibitNamesEachOfItsOwnControlsOnce) {
    for (const std::string& key : catalogueKeys()) {
        Scene& scene = *SceneRegistry::instance().scenesByKey.at(key);
        const auto own = scene.panel()->ownControls();
        std::set<std::string> names;
        for (Adjustable* control : own) {
            // ASSERT ends the test at a null control, because the next line reads its name.
            ASSERT_NE(control, nullptr) << key;
            EXPECT_TRUE(isControlName(control->name)) << key << ": '" << control->name << "'";
            names.insert(control->name);
            EXPECT_EQ(scene.panel()->ownControl(control->name), control) << key;
        }
        EXPECT_EQ(names.size(), own.size()) << key << " uses a name twice";
    }
}

// Compared as whole vectors, so both the names and their panel order are fixed; an exhibit with no
// own controls gives an empty list.
TEST(ControlNames, NamesTheControlsAsTheyAct) {
    // A few that users and the documents rely on.
    struct Case {
        const char* key;
        std::vector<std::string> names;
    } cases[] = {
        {"Moebius", {"bend", "twist"}},
        {"Moebius2", {"add-wheel", "remove-wheel", "clear-wheels", "style"}},
        {"Moebius3", {"cut", "twist"}},
        {"Moebius6", {}},
        {"ring", {"band-cut", "rim-cut", "turn"}},
        {"icododeca", {"morph"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        for (Adjustable* control :
             SceneRegistry::instance().scenesByKey.at(c.key)->panel()->ownControls())
            names.push_back(control->name);
        EXPECT_EQ(names, c.names) << c.key;
    }
}

// Each line of controlList is read as number, name and kind; the number must be the line's place
// counted from 0, and the name and kind must match the own control at that place.
TEST(ControlNames, TheListHasOneLinePerOwnControl) {
    for (const std::string& key : catalogueKeys()) {
        Scene& scene = *SceneRegistry::instance().scenesByKey.at(key);
        const auto own = scene.panel()->ownControls();
        std::istringstream list(controlList(scene));
        std::string line;
        size_t count = 0;
        while (std::getline(list, line)) {
            std::istringstream fields(line);
            size_t number;
            std::string name, kind;
            fields >> number >> name >> kind;
            // Checked before own[count] is indexed, so a list with more lines than controls fails
            // instead of reading past the end.
            ASSERT_LT(count, own.size()) << key;
            EXPECT_EQ(number, count) << line;
            EXPECT_EQ(name, own[count]->name) << line;
            EXPECT_EQ(kind, kindName(own[count]->kind())) << line;
            ++count;
        }
        EXPECT_EQ(count, own.size()) << key;
    }
    Scene& moebius = *SceneRegistry::instance().scenesByKey.at("Moebius");
    // The exact text pins the column layout: names and kinds padded so they line up, then the
    // range in words.
    EXPECT_EQ(controlList(moebius), "0  bend   slider  0 to 1\n"
                                    "1  twist  dial    any angle in radians\n");
    Scene& wheels = *SceneRegistry::instance().scenesByKey.at("Moebius2");
    // A find rather than a full match, so only the line of the style row, control 3 of Moebius2,
    // is pinned.
    EXPECT_NE(controlList(wheels).find("3  style         row     0 to 2\n"), std::string::npos)
        << controlList(wheels);
}

// A setting or sweep given as -1 with a name gets the number of that name; one given a number with
// an empty name keeps that number. Traced on the first case: blend, edge and section become 0, 2
// and 3. In the last case, a sweep of 3 by number and a sweep of section by name land on one
// control, hence "swept twice".
TEST(ControlNames, NamesBecomeNumbersOnceTheSceneIsKnown) {
    Scene& cross = *SceneRegistry::instance().scenesByKey.at("ProjectivePlane1");
    struct Case {
        std::vector<ControlSetting> settings;
        std::vector<ControlSweep> sweeps;
        std::string problem;      // a part of the message, empty for none
        std::vector<int> numbers; // the settings' and then the sweeps' numbers after
    } cases[] = {
        {{{-1, "0.5", "blend"}, {-1, "2", "edge"}}, {{-1, "0", "1", "section"}}, "", {0, 2, 3}},
        {{{1, "2", ""}}, {{-1, "0", "1", "blend"}}, "", {1, 0}},
        {{{-1, "0", "bend"}},
         {},
         "ProjectivePlane1 has no control named 'bend'; its controls "
         "are: blend, surface, edge, section",
         {}},
        {{}, {{-1, "0", "1", "twist"}}, "no control named 'twist'", {}},
        {{{0, "1", ""}},
         {{-1, "0", "1", "blend"}},
         "control 0 of ProjectivePlane1 is both set "
         "and swept",
         {}},
        {{},
         {{3, "0", "1", ""}, {-1, "0", "1", "section"}},
         "control 3 of ProjectivePlane1 is "
         "swept twice",
         {}},
    };
    // Not const: resolveControlNames writes the numbers into each case's own settings and sweeps,
    // which are read back below.
    for (Case& c : cases) {
        const std::string problem = resolveControlNames(cross, c.settings, c.sweeps);
        if (c.problem.empty()) {
            EXPECT_EQ(problem, "");
            std::vector<int> numbers;
            for (const ControlSetting& s : c.settings)
                numbers.push_back(s.control);
            for (const ControlSweep& s : c.sweeps)
                numbers.push_back(s.control);
            EXPECT_EQ(numbers, c.numbers);
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        }
    }
    // An exhibit with no own controls gets its own ending to the message instead of an empty list
    // of names.
    Scene& map = *SceneRegistry::instance().scenesByKey.at("Moebius6");
    std::vector<ControlSetting> none = {{-1, "1", "bend"}};
    std::vector<ControlSweep> noSweeps;
    EXPECT_EQ(resolveControlNames(map, none, noSweeps),
              "Moebius6 has no control named 'bend'; it has no controls of its own");
}

// The scene is the registry's single instance and other tests share it, so it is reset before each
// reading and again at the end.
TEST(ControlNames, ANamedSettingActsAsItsNumberDoes) {
    Scene& cut = *SceneRegistry::instance().scenesByKey.at("Moebius5");
    // Resets, resolves the names, checks, applies and then reads every own control, in that order;
    // without the reset, the second call would apply its settings on top of the first call's.
    auto readings = [&cut](std::vector<ControlSetting> settings) {
        std::vector<ControlSweep> sweeps;
        cut.reset();
        EXPECT_EQ(resolveControlNames(cut, settings, sweeps), "");
        EXPECT_EQ(checkSettings(cut, settings), "");
        applySettings(cut, settings);
        std::vector<double> values;
        for (Adjustable* control : cut.panel()->ownControls())
            values.push_back(control->reading());
        return values;
    };
    const auto byName =
        readings({{-1, "0.4", "cut"}, {-1, "-1", "twist"}, {-1, "2", "middle-band"}});
    const auto byNumber = readings({{0, "0.4", ""}, {1, "-1", ""}, {2, "2", ""}});
    // The values 0.4, -1 and 2 come back unchanged, so by name cut, twist and middle-band are
    // controls 0, 1 and 2, the numbers that byNumber uses.
    EXPECT_EQ(byName, (std::vector<double>{0.4, -1, 2}));
    EXPECT_EQ(byName, byNumber);
    cut.reset();
}

// add-wheel is control 0 of Moebius2, so both settings reach one button; after a reset, 2 and then
// 3 read 5, so the two settings add up.
TEST(ControlNames, ButtonSettingsAddUpAsBefore) {
    Scene& wheels = *SceneRegistry::instance().scenesByKey.at("Moebius2");
    wheels.reset();
    std::vector<ControlSetting> settings = {{-1, "2", "add-wheel"}, {0, "3", ""}};
    std::vector<ControlSweep> sweeps;
    ASSERT_EQ(resolveControlNames(wheels, settings, sweeps), "");
    applySettings(wheels, settings);
    EXPECT_EQ(wheels.panel()->ownControl("add-wheel")->reading(), 5);
    wheels.reset();
}

} // namespace
