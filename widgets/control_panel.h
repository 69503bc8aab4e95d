// A scene's ordered list of overlay widgets: drawing, layout and hit testing, at any size.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "widgets/adjustable.h"
#include "widgets/description_box.h"
#include "widgets/scene_navigator.h"
#include "widgets/touch_targets.h"
#include "widgets/widget.h"

// Stands between the pointer and a widget drawn larger than designed: hands the widget the
// points it would have received at its designed size.
class ScaledInteractor : public Interactor {
public:
    Interactor* inner = nullptr; // not owned
    Vec2 corner;                 // the window corner the widget is anchored to, pixels
    double scale = 1.0;
    // Added to every point first: a press on a touch target beside the drawing lands on it,
    // and what follows keeps the same shift.
    Vec2 shift;

    // The point, in window pixels, that p lands on at the designed size.
    Vec2 designed(const Vec2& p) const { return corner + (p + shift - corner) * (1.0 / scale); }

    void enter() override { inner->enter(); }
    void leave() override { inner->leave(); }
    void press(const Vec2& p) override { inner->press(designed(p)); }
    void drag(const Vec2& p) override { inner->drag(designed(p)); }
    void release(const Vec2& p) override { inner->release(designed(p)); }
    void hover(const Vec2& p) override { inner->hover(designed(p)); }
    void fling(const Vec2& p, const Vec2& velocity) override {
        inner->fling(designed(p), velocity * (1.0 / scale));
    }
};

class CreditsBadge;
class NavigationArrow;
class SceneList;

class ControlPanel {
public:
    // Insertion order is drawing order and hit-test order: earlier widgets win.
    std::vector<std::unique_ptr<Widget>> widgets;
    // The background-colour selector; it also stands in `widgets`.
    Widget* selector = nullptr;
    // Whether a window narrower than the designed 800 pixels times uiScale moves captions that
    // would cross other controls (the credits go over their badge); for the companion
    // programs, whose screens come in any size. The viewer keeps its fixed layout.
    bool fitCaptionsToWindow = false;
    // The scene list; it also stands in `widgets`.
    SceneList* sceneList = nullptr;
    // The other standard widgets, which also stand in `widgets`.
    NavigationArrow* previousArrow = nullptr;
    NavigationArrow* nextArrow = nullptr;
    CreditsBadge* credits = nullptr;
    // How many times larger than designed the widgets are drawn and respond, about the
    // corners they are anchored to; 1 in the viewer, larger for big and touch screens.
    double uiScale = 1.0;

    // The catalogue's panels adapt to their window; the viewer's keep the designed layout.
    // Adapting, resize chooses uiScale, preferredScale if it fits, and may move the controls
    // of the bottom-left band onto further lines above, so that no control covers another,
    // the credits badge's reach, `reserved` or the title's band, none leaves the window, and every
    // touch target is at least minTarget pixels across, apart from the others. A scale too
    // large for the window is lowered to the largest that fits; one too small for the
    // targets is raised to the smallest that does.
    bool adaptive = false;
    double preferredScale = 1.0;
    // Window pixels to the page's CSS pixels: the credits badge is kept at least this large.
    double baseScale = 1.0;
    double minTarget = 0.0; // window pixels; 0: only what the widgets draw answers
    Rect reserved;          // window pixels nothing of the panel covers; empty: none
    std::string title;      // the title shown over the top; empty: none
    // The scale the title is drawn at: the asked one, lowered with the controls'.
    double titleScale() const { return std::min(preferredScale, uiScale); }

    // Starts with the five standard widgets every scene shows: the arrows and the scene list
    // walk `navigator`'s playlist, the colour selector writes `background` (red, green, blue).
    ControlPanel(SceneNavigator& navigator, int* background);

    // How many widgets the constructor adds; a scene's own controls come after them.
    static constexpr size_t standardWidgetCount = 5;

    // Takes ownership of the widget and appends it; returns it for the caller to keep.
    template <class W> W* add(W* widget) {
        widgets.emplace_back(widget);
        return widget;
    }
    // The same, placing the widget at `offset` from the `anchor` corner first.
    template <class W> W* add(W* widget, int anchor, Vec2 offset) {
        widget->anchor = anchor;
        widget->offset = offset;
        return add(widget);
    }
    // The same for a scene's own control, giving it the name the command line knows it by.
    template <class W> W* add(W* widget, const char* name, int anchor, Vec2 offset) {
        static_assert(std::is_base_of<Adjustable, W>::value, "only adjustable controls are named");
        widget->name = name;
        return add(widget, anchor, offset);
    }

    // The scene's own controls in the order they were added (numbered from 0); null for a
    // widget among them that holds no setting.
    std::vector<Adjustable*> ownControls() const;
    // The own control called `name`, or null.
    Adjustable* ownControl(const std::string& name) const;

    // The first widget, in insertion order, that claims the point; hidden ones included. At
    // a uiScale other than 1 the answer stands in for the widget and passes it the points it
    // would have had at its designed size; the same widget always gets the same stand-in.
    Interactor* interactorAt(const Vec2& p);
    // Whether `hit`, an answer of interactorAt, is the scene list or its stand-in.
    bool isSceneList(const Interactor* hit) const;
    // Draws the visible widgets in `context` with lighting and depth test off, then turns
    // both on again.
    void draw(const FrameContext& context = FrameContext());
    // Advances the visible widgets, those a frame draws.
    void advance();
    // Whether a visible widget changes by itself with the clock.
    bool moving() const;
    // Tells the visible widgets that frames start again after a rest.
    void resume();
    // The widgets' spins (see Widget::spinning): held still for a paused frame, stopped, and
    // whether anything but a spin moves.
    void holdSpins();
    void stopSpins();
    bool movingApartFromSpins() const;
    // A rectangle in `widget`'s designed pixels as the panel draws it, uiScale times larger
    // about the corner the widget is anchored to.
    Rect drawnRect(const Widget& widget, const Rect& designed) const;
    // Lays every widget out for a window of this size.
    void resize(int width, int height);
    // Every widget's touch targets (hidden ones too, so that showing one moves nothing) as
    // the last resize laid them out; none without a minTarget.
    const std::vector<TouchTarget>& targets() const { return targets_; }
    // The scale `widget` is drawn and answers at: uiScale, or less for the credits badge
    // where the adaptive layout needed its room.
    double scaleOf(const Widget& widget) const;
    // Where the panel as laid out leaves the exhibit's description room: above its bottom
    // controls, below its top ones and the reserved corner; as designed where the panel is.
    DescriptionRoom roomForDescription() const;
    // The parts of `widget` that answer on their own, at its designed size: each picture of a
    // choice row, otherwise its whole area.
    static std::vector<Rect> partsOf(Widget& widget);
    // What `widget` may draw at its designed size, for keeping others clear of it.
    static Rect reachOf(Widget& widget);
    // Every widget back to its start: the colour selector hidden, the others shown.
    void reset();

private:
    std::vector<std::unique_ptr<ScaledInteractor>> scaled_;
    std::vector<TouchTarget> targets_;
    double creditsScale_ = 0.0; // 0: uiScale
    Rect titleBand_;            // the title's band at the scale being tried
    int width_ = 0, height_ = 0;

    ScaledInteractor* scaledFor(Interactor* inner, const Vec2& corner, double scale,
                                const Vec2& shift);
    // Places every widget for the window, each at its offset and what moved it.
    void place();
    // Chooses the scale and places for an adaptive panel.
    void adapt();
    // Moves the bottom-left band's widgets onto as many lines as the window needs at uiScale;
    // false when one does not fit across even alone.
    bool flow();
    // Whether the panel as placed keeps the rule `adaptive` describes; fills `targets`.
    bool fits(std::vector<TouchTarget>& targets);
    // The touch targets of the panel as placed, spread apart; whether they ended apart.
    bool spreadOut(std::vector<TouchTarget>& targets);
};
