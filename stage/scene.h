// Base class of every exhibit: projection, light, clearing, pointer routing and picking.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/interactor.h"
#include "core/vec.h"
#include "draw/frame_context.h"
#include "draw/scene_light.h"
#include "stage/background_colour.h"
#include "widgets/control_panel.h"

class Trackball;

class Scene {
public:
    // Stores the key, creates the panel with its standard widgets and registers the scene.
    explicit Scene(std::string key);
    virtual ~Scene();

    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The caption shown in the scene list; the key unless a scene gives its own.
    virtual std::string title() const;
    // What the picture shows and what each of the exhibit's controls does to it, in two to
    // four sentences of Italian, for a student who cannot see the picture (the catalogue shows
    // it on request, a page may hand it to a screen reader); empty unless a scene gives one.
    virtual std::string description() const;
    // Perspective of 45 degrees, near 1, far 20; leaves the model-view matrix selected and
    // reset to the identity. A window narrower than 4:3 gets a taller angle instead, so that
    // it sees as much across as the 800 x 600 window does.
    virtual void reshape(int width, int height);
    // Lighting, depth test and light 0 fixed in eye coordinates at (0, 10, 10).
    virtual void setupGL();
    // Called on the outgoing and then the incoming scene when the scene on show changes.
    virtual void onSwitch();
    // One frame of the scene: advances it to the clock's now, then draws it in `context`,
    // which picking keeps using until the next frame.
    void draw(const FrameContext& context = FrameContext());
    // Moves everything that runs by the clock to its now: the spin of the default trackball,
    // the spinning controls of the panel and whatever the scene animates itself. A frame
    // calls it once before drawing; nothing else moves the model.
    virtual void advance();
    // Whether anything of the exhibit moves by itself with the clock: its trackball's spin,
    // a spinning or unfolding control, or an animation of its own. While nothing does, a
    // frame looks like the one before.
    virtual bool moving();
    // Frames start again after a rest in which nothing moved: what measures time from the
    // last frame counts from now.
    virtual void resume();
    // A pause: what moves the model by itself (the trackball's spin, spinning controls, an
    // animation of the scene's own) counts its time from now, so that the next frame shows it
    // where it stood; called before each frame of a pause. Controls unfolding go on.
    virtual void holdStill();
    // Whether anything moves by itself that a pause does not hold still.
    virtual bool movingWhileHeld();
    // Stops the trackball's and the controls' spins where the next frame would show them.
    void stopSpins();
    // Draws the scene in `context` and moves nothing, so that a picture, a pick, a model's
    // capture or a count of what a frame sends may draw it any number of times.
    virtual void drawWith(const FrameContext& context);
    // Clears colour and depth, the colour from ClearColour.
    virtual void clear();
    // What pick draws: the scene as the last frame drew it, in that frame's context.
    virtual void drawForPicking();
    // The context the last frame was drawn in.
    const FrameContext& frameContext() const { return frameContext_; }
    // What receives the pointer where no widget does.
    virtual Interactor* defaultInteractor() = 0;
    // The trackball that turns the model, if the exhibit is turned by one (normally its
    // default Interactor); null otherwise. Spins, the tour and poses reach it here.
    virtual Trackball* modelTrackball() { return nullptr; }
    virtual Interactor* interactorAt(const Vec2& p);
    // Returns the exhibit to its start: every control, the rotation and spin of its trackball,
    // and whatever else a visitor can change in it.
    virtual void reset();
    // The control that shows the exhibit best when it moves by itself; null leaves the choice
    // to the one who asks.
    virtual Widget* mainControl() { return nullptr; }
    // The parts of the picture drawn one after the other that are worth timing apart (a
    // benchmark draws each alone); none for most scenes.
    virtual std::vector<std::string> passNames() const { return {}; }

    std::string key() const { return key_; }
    ControlPanel* panel() const { return panel_.get(); }

    // The selection name of the nearest primitive drawn by drawForPicking under the point
    // (window pixels, y up), or 0 for none.
    int pick(const Vec2& p);
    // The same, without selection mode (the GL driver keeps memory for everything drawn in
    // it): `drawCodes` draws, from the model-view matrix pick starts from, each primitive in
    // the colour (name, 0, 0), name 0 for what hides but is not picked; the nearest of a fine
    // grid of samples over the square selection looks through says the name. Draws into a
    // corner of the back buffer, so the next frame must be drawn whole.
    int pickByColour(const Vec2& p, const std::function<void()>& drawCodes);
    static constexpr int pickSamples = 40; // samples across each side of that square

    // Multiplies the default Interactor's rotation into the current matrix, for scenes whose
    // default Interactor is a Trackball. In model coordinates the view's placement and turn,
    // which every scene sets up before this, give way to the identity instead.
    void applyDefaultRotation(const FrameContext& context);

private:
    std::string key_;
    FrameContext frameContext_;
    std::vector<unsigned char> pickColours_; // kept from pick to pick
    std::vector<float> pickDepths_;
    std::unique_ptr<ControlPanel> panel_;
};
