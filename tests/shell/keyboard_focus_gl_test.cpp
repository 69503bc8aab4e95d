// The catalogue worked by keyboard alone, on every exhibit: Tab reaches every control in
// reading order, each kind answers its keys, the mark shows only while something is in focus,
// and with nothing in focus the keys mean what they always did.
#include "shell/keyboard_focus.h"

#include <GL/gl.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "core/elapsed_time.h"
#include "draw/trackball.h"
#include "roster/roster.h"
#include "session_fixture.h"
#include "shell/catalogue_session.h"
#include "shell/event_dispatch.h"
#include "stage/background_colour.h"
#include "stage/scene.h"
#include "stage/scene_registry.h"
#include "support/gl_context.h"
#include "widgets/adjustable.h"
#include "widgets/control_panel.h"
#include "widgets/credits_badge.h"
#include "widgets/scene_list.h"

namespace {

// Only the key and shift are set; character keeps its default. space() and the 's' press build
// their own KeyPress.
KeyPress named(CatalogueKey key, bool shift = false) {
    KeyPress press;
    press.key = key;
    press.shift = shift;
    return press;
}

// glReadPixels returns rows bottom row first, so index (y * width + x) * 3 counts y up from the
// bottom.
std::vector<unsigned char> windowPixels() {
    std::vector<unsigned char> pixels(size_t(gltest::windowWidth) * gltest::windowHeight * 3);
    // A pack alignment of 1 stops rows being padded to four bytes, so the read fills exactly width
    // * height * 3 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, gltest::windowWidth, gltest::windowHeight, GL_RGB, GL_UNSIGNED_BYTE,
                 pixels.data());
    return pixels;
}

// Each test gets a fresh session. Quit goes to a counter instead of ending the process, so
// Escape's quit can be checked.
class KeyboardFocusTest : public sessiontest::SessionFixture {
protected:
    int quits = 0;
    // press() adds 50 ms and frame() adds 20 ms, so the times handed to the session always rise.
    long long now = startMs;
    std::unique_ptr<CatalogueSession> session;

    void SetUp() override {
        SessionFixture::SetUp();
        CatalogueOptions options;
        CataloguePlatform platform;
        platform.quit = [this] { ++quits; };
        session =
            std::make_unique<CatalogueSession>(options, catalogueKeys(), platform,
                                               gltest::windowWidth, gltest::windowHeight, 1.0, now);
    }
    void TearDown() override {
        // The session is destroyed before the base fixture's teardown runs.
        session.reset();
        SessionFixture::TearDown();
    }

    bool press(CatalogueKey key, bool shift = false) {
        // press() returns whether the session took the key. Tests expect false for a Tab past the
        // last stop.
        now += 50;
        driveElapsedTime(now);
        return session->key(named(key, shift), now);
    }
    bool space() {
        KeyPress p;
        p.key = CatalogueKey::Character;
        p.character = ' ';
        // Unlike press(), this does not move the clock.
        return session->key(p, now);
    }
    void frame() {
        now += 20;
        driveElapsedTime(now);
        session->drawFrame(now);
    }
    Scene& shown() { return *session->current(); }
    // This fills stop with the focus on the exhibit on show, and returns false when nothing is in
    // focus.
    bool focused(FocusStop& stop) { return session->keyboardFocus().current(shown(), stop); }
};

// The keys that change a control of each kind from where it stands.
bool changeByKeys(Adjustable& control, const std::function<bool(CatalogueKey)>& press) {
    const double before = control.reading();
    switch (control.kind()) {
    case Adjustable::SliderKind:
        // A slider at its highest goes Home and any other goes End, so the reading must move
        // either way.
        press(before >= control.highest() ? CatalogueKey::Home : CatalogueKey::End);
        break;
    case Adjustable::DialKind:
    case Adjustable::RowKind:
        press(CatalogueKey::Right);
        break;
    case Adjustable::ButtonKind:
        press(CatalogueKey::Enter);
        break;
    }
    // The change is judged by the reading alone, compared with the value before the key.
    return control.reading() != before;
}

TEST_F(KeyboardFocusTest, TabReachesEveryControlOfEveryExhibitInReadingOrderAndItsKeysChangeIt) {
    const int count = SceneRegistry::instance().count();
    for (int i = 0; i < count; ++i) {
        Scene& scene = shown();
        const std::string key = scene.key();
        const std::vector<FocusStop> stops = KeyboardFocus::stops(scene);
        ASSERT_FALSE(stops.empty()) << key;
        // Every own control shown that holds a setting has its stop.
        size_t ownControls = 0;
        // Counting starts past the panel's standard widgets, so only the exhibit's own shown
        // controls that have an Adjustable are counted.
        for (size_t w = ControlPanel::standardWidgetCount; w < scene.panel()->widgets.size(); ++w)
            ownControls += !scene.panel()->widgets[w]->hidden &&
                           scene.panel()->widgets[w]->adjustable() != nullptr;
        size_t controlStops = 0;
        const ControlPanel& panel = *scene.panel();
        // The starting values let the first control pass the order check whatever its place.
        double lastMiddle = 1e9, lastLeft = -1e9;
        for (const FocusStop& stop : stops) {
            if (stop.kind != FocusStop::Control)
                continue;
            ++controlStops;
            // Rows from the top, each from the left.
            const Rect r = panel.drawnRect(*stop.widget, stop.widget->area());
            const double middle = (r.bottom + r.top) / 2;
            // A middle more than 20 px lower starts a new row. Within 20 px it is the same row and
            // must lie further right. After middle 100 and left 50: middle 110 with left 60
            // passes, left 40 fails, and middle 70 passes.
            EXPECT_TRUE(middle < lastMiddle - 20 ||
                        (middle <= lastMiddle + 20 && r.left > lastLeft))
                << key << ": " << stop.widget->adjustable()->name << " out of reading order";
            lastMiddle = middle;
            lastLeft = r.left;
        }
        EXPECT_EQ(controlStops, ownControls) << key;

        // Walked by Tab: a control changed may show or hide others, so each step is checked
        // against the stops as they then stand.
        size_t changed = 0;
        for (size_t s = 0;; ++s) {
            // This bound stops a Tab order that cycles from looping forever.
            ASSERT_LT(s, 100u) << key << ": Tab never reaches the end";
            const std::vector<FocusStop> now = KeyboardFocus::stops(scene);
            FocusStop here;
            // -1 means nothing is in focus, so the first Tab must land on stops[0]. The walk ends
            // when the focus is on the last stop.
            long index = -1;
            if (focused(here))
                for (size_t k = 0; k < now.size(); ++k)
                    if (now[k].widget == here.widget && now[k].kind == here.kind &&
                        now[k].part == here.part)
                        index = long(k);
            if (index + 1 == long(now.size()))
                break;
            ASSERT_TRUE(press(CatalogueKey::Tab)) << key << ", stop " << s;
            ASSERT_TRUE(focused(here)) << key;
            EXPECT_EQ(here.kind, now[size_t(index + 1)].kind) << key << ", stop " << s;
            EXPECT_EQ(here.widget, now[size_t(index + 1)].widget) << key << ", stop " << s;
            if (here.kind == FocusStop::Control) {
                Adjustable& control = *here.widget->adjustable();
                EXPECT_TRUE(changeByKeys(control, [this](CatalogueKey k) { return press(k); }))
                    << key << ": " << control.name << " did not change by its keys";
                ++changed;
            }
            // A frame is drawn between steps, as the running catalogue would.
            frame();
        }
        // A choice may hide controls further on (ProjectivePlane1's), so fewer may be left.
        EXPECT_TRUE(controlStops == 0 || changed > 0) << key << ": no control changed";
        // Past the last stop nothing is in focus, for a page to move on.
        EXPECT_FALSE(press(CatalogueKey::Tab)) << key;
        // Tab past the last stop returns false and leaves nothing in focus.
        EXPECT_FALSE(session->keyboardFocus().active()) << key;
        // With nothing in focus, Right is the next exhibit again.
        if (i + 1 < count) {
            // This Right moves the loop on to the next exhibit. The last exhibit is not left.
            press(CatalogueKey::Right);
            ASSERT_NE(shown().key(), key) << "Right did not move on from " << key;
        }
    }
}

TEST_F(KeyboardFocusTest, TheMarkShowsOnlyWhileSomethingIsInFocus) {
    frame();
    // This picture is taken before anything has been in focus.
    const std::vector<unsigned char> plain = windowPixels();
    press(CatalogueKey::Tab, true); // from nothing, back to the last stop: the credits
    FocusStop here;
    ASSERT_TRUE(focused(here));
    EXPECT_EQ(here.kind, FocusStop::Credits);
    frame();
    const std::vector<unsigned char> marked = windowPixels();
    EXPECT_NE(marked, plain) << "no mark drawn";
    // The mark is black and white, around the badge's area.
    Rect mark;
    ASSERT_TRUE(session->keyboardFocus().markRect(shown(), gltest::windowWidth,
                                                  gltest::windowHeight, mark));
    const auto at = [&](int x, int y) {
        // The index is in glReadPixels order, with rows counted from the bottom.
        const size_t i = (size_t(y) * gltest::windowWidth + size_t(x)) * 3;
        return std::vector<int>{marked[i], marked[i + 1], marked[i + 2]};
    };
    const int midX = int((mark.left + mark.right) / 2);
    // One pixel in from the mark's top edge is black; three pixels in is white.
    EXPECT_EQ(at(midX, int(mark.top) + 1), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(at(midX, int(mark.top) + 3), (std::vector<int>{255, 255, 255}));
    // Escape leaves the stop, and the picture is the plain one again.
    EXPECT_TRUE(press(CatalogueKey::Escape));
    EXPECT_EQ(quits, 0) << "Escape with a stop in focus quit";
    EXPECT_FALSE(session->keyboardFocus().active());
    frame();
    // With the focus gone, the frame matches the unfocused picture byte for byte.
    EXPECT_EQ(windowPixels(), plain);
    // With nothing in focus Escape quits, as it always did.
    press(CatalogueKey::Escape);
    EXPECT_EQ(quits, 1);
}

TEST_F(KeyboardFocusTest, TheSceneListOpensMovesAndPicksByKeys) {
    const std::vector<FocusStop> stops = KeyboardFocus::stops(shown());
    size_t list = 0;
    // The list's place is found, and the Tabs press one more than that index, since the first Tab
    // from nothing lands on stops[0].
    while (stops[list].kind != FocusStop::List)
        ++list;
    for (size_t s = 0; s <= list; ++s)
        press(CatalogueKey::Tab);
    SceneList& sceneList = *shown().panel()->sceneList;
    const std::string first = shown().key();
    EXPECT_TRUE(press(CatalogueKey::Enter));
    EXPECT_EQ(sceneList.keyboardIndex, 0);
    // Two frames let the list's openness grow above zero.
    frame();
    frame();
    EXPECT_GT(sceneList.openness, 0.0);
    // Two Downs from title 0 reach title 2.
    press(CatalogueKey::Down);
    press(CatalogueKey::Down);
    frame();
    EXPECT_EQ(sceneList.hoveredIndex, 2) << "the title the keys chose is not lit";
    // Escape folds the list it opened, and quits nothing.
    EXPECT_TRUE(press(CatalogueKey::Escape));
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(sceneList.keyboardIndex, -1);
    EXPECT_EQ(shown().key(), first);
    // Opened again, End and Enter show the last exhibit, and the focus stays on the list.
    press(CatalogueKey::Enter);
    // End picks the last title, and Enter shows that exhibit.
    press(CatalogueKey::End);
    press(CatalogueKey::Enter);
    EXPECT_EQ(SceneRegistry::instance().currentIndex, SceneRegistry::instance().count() - 1);
    FocusStop here;
    ASSERT_TRUE(focused(here));
    EXPECT_EQ(here.kind, FocusStop::List);
}

TEST_F(KeyboardFocusTest, TheModelTurnsByArrowsAndEnterStopsItsSpin) {
    press(CatalogueKey::Tab);
    FocusStop here;
    ASSERT_TRUE(focused(here));
    // The first Tab on the first exhibit is expected to reach the model.
    ASSERT_EQ(here.kind, FocusStop::Model) << shown().key() << " starts without a model stop";
    Trackball& trackball = *shown().modelTrackball();
    for (CatalogueKey key :
         {CatalogueKey::Left, CatalogueKey::Right, CatalogueKey::Up, CatalogueKey::Down}) {
        // The 16 rotation floats are copied so that each arrow can be checked for a change.
        const std::vector<float> start(trackball.rotation, trackball.rotation + 16);
        EXPECT_TRUE(press(key));
        EXPECT_NE(std::vector<float>(trackball.rotation, trackball.rotation + 16), start);
    }
    EXPECT_EQ(SceneRegistry::instance().currentIndex, 0) << "an arrow key changed the exhibit";
    // A spin is set by hand so that space has one to stop.
    trackball.spinVelocity = {0.05, 0.0};
    EXPECT_TRUE(space());
    EXPECT_FALSE(trackball.spinning());
}

TEST_F(KeyboardFocusTest, TheNextArrowHandsOverToThePreviousAtTheLastExhibit) {
    const int count = SceneRegistry::instance().count();
    const std::vector<FocusStop> stops = KeyboardFocus::stops(shown());
    size_t next = 0;
    // The Tabs reach the Next stop, and each Enter then shows the following exhibit, up to the
    // last.
    while (stops[next].kind != FocusStop::Next)
        ++next;
    for (size_t s = 0; s <= next; ++s)
        press(CatalogueKey::Tab);
    for (int i = 1; i < count; ++i)
        EXPECT_TRUE(press(CatalogueKey::Enter));
    EXPECT_EQ(SceneRegistry::instance().currentIndex, count - 1);
    FocusStop here;
    ASSERT_TRUE(focused(here));
    // At the last exhibit the focus has moved to Previous, and Enter goes back one.
    EXPECT_EQ(here.kind, FocusStop::Previous);
    press(CatalogueKey::Enter);
    EXPECT_EQ(SceneRegistry::instance().currentIndex, count - 2);
}

TEST_F(KeyboardFocusTest, TheColourBarsAreStopsWhileShownAndAPressEndsTheFocus) {
    auto bars = [this] {
        int n = 0;
        for (const FocusStop& stop : KeyboardFocus::stops(shown()))
            n += stop.kind == FocusStop::ColourBar;
        return n;
    };
    EXPECT_EQ(bars(), 0);
    KeyPress s;
    s.key = CatalogueKey::Character;
    s.character = 's';
    // The 's' character shows the colour selector, which adds three bar stops.
    session->key(s, now);
    ASSERT_EQ(bars(), 3);
    // Shift+Tab from nothing: the credits, then the blue bar.
    press(CatalogueKey::Tab, true);
    press(CatalogueKey::Tab, true);
    FocusStop here;
    ASSERT_TRUE(focused(here));
    ASSERT_EQ(here.kind, FocusStop::ColourBar);
    EXPECT_EQ(here.part, 2);
    const int blue = ClearColour[2];
    // A blue value of 255 goes Home and any other goes End, so blue must change.
    press(blue >= 255 ? CatalogueKey::Home : CatalogueKey::End);
    EXPECT_NE(ClearColour[2], blue);
    // The pointer takes over.
    session->pointerButton(PointerButton::Primary, true, {400, 300}, now);
    session->pointerButton(PointerButton::Primary, false, {400, 300}, now);
    EXPECT_FALSE(session->keyboardFocus().active());
}

TEST_F(KeyboardFocusTest, TheCreditsOpenByKeysAndCloseWhenTheFocusLeaves) {
    press(CatalogueKey::Tab, true);
    CreditsBadge& credits = *shown().panel()->credits;
    EXPECT_TRUE(press(CatalogueKey::Enter));
    EXPECT_TRUE(credits.hovered);
    // Leaving the last stop closes the credits that Enter opened.
    press(CatalogueKey::Tab); // past the last stop
    EXPECT_FALSE(credits.hovered);
}

} // namespace
