// A scene's ordered list of overlay widgets: drawing, layout and hit testing, at any size.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "widgets/adjustable.h"
#include "widgets/scene_navigator.h"
#include "widgets/widget.h"

// Stands between the pointer and a widget drawn larger than designed: hands the widget the
// points it would have received at its designed size.
class ScaledInteractor : public Interactor {
public:
    Interactor* inner = nullptr; // not owned
    Vec2 corner;                 // the window corner the widget is anchored to, pixels
    double scale = 1.0;

    // The point, in window pixels, that p lands on at the designed size.
    Vec2 designed(const Vec2& p) const { return corner + (p - corner) * (1.0 / scale); }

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
    // Every widget back to its start: the colour selector hidden, the others shown.
    void reset();

private:
    std::vector<std::unique_ptr<ScaledInteractor>> scaled_;

    ScaledInteractor* scaledFor(Interactor* inner, const Vec2& corner);
};
