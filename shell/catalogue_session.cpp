// The catalogue session: one behaviour for the desktop window and the web page.
#include "shell/catalogue_session.h"

#include <GL/freeglut_std.h> // the handlers' names of keys, buttons and states
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "shell/catalogue_help.h"
#include "shell/event_dispatch.h"
#include "stage/frame.h"
#include "stage/scene.h"
#include "stage/scene_registry.h"
#include "widgets/control_panel.h"
#include "widgets/credits_badge.h"
#include "widgets/description_box.h"
#include "widgets/focus_mark.h"
#include "widgets/scene_list.h"
#include "widgets/title_caption.h"

namespace {

ExhibitSettings exhibitSettings(const CatalogueOptions& options) {
    ExhibitSettings settings;
    settings.kiosk = options.kiosk;
    settings.idleResetMs = std::llround(options.idleResetSeconds * 1000.0);
    settings.tourMs = std::llround(options.tourSeconds * 1000.0);
    return settings;
}

// The handlers' button numbers: the toolkit's left, middle and right, and the first of the
// numbers it gives wheel ticks (which the handlers ignore).
int handlerButton(PointerButton button) {
    switch (button) {
    case PointerButton::Primary:
        return GLUT_LEFT_BUTTON;
    case PointerButton::Middle:
        return GLUT_MIDDLE_BUTTON;
    case PointerButton::Secondary:
        return GLUT_RIGHT_BUTTON;
    case PointerButton::Wheel:
        break;
    }
    return GLUT_RIGHT_BUTTON + 1;
}

void queuePlaylist(SceneRegistry& registry, const CatalogueOptions& options,
                   const std::vector<std::string>& knownKeys) {
    for (const std::string& key : playlistKeys(options, knownKeys))
        registry.appendToPlaylist(key);
    for (int i = registry.count() - 1; i >= 0; --i)
        if (registry.at(i)->key() == options.start)
            registry.currentIndex = i;
}

// Draws over a frame just drawn in window pixels, origin bottom left. The frame gives the
// scene's projection back and leaves the model-view matrix as the identity.
template <class Draw> void overFrame(Draw draw) {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, ViewportSize.width, 0, ViewportSize.height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    draw();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

// The keys a stop in focus may answer; false for the others.
bool focusKeyOf(const KeyPress& press, FocusKey& key) {
    switch (press.key) {
    case CatalogueKey::Left:
        key = FocusKey::Left;
        return true;
    case CatalogueKey::Right:
        key = FocusKey::Right;
        return true;
    case CatalogueKey::Up:
        key = FocusKey::Up;
        return true;
    case CatalogueKey::Down:
        key = FocusKey::Down;
        return true;
    case CatalogueKey::PageUp:
        key = FocusKey::PageUp;
        return true;
    case CatalogueKey::PageDown:
        key = FocusKey::PageDown;
        return true;
    case CatalogueKey::Home:
        key = FocusKey::Home;
        return true;
    case CatalogueKey::End:
        key = FocusKey::End;
        return true;
    case CatalogueKey::Enter:
        key = FocusKey::Activate;
        return true;
    case CatalogueKey::Escape:
        key = FocusKey::Close;
        return true;
    case CatalogueKey::Character:
        key = FocusKey::Activate;
        return press.character == ' ' && !press.ctrl && !press.alt;
    default:
        return false;
    }
}

} // namespace

CatalogueSession::CatalogueSession(const CatalogueOptions& options,
                                   const std::vector<std::string>& knownKeys,
                                   const CataloguePlatform& platform, int width, int height,
                                   double uiScale, long long nowMs)
    : options_(options), platform_(platform), registry_(SceneRegistry::instance()),
      exhibit_(registry_, exhibitSettings(options), nowMs) {
    queuePlaylist(registry_, options_, knownKeys);
    registry_.keepDesignedWidth = true;
    showTitles_ = options_.titles < 0 ? options_.kiosk : options_.titles == 1;
    width_ = width;
    height_ = height;
    setUiScale(uiScale);
    frameIntervalMs_ = 1000.0 / options_.maxFps;
    // A desktop window learns its size from the first reshape, which comes later.
    if (width > 0 && height > 0)
        onReshape(width, height);
    prepareFirstScene();
}

void CatalogueSession::resize(int width, int height) {
    width_ = width;
    height_ = height;
    applyLayoutRule();
    onReshape(width, height);
    wantFrame();
}

void CatalogueSession::setUiScale(double uiScale) {
    uiScale_ = uiScale;
    applyLayoutRule();
}

void CatalogueSession::setReservedArea(Rect area) {
    reserved_ = area;
    applyLayoutRule();
}

void CatalogueSession::setPointer(double pixelsPerCss, bool coarse) {
    pixelsPerCss_ = pixelsPerCss > 0 ? pixelsPerCss : 1.0;
    coarsePointer_ = coarse;
    applyLayoutRule();
}

void CatalogueSession::applyLayoutRule() {
    const double target = (coarsePointer_ ? minCoarseTargetCss : minTargetCss) * pixelsPerCss_;
    // Every scene, not only the playlist's: a scene keeps its panel when it comes on show.
    for (auto& entry : registry_.scenesByKey) {
        Scene& scene = *entry.second;
        ControlPanel& panel = *scene.panel();
        panel.adaptive = true;
        panel.preferredScale = uiScale_;
        panel.uiScale = uiScale_;
        panel.baseScale = pixelsPerCss_;
        panel.minTarget = target;
        panel.reserved = reserved_;
        panel.title = showTitles_ ? scene.title() : std::string();
        panel.fitCaptionsToWindow = true;
        // Touch screens have no hover: the scene list and the credits open on a press.
        panel.sceneList->opensOnPress = true;
        panel.credits->opensOnPress = true;
    }
    Scene* scene = current();
    if (scene && width_ > 0 && height_ > 0)
        scene->panel()->resize(width_, height_);
    wantFrame();
}

void CatalogueSession::press(PointerButton button, PointerPlace at, long long nowMs) {
    // The pointer takes over: the keyboard's mark goes until the next Tab.
    focus_.clear(current());
    exhibit_.button(true, nowMs);
    onMouse(handlerButton(button), GLUT_DOWN, at.x, at.y);
    // A press anywhere but on the scene list folds a list a press had opened.
    Scene* scene = current();
    if (scene && !scene->panel()->isSceneList(hoveredInteractor))
        scene->panel()->sceneList->pressedElsewhere();
}

void CatalogueSession::release(PointerButton button, PointerPlace at, long long nowMs) {
    exhibit_.button(false, nowMs);
    onMouse(handlerButton(button), GLUT_UP, at.x, at.y);
    // A flick lets go of what it turned where it stands.
    Scene* scene = current();
    if (scene && reducedMotion())
        scene->stopSpins();
}

void CatalogueSession::pointerButton(PointerButton button, bool down, PointerPlace at,
                                     long long nowMs) {
    if (button != PointerButton::Wheel)
        pressHeld_ = down;
    if (down)
        press(button, at, nowMs);
    else
        release(button, at, nowMs);
    wantFrame();
}

void CatalogueSession::pointerMove(PointerPlace at, bool buttonHeld, long long nowMs) {
    exhibit_.input(nowMs);
    if (buttonHeld && pressHeld_)
        onMotion(at.x, at.y);
    else
        onPassiveMotion(at.x, at.y);
    wantFrame();
}

void CatalogueSession::touch(TouchPhase phase, long id, PointerPlace at, long long nowMs) {
    wantFrame();
    if (phase == TouchPhase::Start) {
        if (activeTouch_ >= 0)
            return;
        activeTouch_ = id;
        onPassiveMotion(at.x, at.y);
        press(PointerButton::Primary, at, nowMs);
        return;
    }
    if (id != activeTouch_)
        return;
    if (phase == TouchPhase::Move) {
        exhibit_.input(nowMs);
        onMotion(at.x, at.y);
        return;
    }
    release(PointerButton::Primary, at, nowMs);
    activeTouch_ = -1;
}

bool CatalogueSession::key(const KeyPress& press, long long nowMs) {
    exhibit_.input(nowMs);
    wantFrame();
    const bool isCharacter = press.key == CatalogueKey::Character && !press.ctrl && !press.alt;
    // The help over the picture has the first word on its own keys.
    if (isCharacter && press.character == '?') {
        if (!platform_.drawsHelp)
            return false;
        helpShown_ = !helpShown_;
        return true;
    }
    if (helpShown_ && press.key == CatalogueKey::Escape) {
        helpShown_ = false;
        return true;
    }
    Scene* scene = current();
    if (press.key == CatalogueKey::Tab)
        return scene && focus_.step(*scene, press.shift);
    FocusKey focusKey;
    if (scene && focus_.active() && focusKeyOf(press, focusKey) && focus_.key(*scene, focusKey))
        return true;
    switch (press.key) {
    case CatalogueKey::Left:
        onSpecialKey(GLUT_KEY_LEFT, 0, 0);
        return true;
    case CatalogueKey::Right:
        onSpecialKey(GLUT_KEY_RIGHT, 0, 0);
        return true;
    case CatalogueKey::PageUp:
        onSpecialKey(GLUT_KEY_PAGE_UP, 0, 0);
        return true;
    case CatalogueKey::PageDown:
        onSpecialKey(GLUT_KEY_PAGE_DOWN, 0, 0);
        return true;
    case CatalogueKey::Escape:
    case CatalogueKey::F1:
    case CatalogueKey::F2:
    case CatalogueKey::F3:
        // The kiosk keeps running whatever a visitor presses.
        if (!platform_.canQuit || options_.kiosk)
            return false;
        quit();
        return true;
    case CatalogueKey::Character:
        if (platform_.canQuit && ExhibitMode::isStaffChord(press.character, press.ctrl, press.alt))
            quit();
        if (isCharacter && press.character == ' ') {
            setPaused(!paused());
            return true;
        }
        if (press.character == 'i' || press.character == 'I') {
            setDescriptionShown(!descriptionShown());
            return true;
        }
        onKeyboard(press.character, 0, 0);
        return true;
    case CatalogueKey::Up:
    case CatalogueKey::Down:
    case CatalogueKey::Home:
    case CatalogueKey::End:
    case CatalogueKey::Tab:
    case CatalogueKey::Enter:
    case CatalogueKey::Other:
        break;
    }
    return false;
}

void CatalogueSession::quit() {
    if (platform_.quit)
        platform_.quit();
    else
        std::exit(0);
}

bool CatalogueSession::tickExhibit(long long nowMs) {
    exhibit_.holdTour(paused() || reducedMotion());
    const bool changed = exhibit_.tick(nowMs);
    // The idle reset ends a pause: hold the tour no longer than that.
    exhibit_.holdTour(paused() || reducedMotion());
    return changed;
}

bool CatalogueSession::tick(long long nowMs) {
    if (!tickExhibit(nowMs))
        return false;
    // Reset or touring: nobody is at the keyboard.
    focus_.clear(current());
    wantFrame();
    return true;
}

double CatalogueSession::msUntilFrameAllowed(long long nowMs) const {
    const double wait = lastFrameMs_ + frameIntervalMs_ - double(nowMs);
    return wait > 0 ? wait : 0.0;
}

bool CatalogueSession::moving() const {
    Scene* scene = current();
    if (exhibit_.buttonHeld())
        return true;
    if (paused())
        return scene && scene->movingWhileHeld();
    return exhibit_.touring() || (scene && scene->moving());
}

void CatalogueSession::drawFrame(long long nowMs) {
    frameWanted_ = false;
    lastFrameMs_ = double(nowMs);
    if (tickExhibit(nowMs))
        focus_.clear(current());
    Scene* scene = current();
    if (!scene)
        return;
    if (resting_)
        scene->resume();
    // Frames stop in a pause: the first one after it holds everything once more, so that
    // what keeps its own clock (the wheels) also goes on from where it stood.
    if (paused() || pauseEnding_)
        scene->holdStill();
    pauseEnding_ = false;
    ::drawFrame(*scene, ViewportSize.width, ViewportSize.height, true, nullptr, frameContext());
    if (showTitles_)
        overFrame([&] {
            drawTitleCaption(scene->title(), ViewportSize.width, ViewportSize.height,
                             scene->panel()->titleScale(), reserved_, options_.highContrast);
        });
    // The description below the title's place and, when it is shown, the colour selector.
    if (descriptionShown())
        overFrame([&] {
            drawDescription(layoutDescription(scene->description(), scene->title(),
                                              !scene->panel()->selector->hidden, ViewportSize.width,
                                              ViewportSize.height, uiScale_,
                                              scene->panel()->roomForDescription()));
        });
    if (helpShown_)
        overFrame([&] {
            drawDescription(layoutLines(catalogueHelpLines(), ViewportSize.width,
                                        ViewportSize.height, uiScale_));
        });
    // The keyboard's mark last, over whatever it marks.
    Rect mark;
    if (focus_.markRect(*scene, ViewportSize.width, ViewportSize.height, mark))
        overFrame([&] { drawFocusMark(mark, 2 * std::max(1.0, uiScale_)); });
    resting_ = !moving();
    if (!resting_)
        wantFrame();
}

FrameContext CatalogueSession::frameContext() const {
    FrameContext context;
    context.highContrast = options_.highContrast;
    return context;
}

bool CatalogueSession::takeShownChange() {
    if (registry_.currentIndex == shownIndex_)
        return false;
    shownIndex_ = registry_.currentIndex;
    return true;
}

void CatalogueSession::setDescriptionShown(bool shown) {
    descriptionAsked_ = shown;
    descriptionResets_ = exhibit_.idleResets();
    wantFrame();
}

bool CatalogueSession::descriptionShown() const {
    return descriptionAsked_ && descriptionResets_ == exhibit_.idleResets();
}

std::string CatalogueSession::currentDescription() const {
    const Scene* scene = current();
    return scene ? scene->description() : std::string();
}

bool CatalogueSession::paused() const {
    return pauseAsked_ && pauseResets_ == exhibit_.idleResets();
}

void CatalogueSession::setPaused(bool paused) {
    pauseEnding_ = this->paused() && !paused;
    pauseAsked_ = paused;
    pauseResets_ = exhibit_.idleResets();
    exhibit_.holdTour(paused || reducedMotion());
    wantFrame();
}

void CatalogueSession::setMotionPreference(bool reduce) {
    motionPreference_ = reduce;
    exhibit_.holdTour(paused() || reducedMotion());
    wantFrame();
}

bool CatalogueSession::reducedMotion() const {
    switch (options_.motion) {
    case MotionChoice::Full:
        return false;
    case MotionChoice::Reduced:
        return true;
    case MotionChoice::System:
        break;
    }
    return motionPreference_;
}

Scene* CatalogueSession::current() const {
    return registry_.current();
}
