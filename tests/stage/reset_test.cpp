// Reset of every control and every exhibit: change it, reset it, and it is as construction
// left it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "core/elapsed_time.h"
#include "draw/trackball.h"
#include "scenes/klein/klein_scenes.h"
#include "scenes/moebius/cut_in_three_scene.h"
#include "scenes/moebius/map_scene.h"
#include "scenes/moebius/sliding_scene.h"
#include "scenes/moebius/wheels_scene.h"
#include "scenes/polyhedra/dual_polyhedra_scene.h"
#include "scenes/projective/projective_scenes.h"
#include "scenes/projective/style_rows.h"
#include "scenes/ring/woven_band_scene.h"
#include "stage/scene.h"
#include "stage/scene_registry.h"
#include "widgets/button.h"
#include "widgets/colour_selector.h"
#include "widgets/credits_badge.h"
#include "widgets/dial.h"
#include "widgets/navigation_arrow.h"
#include "widgets/scene_list.h"
#include "widgets/slider.h"

namespace {

// Everything a widget holds, as text, so that two states compare in one check and a
// difference prints.
std::string stateOf(const Widget& widget) {
    // Each dynamic_cast below appends its fields when the widget is of that kind; a control that
    // matches more than one kind appends each part.
    std::ostringstream out;
    // Seventeen significant digits print a double exactly enough to round-trip, so a reset that
    // lands a last bit away from the fresh value still shows as different text.
    out.precision(17);
    out << "hidden " << widget.hidden << " position " << widget.position.x << ","
        << widget.position.y;
    if (auto* b = dynamic_cast<const Button*>(&widget))
        out << " button " << b->hovered << b->pressed;
    if (auto* s = dynamic_cast<const Slider*>(&widget))
        out << " slider " << s->value << " " << s->lastPointer.x << "," << s->lastPointer.y << " "
            << s->pressed << s->hovered;
    if (auto* d = dynamic_cast<const Dial*>(&widget))
        out << " dial " << d->angle << " " << d->lastPointer.x << "," << d->lastPointer.y << " "
            << d->pressed << d->hovered << " " << d->spinRate << " " << d->lastFrameTime;
    if (auto* r = dynamic_cast<const ChoiceRow*>(&widget))
        out << " row " << r->selectedChoice << " " << r->hoveredChoice;
    if (auto* c = dynamic_cast<const ColourSelector*>(&widget))
        out << " colour " << c->colour[0] << "," << c->colour[1] << "," << c->colour[2] << " "
            << c->pressed << c->hovered << " " << c->activeRow << " " << c->grabOffset;
    if (auto* l = dynamic_cast<const SceneList*>(&widget))
        out << " list " << l->openness << " " << l->openingDirection << " " << l->lastFrameTime
            << " " << l->pointer.x << "," << l->pointer.y << " " << l->hoveredIndex << " "
            << l->menuWidth;
    if (auto* k = dynamic_cast<const CreditsBadge*>(&widget))
        out << " badge " << k->hovered << " " << k->lastFrameTime << " " << k->openness;
    return out.str();
}

std::string stateOf(const Trackball& t) {
    std::ostringstream out;
    // Nine significant digits round-trip a float, the element type of rotation.
    out.precision(9);
    out << "trackball";
    for (float entry : t.rotation)
        out << " " << entry;
    out << " spin " << t.spinVelocity.x << "," << t.spinVelocity.y << " last " << t.lastPos.x << ","
        << t.lastPos.y << " " << t.lastFrameTime << " samples " << t.samples.size();
    return out.str();
}

// Covers what lives outside the widgets too: the model trackball, if the scene has one, and the
// fields of strip, map and cross-cap scenes.
std::string stateOf(Scene& scene) {
    std::ostringstream out;
    out.precision(17);
    for (auto& widget : scene.panel()->widgets)
        out << stateOf(*widget) << "\n";
    if (auto* trackball = scene.modelTrackball())
        out << stateOf(*trackball) << "\n";
    if (auto* s = dynamic_cast<StripScene*>(&scene)) {
        out << "regions";
        for (int colour : s->strip.regionColour)
            out << " " << colour;
        out << " wheels";
        for (double phase : s->strip.wheelPhases)
            out << " " << phase;
        out << " variant " << s->strip.listVariant << "\n";
    }
    if (auto* m = dynamic_cast<MapScene*>(&scene))
        out << "rotating " << m->rotating << "\n";
    if (auto* c = dynamic_cast<CrossCapScene*>(&scene))
        out << "blend " << c->blend << "\n";
    return out.str();
}

// What a visitor can do to a widget, all at once.
void change(Widget& widget) {
    // Flipping hidden makes every widget differ even if it matches none of the kinds below; reset
    // is expected to leave this flag alone.
    widget.hidden = !widget.hidden;
    if (auto* b = dynamic_cast<Button*>(&widget)) {
        b->enter();
        // Entered first, so the button ends up both hovered and pressed.
        b->press({1, 1});
    }
    if (auto* s = dynamic_cast<Slider*>(&widget)) {
        s->enter();
        s->value = 0.75;
        s->press({s->position.x + 3, s->position.y});
    }
    if (auto* d = dynamic_cast<Dial*>(&widget)) {
        d->enter();
        d->press({d->position.x + 15, d->position.y});
        d->setAngle(d->angle + 2.5);
        // Nonzero spin and frame time that a fresh dial would not hold, so a reset that leaves
        // either behind shows in the text.
        d->spinRate = 3.0;
        d->lastFrameTime = 1234;
    }
    if (auto* r = dynamic_cast<ChoiceRow*>(&widget)) {
        // The modulo keeps the choice valid: with choiceCount 3, choice 2 goes to 0 and choice 0
        // goes to 1.
        r->setSelectedChoice((r->selectedChoice + 1) % r->choiceCount);
        r->hoveredChoice = 2;
    }
    if (auto* c = dynamic_cast<ColourSelector*>(&widget)) {
        // For the selector built from testColour, this writes 250 and 3 over channels whose values
        // the test checks again after the loop.
        c->colour[0] = 250;
        c->colour[2] = 3;
        c->hover({c->position.x, c->position.y + 16});
        c->press({c->position.x, c->position.y + 16});
    }
    if (auto* l = dynamic_cast<SceneList*>(&widget)) {
        l->enter();
        l->openness = 0.6;
        l->lastFrameTime = 900;
        l->interactorAt({5, 40});
        l->hoveredIndex = 1;
        l->menuWidth = 120;
    }
    if (auto* k = dynamic_cast<CreditsBadge*>(&widget)) {
        k->enter();
        k->openness = 1.0;
        k->lastFrameTime = 700;
    }
}

// Handed to the colour-selector case; it holds the same values TearDown restores to ClearColour.
int testColour[3] = {9, 48, 75};

class ResetTest : public ::testing::Test {
protected:
    // Clock held at 5000, so construction, change and reset all read the same time for the fresh
    // copy and the used one.
    void SetUp() override { driveElapsedTime(5000); }
    void TearDown() override {
        releaseElapsedTime();
        // ClearColour is put back to the values the exhibit test expects after every reset, so a
        // change made in one test cannot carry into the next.
        ClearColour[0] = 9;
        ClearColour[1] = 48;
        ClearColour[2] = 75;
    }
};

TEST_F(ResetTest, EveryControlReturnsToItsFreshState) {
    struct Case {
        const char* name;
        std::function<Widget*()> make;
    } cases[] = {
        {"button", [] { return new Button; }},
        {"previous arrow",
         [] { return new NavigationArrow(NavigationArrow::Previous, SceneRegistry::instance()); }},
        {"slider", [] { return new Slider; }},
        {"dial", [] { return new Dial; }},
        {"dial started at pi",
         [] {
             auto* d = new Dial;
             // startAt makes pi the angle reset returns to, in place of the dial's default.
             d->startAt(3.141592653589793);
             return d;
         }},
        {"choice row", [] { return new SurfaceStyleRow; }},
        {"choice row started at 1",
         [] {
             auto* r = new EdgeStyleRow;
             // Likewise, choice 1 becomes what reset returns this row to.
             r->startAt(1);
             return r;
         }},
        {"colour selector", [] { return new ColourSelector(testColour); }},
        {"scene list", [] { return new SceneList(SceneRegistry::instance()); }},
        {"credits badge", [] { return new CreditsBadge; }},
        {"add-wheel button", [] { return new AddWheelButton(nullptr); }},
    };
    for (const Case& c : cases) {
        // Two objects from the same factory: fresh is the reference, and used is changed and then
        // reset.
        std::unique_ptr<Widget> fresh(c.make()), used(c.make());
        // Position is part of the compared text and is not expected to change on reset, so both
        // copies get the same one before the change.
        fresh->position = used->position = {100, 50};
        change(*used);
        // ASSERT ends the test at a case whose change left no trace, since a later match would
        // then prove nothing.
        ASSERT_NE(stateOf(*used), stateOf(*fresh)) << c.name << ": the change changed nothing";
        // Already flipped by change; kept so the check below can see that reset did not touch it.
        const bool hidden = used->hidden;
        used->reset();
        // Whether a widget shows is the panel's business, not the widget's.
        EXPECT_EQ(used->hidden, hidden) << c.name;
        // Taken from fresh, so the comparison that follows covers everything except visibility.
        used->hidden = fresh->hidden;
        EXPECT_EQ(stateOf(*used), stateOf(*fresh)) << c.name;
    }
    // These are the two channels change overwrote with 250 and 3 through the selector built from
    // testColour.
    EXPECT_EQ(testColour[0], 9);
    EXPECT_EQ(testColour[2], 75);
}

TEST_F(ResetTest, ATrackballReturnsToTheTurnItWasBuiltOrMarkedWith) {
    // Built with the same arguments: built is pressed, dragged and set spinning, and must match
    // fresh after reset.
    Trackball built(10, 20), fresh(10, 20);
    built.press({0, 0});
    built.drag({40, 15});
    built.spinVelocity = {0.5, -0.2};
    built.lastFrameTime = 300;
    built.reset();
    EXPECT_EQ(stateOf(built), stateOf(fresh));

    // A shared trackball turned into its starting view after construction keeps that view.
    Trackball marked, turned;
    marked.rotateAbout({0, 0, 1}, 90);
    // The 90-degree turn becomes what reset returns to, instead of the state at construction.
    marked.keepAsStart();
    // turned gets only the same 90-degree turn, giving the expected state.
    turned.rotateAbout({0, 0, 1}, 90);
    // A further turn, so the reset has something to undo.
    marked.rotateBy(25, 5);
    marked.reset();
    EXPECT_EQ(stateOf(marked), stateOf(turned));
}

TEST_F(ResetTest, EveryExhibitReturnsToItsStart) {
    // Each exhibit is compared with its own state right after construction: several of them
    // share one trackball, and the first Klein bottle exhibit turns its trackball as it is
    // built, so a second fresh exhibit would not start from the same view.
    struct Case {
        const char* name;
        std::function<Scene*()> make;
        std::function<void(Scene&)> changeMore; // beyond the controls and the trackball
    } cases[] = {
        {"Moebius", [] { return new SliderStripScene("Moebius", "t", "", Plain); }, nullptr},
        {"Moebius2", [] { return new WheelsScene; },
         [](Scene& s) {
             // The cast holds because this case's factory builds a WheelsScene; two added wheels
             // and list variant 2 change its phases and variant.
             auto& strip = static_cast<WheelsScene&>(s).strip;
             strip.addWheel();
             strip.addWheel();
             strip.listVariant = 2;
         }},
        {"Moebius3", [] { return new SliderStripScene("Moebius3", "t", "", CutInTwo); }, nullptr},
        {"Moebius4", [] { return new SlidingScene; }, nullptr},
        {"Moebius5", [] { return new CutInThreeScene; }, nullptr},
        {"Moebius6", [] { return new MapScene; },
         [](Scene& s) {
             auto& map = static_cast<MapScene&>(s);
             // Two regions are recoloured and rotation is stopped; reset must restore all three.
             map.strip.regionColour[2] = 3;
             map.strip.regionColour[5] = 6;
             map.rotating = false;
         }},
        {"ring", [] { return new WovenBandScene; }, nullptr},
        {"ProjectivePlane1", [] { return new CrossCapScene("ProjectivePlane1"); },
         [](Scene& s) { static_cast<CrossCapScene&>(s).blend = 0.9; }},
        {"ProjectivePlane2", [] { return new CircleBoundaryScene; }, nullptr},
        {"KleinBottle1", [] { return new KleinBottle1Scene; }, nullptr},
        {"KleinBottle3", [] { return new KleinBottle3Scene; }, nullptr},
        {"KleinBottle4", [] { return new KleinBottle4Scene; }, nullptr},
        {"KleinBottle5", [] { return new KleinBottle5Scene; }, nullptr},
        {"cubeocta",
         [] {
             return new DualPolyhedraScene("cubeocta", makeCube(), cubeFaceColours,
                                           octahedronFaceColours, "t", "");
         },
         nullptr},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Scene> scene(c.make());
        // Sized before the start state is taken, so the laid-out widget positions are part of it
        // both times.
        scene->panel()->resize(800, 600);
        const std::string start = stateOf(*scene);
        for (auto& widget : scene->panel()->widgets)
            change(*widget);
        auto* trackball = scene->modelTrackball();
        // Every exhibit listed must have a model trackball; a null one stops the test before it is
        // dereferenced.
        ASSERT_NE(trackball, nullptr) << c.name;
        trackball->press({100, 100});
        trackball->drag({160, 130});
        trackball->spinVelocity = {0.1, 0.05};
        if (c.changeMore)
            c.changeMore(*scene);
        // Stops the case if the changes left no trace, which would make the comparison after reset
        // meaningless.
        ASSERT_NE(stateOf(*scene), start) << c.name;

        scene->reset();
        EXPECT_EQ(stateOf(*scene), start) << c.name;
        // Whichever exhibit ran, reset must leave the clear colour at the values TearDown
        // restores.
        EXPECT_EQ(ClearColour[0], 9) << c.name;
        EXPECT_EQ(ClearColour[1], 48) << c.name;
        EXPECT_EQ(ClearColour[2], 75) << c.name;
    }
}

} // namespace
