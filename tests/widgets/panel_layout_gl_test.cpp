// Every exhibit's controls, at every UI scale on the screens the scales are meant for, and as
// the catalogue and the page adapt them to windows from a phone's to a 4K screen's: no
// control is drawn over another, none leaves the window, and none lies under the title band
// or the page's reserved corner; nor under the exhibit's description, when it is shown. On the
// adaptive screens every touch target is at least the page's minimum across, apart from the
// others.
// What each control draws is taken from GL itself (feedback mode), so a caption or a leg drawn
// outside a control's hit area counts as much as its frame.
#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <sstream>

#include "roster/roster.h"
#include "shell/catalogue_options.h"
#include "shell/catalogue_session.h"
#include "stage/scene.h"
#include "stage/scene_registry.h"
#include "support/every_exhibit_fixture.h"
#include "support/gl_context.h"
#include "widgets/control_panel.h"
#include "widgets/credits_badge.h"
#include "widgets/description_box.h"
#include "widgets/navigation_arrow.h"
#include "widgets/scene_list.h"
#include "widgets/title_caption.h"

namespace {

// A window and the UI scale drawn in it: as designed (the viewer's fixed layout), or as the
// catalogue and the page adapt it (`ratio` window pixels to a CSS pixel, a finger or a mouse,
// the page's toolbar in the top-right corner or not).
struct Screen {
    int width, height; // window pixels
    double uiScale;    // asked for, window pixels to a designed pixel
    double ratio = 0;  // 0: the designed layout; otherwise adaptive
    bool coarse = false;
    bool reserved = false;

    bool adaptive() const { return ratio > 0; }
    // The least side of a touch target, window pixels.
    double minTarget() const {
        return (coarse ? CatalogueSession::minCoarseTargetCss : CatalogueSession::minTargetCss) *
               ratio;
    }
    // The page's toolbar: five buttons of 48 CSS pixels in the top-right corner.
    Rect reservedArea() const {
        if (!reserved)
            return {};
        return {width - 5 * 48 * ratio, height - 48 * ratio, double(width), double(height)};
    }
};

std::string describe(const Screen& s) {
    std::ostringstream out;
    out << s.width << "x" << s.height << " at scale " << s.uiScale;
    if (s.adaptive())
        out << " (CSS " << s.width / s.ratio << "x" << s.height / s.ratio << " at " << s.ratio
            << " pixels each, " << (s.coarse ? "finger" : "mouse")
            << (s.reserved ? ", toolbar reserved" : "") << ")";
    return out.str();
}

// The sizes, in CSS pixels, of the screens the catalogue and the page meet, each with the
// densities it comes in: phones and tablets in both orientations, the designed window, a
// portrait kiosk, full HD and 4K.
struct ScreenSize {
    int width, height;
    std::vector<double> ratios;
};
const ScreenSize screenSizes[] = {
    {360, 640, {1, 2, 3}}, {640, 360, {1, 2, 3}}, {390, 844, {1, 2, 3}}, {844, 390, {1, 2, 3}},
    {768, 1024, {1, 2}},   {1024, 768, {1, 2}},   {800, 600, {1}},       {1080, 1920, {1}},
    {1920, 1080, {1, 2}},  {3840, 2160, {1}},
};

// Every adaptive screen of the table: each size at each of its densities (or the first only),
// a mouse or a finger, with and without the toolbar, at UI scales 1, 2, 3 and the size's own.
std::vector<Screen> adaptiveScreens(bool everyRatio) {
    std::vector<Screen> all;
    for (const ScreenSize& size : screenSizes)
        for (double ratio : size.ratios) {
            std::vector<double> scales = {1, 2, 3};
            const double own = uiScaleForScreen(size.width, size.height);
            if (std::find(scales.begin(), scales.end(), own) == scales.end())
                scales.push_back(own);
            for (bool coarse : {false, true})
                for (bool reserved : {false, true})
                    for (double scale : scales)
                        all.push_back({int(size.width * ratio), int(size.height * ratio),
                                       scale * ratio, ratio, coarse, reserved});
            if (!everyRatio)
                break;
        }
    return all;
}

// Scale s is meant for a window of 800s x 600s; a 1920 x 1080 screen gets its default scale
// (the smaller of 1920/800 and 1080/600) and the kiosk example's 3. Then the adaptive screens,
// each size at one density: what is drawn does not change with it.
std::vector<Screen> screens() {
    std::vector<Screen> all;
    for (int s = 1; s <= 6; ++s)
        all.push_back({800 * s, 600 * s, double(s)});
    all.push_back({1920, 1080, std::min(1920 / 800.0, 1080 / 600.0)});
    all.push_back({1920, 1080, 3.0});
    for (const Screen& screen : adaptiveScreens(false))
        all.push_back(screen);
    return all;
}

// The panel laid out for `screen` as the catalogue lays it out, the title shown.
void layOut(Scene& scene, const Screen& screen) {
    ControlPanel& panel = *scene.panel();
    panel.uiScale = screen.uiScale;
    panel.fitCaptionsToWindow = true; // as the catalogue lays its panels out
    panel.adaptive = screen.adaptive();
    panel.preferredScale = screen.uiScale;
    panel.baseScale = screen.adaptive() ? screen.ratio : 1.0;
    panel.minTarget = screen.adaptive() ? screen.minTarget() : 0.0;
    panel.reserved = screen.reservedArea();
    panel.title = screen.adaptive() ? scene.title() : std::string();
    panel.resize(screen.width, screen.height);
}

// The panel back as the other tests expect it.
void layOutAsDesigned(Scene& scene) {
    ControlPanel& panel = *scene.panel();
    panel.reset();
    panel.uiScale = 1.0;
    panel.fitCaptionsToWindow = false;
    panel.adaptive = false;
    panel.minTarget = 0.0;
    panel.reserved = {};
    panel.title.clear();
    panel.resize(gltest::windowWidth, gltest::windowHeight);
}

// A convex outline in window pixels: a polygon as drawn, or a line widened to its width.
using Outline = std::vector<Vec2>;

struct Box {
    double left = 1e300, bottom = 1e300, right = -1e300, top = -1e300;
    void include(const Vec2& p) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    bool empty() const { return left > right; }
};

// Overlap deeper than this counts; less is a shared edge or the capture's sub-pixel rounding.
const double slack = 1.0;

bool boxesOverlap(const Box& a, const Box& b) {
    return a.left < b.right - slack && b.left < a.right - slack && a.bottom < b.top - slack &&
           b.bottom < a.top - slack;
}

// Separating axes: two convex outlines overlap unless some edge normal parts them.
bool outlinesOverlap(const Outline& a, const Outline& b) {
    for (const Outline* shape : {&a, &b})
        for (size_t i = 0; i < shape->size(); ++i) {
            const Vec2 edge = (*shape)[(i + 1) % shape->size()] - (*shape)[i];
            const double length = std::hypot(edge.x, edge.y);
            if (length < 1e-9)
                continue;
            const Vec2 normal = {-edge.y / length, edge.x / length};
            double aLow = 1e300, aHigh = -1e300, bLow = 1e300, bHigh = -1e300;
            for (const Vec2& p : a) {
                aLow = std::min(aLow, p.x * normal.x + p.y * normal.y);
                aHigh = std::max(aHigh, p.x * normal.x + p.y * normal.y);
            }
            for (const Vec2& p : b) {
                bLow = std::min(bLow, p.x * normal.x + p.y * normal.y);
                bHigh = std::max(bHigh, p.x * normal.x + p.y * normal.y);
            }
            if (aHigh <= bLow + slack || bHigh <= aLow + slack)
                return false;
        }
    return true;
}

// What one control draws: its outlines and the box around them.
struct Drawn {
    std::string name;
    std::vector<Outline> outlines;
    std::vector<Box> boxes; // one per outline
    Box box;

    void add(Outline outline) {
        Box b;
        for (const Vec2& p : outline)
            b.include(p);
        outlines.push_back(std::move(outline));
        boxes.push_back(b);
        box.include({b.left, b.bottom});
        box.include({b.right, b.top});
    }
};

bool overlap(const Drawn& a, const Drawn& b) {
    if (a.box.empty() || b.box.empty() || !boxesOverlap(a.box, b.box))
        return false;
    for (size_t i = 0; i < a.outlines.size(); ++i) {
        if (!boxesOverlap(a.boxes[i], b.box))
            continue;
        for (size_t j = 0; j < b.outlines.size(); ++j)
            if (boxesOverlap(a.boxes[i], b.boxes[j]) &&
                outlinesOverlap(a.outlines[i], b.outlines[j]))
                return true;
    }
    return false;
}

// A line `width` pixels wide as the rectangle it covers.
Outline widened(const Vec2& p, const Vec2& q, double width) {
    const Vec2 d = q - p;
    const double length = std::hypot(d.x, d.y);
    const Vec2 along = length > 1e-9 ? d * (width / 2 / length) : Vec2{width / 2, 0};
    const Vec2 across = {-along.y, along.x};
    return {p - along - across, q + along - across, q + along + across, p - along + across};
}

// Draws `widget` alone through the panel, as a frame draws it, and keeps what it drew.
Drawn capture(ControlPanel& panel, Widget& widget, const Screen& screen, std::string name) {
    std::vector<bool> wasHidden;
    for (auto& w : panel.widgets) {
        wasHidden.push_back(w->hidden);
        w->hidden = w.get() != &widget;
    }
    // The window's centre at the origin keeps the capture's cube, and its rounding, small.
    const double extent = 0.75 * std::max(screen.width, screen.height);
    const Vec2 centre = {screen.width / 2.0, screen.height / 2.0};
    const auto primitives = gltest::captureGeometry(
        [&] {
            glTranslated(-centre.x, -centre.y, 0);
            panel.draw();
        },
        extent);
    for (size_t i = 0; i < panel.widgets.size(); ++i)
        panel.widgets[i]->hidden = wasHidden[i];

    Drawn drawn;
    drawn.name = std::move(name);
    // Lines are drawn as wide as the widget's scale.
    const double lineWidth = std::max(1.0, std::max(screen.uiScale, panel.scaleOf(widget)));
    for (const auto& primitive : primitives) {
        std::vector<Vec2> points;
        for (const Vec3& v : primitive.vertices)
            points.push_back(Vec2{v.x, v.y} + centre);
        if (points.empty())
            continue;
        if (primitive.kind == GL_POLYGON_TOKEN)
            drawn.add(points);
        else if (points.size() == 2)
            drawn.add(widened(points[0], points[1], lineWidth));
        else
            drawn.add(widened(points[0], points[0], lineWidth));
    }
    return drawn;
}

Drawn shapeOf(const std::string& name, const Rect& r) {
    Drawn shape;
    shape.name = name;
    shape.add({{r.left, r.bottom}, {r.right, r.bottom}, {r.right, r.top}, {r.left, r.top}});
    return shape;
}

class PanelLayoutTest : public EveryExhibitTest {
protected:
    // The controls of `scene` as drawn on `screen`: the panel as a visitor first sees it, with
    // the colour selector shown ("S") and the credits badge open, its caption drawn.
    static std::vector<Drawn> controls(Scene& scene, const Screen& screen) {
        ControlPanel& panel = *scene.panel();
        panel.reset();
        panel.selector->hidden = false;
        layOut(scene, screen);
        std::vector<Drawn> all;
        for (size_t i = 0; i < panel.widgets.size(); ++i) {
            Widget& widget = *panel.widgets[i];
            if (widget.hidden)
                continue;
            if (auto* badge = dynamic_cast<CreditsBadge*>(&widget)) {
                badge->enter();
                badge->openness = 1.0;
            }
            std::string name = "widget " + std::to_string(i);
            if (Adjustable* control = widget.adjustable())
                name += " (" + control->name + ")";
            all.push_back(capture(panel, widget, screen, name));
        }
        layOutAsDesigned(scene);
        return all;
    }

    // The title band as a drawn shape of its own.
    static Drawn titleBand(Scene& scene, const Screen& screen) {
        layOut(scene, screen);
        const double scale = screen.adaptive() ? scene.panel()->titleScale() : screen.uiScale;
        layOutAsDesigned(scene);
        const CaptionBox box = titleCaptionBox(scene.title(), screen.width, screen.height, scale,
                                               screen.reservedArea());
        Drawn band;
        band.name = "the title band";
        band.add({{box.left, box.bottom},
                  {box.right, box.bottom},
                  {box.right, box.top},
                  {box.left, box.top}});
        return band;
    }
};

// One pass over the exhibits and screens: capturing what every control draws is the slow part.
TEST_F(PanelLayoutTest, ControlsStayInTheWindowApartAndClearOfTheTitle) {
    for (Scene* scene : scenes())
        for (const Screen& screen : screens()) {
            const std::string where = scene->key() + ", " + describe(screen) + ": ";
            std::vector<Drawn> all = controls(*scene, screen);
            // A control may draw nothing (the previous arrow on the first exhibit).
            all.erase(std::remove_if(all.begin(), all.end(),
                                     [](const Drawn& d) { return d.box.empty(); }),
                      all.end());
            ASSERT_GE(all.size(), 4u) << where << "the standard controls are not drawn";
            for (const Drawn& drawn : all)
                EXPECT_TRUE(drawn.box.left >= -slack && drawn.box.bottom >= -slack &&
                            drawn.box.right <= screen.width + slack &&
                            drawn.box.top <= screen.height + slack)
                    << where << drawn.name << " reaches " << drawn.box.left << ".."
                    << drawn.box.right << " x " << drawn.box.bottom << ".." << drawn.box.top;
            for (size_t i = 0; i < all.size(); ++i)
                for (size_t j = i + 1; j < all.size(); ++j)
                    EXPECT_FALSE(overlap(all[i], all[j]))
                        << where << all[i].name << " and " << all[j].name << " overlap";
            const Drawn band = titleBand(*scene, screen);
            for (const Drawn& drawn : all)
                EXPECT_FALSE(overlap(band, drawn))
                    << where << drawn.name << " lies under the title \"" << scene->title() << "\"";
            if (screen.reserved) {
                const Drawn corner = shapeOf("the reserved corner", screen.reservedArea());
                EXPECT_FALSE(overlap(band, corner)) << where << "the title lies under it";
                for (const Drawn& drawn : all)
                    EXPECT_FALSE(overlap(corner, drawn))
                        << where << drawn.name << " lies under the reserved corner";
            }
        }
}

std::string text(const Rect& r) {
    std::ostringstream out;
    out << r.left << ".." << r.right << " x " << r.bottom << ".." << r.top;
    return out.str();
}

std::string nameOf(const ControlPanel& panel, const TouchTarget& t) {
    for (size_t i = 0; i < panel.widgets.size(); ++i)
        if (panel.widgets[i].get() == t.widget) {
            std::string name = "widget " + std::to_string(i);
            if (Adjustable* control = t.widget->adjustable())
                name += " (" + control->name + ")";
            if (t.part >= 0)
                name += " picture " + std::to_string(t.part);
            return name;
        }
    return "a widget not in the panel";
}

// Every exhibit on every adaptive screen at every density: each touch target at least the
// minimum across and answering for its own part, none over another, over the credits badge
// or the reserved corner, none out of the window; the title and the credit lines inside the
// window and clear of the corner.
TEST_F(PanelLayoutTest, TouchTargetsAreLargeApartAndInTheWindowOnEveryScreen) {
    for (Scene* scene : scenes())
        for (const Screen& screen : adaptiveScreens(true)) {
            const std::string where = scene->key() + ", " + describe(screen) + ": ";
            ControlPanel& panel = *scene->panel();
            panel.reset();
            layOut(*scene, screen);
            const Rect window = {0, 0, double(screen.width), double(screen.height)};
            const Rect reserved = screen.reservedArea();
            const std::vector<TouchTarget>& targets = panel.targets();
            ASSERT_GE(targets.size(), 4u) << where;
            const double side = screen.minTarget() * (1 - 1e-9);
            for (size_t i = 0; i < targets.size(); ++i) {
                const TouchTarget& t = targets[i];
                const Rect& r = t.target;
                const std::string name = nameOf(panel, t);
                EXPECT_TRUE(r.right - r.left >= side && r.top - r.bottom >= side)
                    << where << name << " answers only over " << text(r);
                EXPECT_TRUE(rectInside(r, window)) << where << name << " reaches " << text(r);
                EXPECT_TRUE(rectContains(
                    r, {(t.drawn.left + t.drawn.right) / 2, (t.drawn.bottom + t.drawn.top) / 2}))
                    << where << name << " answers over " << text(r) << " off its drawing "
                    << text(t.drawn);
                EXPECT_FALSE(rectsOverlap(r, reserved))
                    << where << name << " at " << text(r) << " under the reserved corner";
                for (size_t j = i + 1; j < targets.size(); ++j)
                    EXPECT_FALSE(rectsOverlap(r, targets[j].target))
                        << where << name << " at " << text(r) << " and "
                        << nameOf(panel, targets[j]) << " at " << text(targets[j].target)
                        << " overlap";
            }
            // The open list's titles, one target each.
            EXPECT_GE(SceneList::entryHeight * panel.scaleOf(*panel.sceneList), side)
                << where << "the list's titles are " << SceneList::entryHeight * panel.uiScale
                << " pixels high";
            const CaptionBox title = titleCaptionBox(scene->title(), screen.width, screen.height,
                                                     panel.titleScale(), reserved);
            const Rect titleRect = {title.left, title.bottom, title.right, title.top};
            EXPECT_TRUE(rectInside(titleRect, window))
                << where << "the title at " << text(titleRect);
            EXPECT_FALSE(rectsOverlap(titleRect, reserved))
                << where << "the title under the corner";
            const Rect credits = panel.drawnRect(*panel.credits, panel.credits->reach());
            EXPECT_TRUE(rectInside(credits, window))
                << where << "the credits reach " << text(credits);
            EXPECT_FALSE(rectsOverlap(credits, reserved))
                << where << "the credits under the corner";
            layOutAsDesigned(*scene);
        }
}

// The designed window keeps its designed picture: at 800 x 600 with a mouse, without a
// corner reserved, every exhibit's controls stay where and as large as designed.
TEST_F(PanelLayoutTest, TheDesignedWindowKeepsTheDesignedLayout) {
    for (Scene* scene : scenes())
        for (double ratio : {1.0, 2.0}) {
            const Screen screen = {int(800 * ratio), int(600 * ratio), ratio, ratio};
            layOut(*scene, screen);
            const ControlPanel& panel = *scene->panel();
            EXPECT_EQ(panel.uiScale, ratio) << scene->key();
            for (size_t i = 0; i < panel.widgets.size(); ++i) {
                const Widget& widget = *panel.widgets[i];
                EXPECT_EQ(panel.scaleOf(widget), ratio) << scene->key() << " widget " << i;
                EXPECT_TRUE(widget.moved.x == 0 && widget.moved.y == 0)
                    << scene->key() << " widget " << i << " moved " << widget.moved.x << ","
                    << widget.moved.y;
            }
            layOutAsDesigned(*scene);
        }
    // Asked for twice the size there, the arrows and the list stay at twice their designed
    // places, where the page's visitors (and its tests) find them.
    for (Scene* scene : scenes()) {
        layOut(*scene, {800, 600, 2.0, 1.0});
        const ControlPanel& panel = *scene->panel();
        EXPECT_EQ(panel.uiScale, 2.0) << scene->key();
        for (const Widget* w :
             {static_cast<Widget*>(panel.previousArrow), static_cast<Widget*>(panel.nextArrow),
              static_cast<Widget*>(panel.sceneList)})
            EXPECT_TRUE(w->moved.x == 0 && w->moved.y == 0)
                << scene->key() << ": an arrow or the list moved by " << w->moved.x << ","
                << w->moved.y;
        layOutAsDesigned(*scene);
    }
}

// The description over the same panels, the selector shown: clear of every control, of the
// title and of the window's edges, its letters near their designed size.
TEST_F(PanelLayoutTest, TheDescriptionLiesClearOfTheControlsAndTheTitle) {
    for (Scene* scene : scenes())
        for (const Screen& screen : screens()) {
            const std::string where = scene->key() + ", " + describe(screen) + ": ";
            const std::vector<Drawn> all = controls(*scene, screen);
            scene->panel()->selector->hidden = false;
            layOut(*scene, screen);
            const DescriptionRoom room = scene->panel()->roomForDescription();
            layOutAsDesigned(*scene);
            const DescriptionLayout layout =
                layoutDescription(scene->description(), scene->title(), true, screen.width,
                                  screen.height, screen.uiScale, room);
            // Letters a little smaller rather than a control covered; without the selector
            // there is room for them at their size. A phone's window may leave too little
            // room: the box then covers the controls rather than leave the window.
            const double designed = descriptionLetterFactor * screen.uiScale;
            // Adapted, the box keeps above the controls wherever it found room there: the room
            // the panel reports must be where its controls are.
            // As designed, the controls reach 80 pixels at scale 1.
            const double controlsTop =
                room.controlsTop >= 0 ? room.controlsTop : 80 * screen.uiScale;
            const bool roomy = screen.adaptive() ? layout.box.bottom >= controlsTop
                                                 : layout.factor >= 0.75 * designed * 0.999;
            if (!screen.adaptive()) {
                EXPECT_TRUE(roomy) << where;
                EXPECT_DOUBLE_EQ(layoutDescription(scene->description(), scene->title(), false,
                                                   screen.width, screen.height, screen.uiScale)
                                     .factor,
                                 designed)
                    << where;
            }
            const double extent = 0.75 * std::max(screen.width, screen.height);
            const Vec2 centre = {screen.width / 2.0, screen.height / 2.0};
            Drawn box;
            box.name = "the description";
            for (const auto& primitive : gltest::captureGeometry(
                     [&] {
                         glTranslated(-centre.x, -centre.y, 0);
                         drawDescription(layout);
                     },
                     extent))
                if (primitive.kind == GL_POLYGON_TOKEN) {
                    Outline outline;
                    for (const Vec3& v : primitive.vertices)
                        outline.push_back(Vec2{v.x, v.y} + centre);
                    box.add(outline);
                }
            ASSERT_FALSE(box.box.empty()) << where << "no backing drawn";
            EXPECT_TRUE(box.box.left >= -slack && box.box.bottom >= -slack &&
                        box.box.right <= screen.width + slack &&
                        box.box.top <= screen.height + slack)
                << where << "the description reaches " << box.box.left << ".." << box.box.right
                << " x " << box.box.bottom << ".." << box.box.top;
            // Where there is no room below the colour selector the box may cover it.
            size_t selector = 0;
            while (scene->panel()->widgets[selector].get() != scene->panel()->selector)
                ++selector;
            const std::string selectorName = "widget " + std::to_string(selector);
            const bool overSelector =
                room.selectorBottom >= 0 && layout.box.top > room.selectorBottom;
            if (roomy) {
                for (const Drawn& drawn : all) {
                    if (!(overSelector && drawn.name == selectorName)) {
                        EXPECT_FALSE(overlap(box, drawn))
                            << where << drawn.name << " lies under the description";
                    }
                }
            }
            EXPECT_FALSE(overlap(box, titleBand(*scene, screen))) << where << "over the title";
            if (screen.reserved) {
                EXPECT_FALSE(overlap(box, shapeOf("the reserved corner", screen.reservedArea())))
                    << where << "under the reserved corner";
            }
        }
}

// The checks themselves: two shapes known to overlap, or to be apart, are told apart.
TEST(PanelLayoutCheck, OutlinesThatCrossOverlapAndThoseApartDoNot) {
    Drawn square;
    square.add({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    struct Case {
        Outline other;
        bool overlaps;
    } cases[] = {
        {{{5, 5}, {15, 5}, {15, 15}, {5, 15}}, true},    // corners cross
        {{{10, 0}, {20, 0}, {20, 10}, {10, 10}}, false}, // shares an edge
        {widened({-5, 5}, {15, 5}, 2), true},            // a line across
        {widened({12, -5}, {22, 5}, 2), false},          // a line beside
        {{{7, 14}, {14, 7}, {20, 20}}, false},           // in the box, off the corner
        {{{2, 2}, {4, 2}, {3, 4}}, true},                // inside
    };
    for (const Case& c : cases) {
        Drawn other;
        other.add(c.other);
        EXPECT_EQ(overlap(square, other), c.overlaps) << c.other[0].x << "," << c.other[0].y;
    }
}

} // namespace
