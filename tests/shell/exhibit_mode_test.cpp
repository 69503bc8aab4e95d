// Exhibit mode without a window: the kiosk's keys, the idle reset and the tour, on a driven
// clock and a playlist of three small exhibits.
#include "shell/exhibit_mode.h"

#include <gtest/gtest.h>

#include "draw/trackball.h"
#include "shell/event_dispatch.h"
#include "stage/scene.h"
#include "stage/scene_registry.h"
#include "widgets/dial.h"
#include "widgets/slider.h"

namespace {

// An exhibit with its own trackball and, as asked, a slider and dials.
class SmallScene : public Scene {
public:
    Trackball trackball;
    Slider* slider = nullptr;
    Dial* dial = nullptr;
    Dial* secondDial = nullptr;
    bool secondIsMain = false;

    SmallScene(const char* key, bool withSlider, int dials) : Scene(key) {
        if (withSlider)
            slider = panel()->add(new Slider, AnchorBottomLeft, {150, 20});
        if (dials > 0)
            dial = panel()->add(new Dial, AnchorBottomLeft, {250, 20});
        if (dials > 1)
            secondDial = panel()->add(new Dial, AnchorBottomLeft, {300, 20});
    }
    void reshape(int, int) override {}
    void setupGL() override {}
    Interactor* defaultInteractor() override { return &trackball; }
    Trackball* modelTrackball() override { return &trackball; }
    Widget* mainControl() override { return secondIsMain ? secondDial : nullptr; }
};

class ExhibitModeTest : public ::testing::Test {
protected:
    SmallScene sliding{"exhibit-slider", true, 1};
    SmallScene turning{"exhibit-dial", false, 1};
    SmallScene bare{"exhibit-bare", false, 0};
    SceneRegistry registry;

    void SetUp() override {
        registry.playlist = {&sliding, &turning, &bare};
        registry.currentIndex = 0;
    }

    ExhibitSettings settings(long long resetMs, long long tourMs) {
        ExhibitSettings s;
        s.idleResetMs = resetMs;
        s.tourMs = tourMs;
        return s;
    }

    // A visitor's traces on every exhibit, and the last one left on show.
    void visit() {
        sliding.slider->value = 0.6;
        turning.dial->setAngle(2.0);
        bare.trackball.rotateBy(30, 10);
        bare.trackball.spinVelocity = {0.3, 0};
        bare.panel()->selector->hidden = false;
        registry.currentIndex = 2;
    }
    bool visited() const {
        return sliding.slider->value == 0.6 && turning.dial->angle == 2.0 &&
               bare.trackball.spinVelocity.x == 0.3 && !bare.panel()->selector->hidden &&
               registry.currentIndex == 2;
    }
    bool atStart() const {
        return sliding.slider->value == 0.0 && turning.dial->angle == 0.0 &&
               bare.trackball.spinVelocity.x == 0.0 && bare.trackball.rotation[0] == 1.0f &&
               bare.panel()->selector->hidden && registry.currentIndex == 0;
    }
};

TEST_F(ExhibitModeTest, OnlyTheStaffChordQuits) {
    struct Chord {
        unsigned char key;
        bool ctrl, alt, quits;
    } chords[] = {
        {17, true, true, true},   {'q', true, true, true},   {'Q', true, true, true},
        {17, true, false, false}, {'q', false, true, false}, {'q', false, false, false},
        {27, true, true, false},  {'w', true, true, false},
    };
    for (const Chord& c : chords)
        EXPECT_EQ(ExhibitMode::isStaffChord(c.key, c.ctrl, c.alt), c.quits)
            << int(c.key) << " ctrl " << c.ctrl << " alt " << c.alt;
}

TEST_F(ExhibitModeTest, IdleTimeReturnsEveryExhibitToItsStartOncePerIdlePeriod) {
    ExhibitMode mode(registry, settings(2000, 0), 0);
    visit();
    mode.tick(1999);
    EXPECT_TRUE(visited());
    hoveredInteractor = sliding.slider;
    mode.tick(2000);
    EXPECT_TRUE(atStart());
    EXPECT_EQ(hoveredInteractor, nullptr);

    // Input starts a new idle period, measured from the last input.
    mode.input(2500);
    visit();
    mode.tick(4499);
    EXPECT_TRUE(visited());
    mode.tick(4500);
    EXPECT_TRUE(atStart());

    // A held button is never idle, however long it is held still.
    mode.button(true, 5000);
    visit();
    mode.tick(9000);
    EXPECT_TRUE(visited());
    mode.button(false, 9000);
    mode.tick(10999);
    EXPECT_TRUE(visited());
    mode.tick(11000);
    EXPECT_TRUE(atStart());

    // Without the option nothing ever resets.
    ExhibitMode never(registry, settings(0, 0), 0);
    visit();
    never.tick(100000000);
    EXPECT_TRUE(visited());
}

TEST_F(ExhibitModeTest, TheTourStepsThroughThePlaylistPlayingEachExhibitsMainControl) {
    ExhibitMode mode(registry, settings(0, 2000), 0);
    mode.tick(1999);
    EXPECT_FALSE(mode.touring());
    EXPECT_EQ(registry.currentIndex, 0);

    mode.tick(2000);
    EXPECT_TRUE(mode.touring());
    EXPECT_EQ(registry.currentIndex, 1);
    EXPECT_EQ(mode.playedControl(), turning.dial);
    mode.tick(3500);
    EXPECT_DOUBLE_EQ(turning.dial->angle, 1.5 * ExhibitMode::dialRate);

    // No slider and no dial: the model spins, and stops when the tour moves on.
    mode.tick(4000);
    EXPECT_EQ(registry.currentIndex, 2);
    EXPECT_EQ(mode.playedControl(), nullptr);
    EXPECT_EQ(mode.spunTrackball(), &bare.trackball);
    EXPECT_EQ(bare.trackball.spinVelocity.x, ExhibitMode::spinRate);

    // After the last exhibit, the first again.
    mode.tick(6000);
    EXPECT_EQ(registry.currentIndex, 0);
    EXPECT_EQ(bare.trackball.spinVelocity.x, 0.0);
    EXPECT_EQ(mode.playedControl(), sliding.slider);
    mode.tick(7000);
    EXPECT_DOUBLE_EQ(sliding.slider->value, 1000.0 / ExhibitMode::sweepMs);

    // A touch ends the tour and leaves the exhibit as it is.
    mode.input(7100);
    EXPECT_FALSE(mode.touring());
    EXPECT_EQ(mode.playedControl(), nullptr);
    mode.tick(9000);
    EXPECT_EQ(registry.currentIndex, 0);
    EXPECT_DOUBLE_EQ(sliding.slider->value, 1000.0 / ExhibitMode::sweepMs);
    // The next idle period tours again.
    mode.tick(9100);
    EXPECT_EQ(registry.currentIndex, 1);
}

TEST_F(ExhibitModeTest, ASliderSweepsBackAndForthFromWhereItWas) {
    const double s = double(ExhibitMode::sweepMs);
    struct Case {
        double from, afterMs, expected;
    } cases[] = {
        {0.0, 0.5 * s, 0.5}, {0.0, 1.0 * s, 1.0}, {0.0, 1.25 * s, 0.75},
        {0.0, 2.0 * s, 0.0}, {0.9, 0.2 * s, 0.9}, // up to the end and back down
        {1.0, 0.3 * s, 0.7},                      // at the end it can only come down
        {0.4, 3.0 * s, 0.6},
    };
    for (const Case& c : cases) {
        // A long tour step, so that it plays this one exhibit throughout.
        ExhibitMode longer(registry, settings(0, 100000), 0);
        registry.currentIndex = 2;
        sliding.slider->value = c.from;
        longer.tick(100000); // wraps round to the slider's exhibit
        ASSERT_EQ(longer.playedControl(), sliding.slider);
        longer.tick(100000 + (long long)c.afterMs);
        // The place on the cycle goes through a division and a remainder: rounding only.
        EXPECT_NEAR(sliding.slider->value, c.expected, 1e-12)
            << "from " << c.from << " after " << c.afterMs << " ms";
    }
}

TEST_F(ExhibitModeTest, TheSceneMayChooseItsMainControl) {
    SmallScene both("exhibit-two-dials", true, 2);
    EXPECT_EQ(tourControl(both), both.slider);
    both.secondIsMain = true;
    EXPECT_EQ(tourControl(both), both.secondDial);
    EXPECT_EQ(tourControl(turning), turning.dial);
    EXPECT_EQ(tourControl(bare), nullptr);
}

TEST_F(ExhibitModeTest, AnIdleResetDuringTheTourRestartsItFromTheFirstExhibit) {
    ExhibitMode mode(registry, settings(3000, 2000), 0);
    turning.dial->setAngle(0.5);
    mode.tick(2000);
    EXPECT_EQ(registry.currentIndex, 1);
    mode.tick(2999);
    EXPECT_GT(turning.dial->angle, 0.5);
    mode.tick(3000);
    EXPECT_TRUE(mode.touring());
    EXPECT_EQ(registry.currentIndex, 0);
    EXPECT_EQ(turning.dial->angle, 0.0);
    EXPECT_EQ(mode.playedControl(), sliding.slider);
    // The first exhibit has a whole step of the tour before the next comes.
    mode.tick(4999);
    EXPECT_EQ(registry.currentIndex, 0);
    mode.tick(5000);
    EXPECT_EQ(registry.currentIndex, 1);
}

// A reset that falls on a step of the tour (the idle time a multiple of the step) used to
// bring up the first exhibit and move on from it in the same instant.
TEST_F(ExhibitModeTest, AfterAnIdleResetTheFirstExhibitStaysForAWholeStepOfTheTour) {
    struct Pair {
        long long resetS, tourS;
    } pairs[] = {{20, 5}, {60, 10}, {120, 40}, {12, 5}, {10, 10}, {7, 3}};
    for (const Pair& p : pairs) {
        const long long reset = p.resetS * 1000, step = p.tourS * 1000;
        registry.currentIndex = 0;
        ExhibitMode mode(registry, settings(reset, step), 0);
        // Ticked as the catalogue's heartbeat ticks it.
        for (long long t = 0; t <= reset; t += 100)
            mode.tick(t);
        EXPECT_EQ(registry.currentIndex, 0) << p.resetS << " s and " << p.tourS << " s";
        // Touring already if a step came before the reset.
        EXPECT_EQ(mode.touring(), reset > step) << p.resetS << " s and " << p.tourS << " s";
        mode.tick(reset + step - 1);
        EXPECT_EQ(registry.currentIndex, 0) << p.resetS << " s and " << p.tourS << " s";
        mode.tick(reset + step);
        EXPECT_EQ(registry.currentIndex, 1) << p.resetS << " s and " << p.tourS << " s";
    }
}

} // namespace
