// The web page's frame loop and input. What the catalogue does is the catalogue session's, as
// on the desktop; this file turns the browser's events into the session's input, keeps the
// canvas at the window's size and offers what only a page does (its title and address,
// saving files, the benchmark).
#include "programs/web/web_page.h"

#include <GL/gl.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/elapsed_time.h"
#include "core/model_mesh.h"
#include "core/number_parsing.h"
#include "draw/frame_context.h"
#include "draw/model_capture.h"
#include "output/model_writers.h"
#include "output/png_bytes.h"
#include "output/supersampler.h"
#include "portable_gl/portable_gl.h"
#include "portable_gl/web_context.h"
#include "programs/web/accessible_json.h"
#include "programs/web/address_options.h"
#include "programs/web/web_bench.h"
#include "roster/roster.h"
#include "shell/accessible_view.h"
#include "shell/catalogue_options.h"
#include "shell/catalogue_session.h"
#include "shell/event_dispatch.h"
#include "stage/frame.h"
#include "stage/scene.h"
#include "stage/scene_registry.h"

// The query's parameters, name and value decoded, as "name\x1fvalue\x1e" for each (the
// separators made in the script: escapes there would not survive the build's metadata).
EM_JS(char*, pageQuery, (), {
    var text = "";
    new URLSearchParams(location.search).forEach(function(value, name) {
        text += name + String.fromCharCode(31) + value + String.fromCharCode(30);
    });
    return allocateUTF8(text);
});

namespace {

const char* const canvas = "#canvas";
bool firstFrameDone = false;
bool pauseTold = false;       // the pause as the page last heard of it
bool descriptionTold = false; // the description, shown or not, as the page last heard of it
bool canvasPressed = false;   // a button went down on the canvas and is not yet up
// Whether the page's pointer is a finger (CSS pointer: coarse), as the page last said.
bool coarsePointer = false;
// The catalogue's options from the address, and the session running them. The browser paces
// the frames: at rest its frames pass without drawing, and the canvas keeps the last picture.
CatalogueOptions options;
CatalogueSession* session = nullptr;
// The exhibit as the page's mirror of hidden elements last showed it, and the view it reads.
AccessibleView* accessible = nullptr;
AccessibleExhibit mirrored;
std::string mirroredJson;

long long now() {
    return elapsedTimeMs();
}

void wantFrame() {
    session->wantFrame();
}

double pixelRatio() {
    const double ratio = emscripten_get_device_pixel_ratio();
    return ratio > 0 ? ratio : 1.0;
}

// The controls' scale: the catalogue's for a window this size (or the address's), in CSS
// pixels, so times the screen's density in canvas pixels.
double uiScale(double cssWidth, double cssHeight) {
    const double css =
        options.hasUiScale ? options.uiScale : uiScaleForScreen(int(cssWidth), int(cssHeight));
    return css * pixelRatio();
}

// Canvas pixels from the page's CSS pixels, as the handlers count window pixels.
int toPixels(long cssPixels) {
    return int(std::lround(double(cssPixels) * pixelRatio()));
}

// The title follows the exhibit, and so does the address (start=KEY, the other parameters
// kept), so the address bar can be copied to share what is on show.
void showTitleOf(Scene& scene) {
    emscripten_set_window_title((scene.title() + " \xe2\x80\x94 Diroraziv").c_str());
    EM_ASM(
        {
            var query = new URLSearchParams(location.search);
            query.set('start', UTF8ToString($0));
            try {
                history.replaceState(null, "", '?' + query.toString() + location.hash);
            } catch (refused) {
                // A browser may keep the address of a page opened from disk as it is.
                console.warn('diroraziv: the address stays as it is: ' + refused);
            }
        },
        scene.key().c_str());
}

// What the canvas was last fitted to: its CSS size and the screen's density, and the page's
// reserved corner in CSS pixels from the top left (w or h 0: none).
struct Fitted {
    double cssWidth = 0, cssHeight = 0, ratio = 0;
    double reservedX = 0, reservedY = 0, reservedWidth = 0, reservedHeight = 0;
};
Fitted fitted;

// The reserved corner in window pixels, origin bottom left.
Rect reservedPixels() {
    if (fitted.reservedWidth <= 0 || fitted.reservedHeight <= 0)
        return {};
    const double r = fitted.ratio, height = fitted.cssHeight;
    return {fitted.reservedX * r, (height - fitted.reservedY - fitted.reservedHeight) * r,
            (fitted.reservedX + fitted.reservedWidth) * r, (height - fitted.reservedY) * r};
}

// The canvas keeps the window's size in device pixels, sharp at the screen's density; the
// session learns of every change. Browser zoom changes the density and the CSS size together,
// often keeping the pixels: either change lays the controls out again at once.
void fitCanvas() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(canvas, &cssWidth, &cssHeight);
    const double ratio = pixelRatio();
    if (cssWidth == fitted.cssWidth && cssHeight == fitted.cssHeight && ratio == fitted.ratio)
        return;
    fitted.cssWidth = cssWidth;
    fitted.cssHeight = cssHeight;
    fitted.ratio = ratio;
    const int width = std::max(1, int(std::lround(cssWidth * ratio)));
    const int height = std::max(1, int(std::lround(cssHeight * ratio)));
    if (width != ViewportSize.width || height != ViewportSize.height)
        emscripten_set_canvas_element_size(canvas, width, height);
    session->setPointer(ratio, coarsePointer);
    session->setReservedArea(reservedPixels());
    session->setUiScale(uiScale(cssWidth, cssHeight));
    session->resize(width, height);
}

// The page learns when the first frame is there (its time from opening is a figure).
void firstFrameDrawn() {
    if (firstFrameDone)
        return;
    firstFrameDone = true;
    EM_ASM(if (Module.onFirstFrame) Module.onFirstFrame(););
}

// The page's hidden elements follow what the frame showed: the page changes only what differs,
// and the live region says a new exhibit's title or a row's new choice.
void updateMirror() {
    AccessibleExhibit shown = accessible->exhibit();
    std::string json = accessibleJson(shown);
    if (json == mirroredJson)
        return;
    const std::string said = AccessibleView::announcement(mirrored, shown);
    EM_ASM(
        {
            if (Module.mirrorUpdate)
                Module.mirrorUpdate(UTF8ToString($0), UTF8ToString($1));
        },
        json.c_str(), said.c_str());
    mirrored = std::move(shown);
    mirroredJson = std::move(json);
}

// The page's pause and description buttons follow the session, whichever way their state
// changed (a button, a key, the idle reset).
void tellPauseChange() {
    const bool paused = session->paused();
    if (paused != pauseTold) {
        pauseTold = paused;
        EM_ASM(
            {
                if (Module.pauseChanged)
                    Module.pauseChanged($0 != 0);
            },
            paused ? 1 : 0);
    }
    const bool described = session->descriptionShown();
    if (described != descriptionTold) {
        descriptionTold = described;
        EM_ASM(
            {
                if (Module.descriptionChanged)
                    Module.descriptionChanged($0 != 0);
            },
            described ? 1 : 0);
    }
}

void frame() {
    fitCanvas();
    session->tick(now());
    tellPauseChange();
    Scene* scene = session->current();
    if (!scene)
        return;
    if (session->takeShownChange()) {
        showTitleOf(*scene);
        wantFrame();
    }
    if (benchRunning()) {
        benchFrame();
        firstFrameDrawn();
        return;
    }
    if (!session->frameWanted())
        return;
    session->drawFrame(now());
    // The layer holds draws back to join them; the browser shows the canvas when this returns.
    glFlush();
    firstFrameDrawn();
    updateMirror();
}

// The page's buttons are numbered left 0, middle 1, right 2; the others (back, forward) are
// not the catalogue's.
PointerButton pointerButton(int button) {
    switch (button) {
    case 0:
        return PointerButton::Primary;
    case 1:
        return PointerButton::Middle;
    case 2:
        return PointerButton::Secondary;
    default:
        return PointerButton::Wheel;
    }
}

EM_BOOL mouseEvent(int type, const EmscriptenMouseEvent* event, void*) {
    const PointerPlace at{toPixels(event->targetX), toPixels(event->targetY)};
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
    case EMSCRIPTEN_EVENT_MOUSEUP:
        // The release is watched on the whole window, to end a drag that left the canvas;
        // a click on the page's own buttons is not the catalogue's.
        if (type == EMSCRIPTEN_EVENT_MOUSEUP && !canvasPressed)
            return EM_FALSE;
        canvasPressed = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
        session->pointerButton(pointerButton(event->button), type == EMSCRIPTEN_EVENT_MOUSEDOWN, at,
                               now());
        return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
        session->pointerMove(at, event->buttons != 0, now());
        return EM_TRUE;
    default:
        return EM_FALSE;
    }
}

// Every finger that changed goes to the session, which lets the first one act as the mouse.
// Handled touches do not scroll or zoom the page.
EM_BOOL touchEvent(int type, const EmscriptenTouchEvent* event, void*) {
    const TouchPhase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? TouchPhase::Start
                             : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? TouchPhase::Move
                                                                  : TouchPhase::End;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        if (!point.isChanged && phase != TouchPhase::Move)
            continue;
        session->touch(phase, point.identifier, {toPixels(point.targetX), toPixels(point.targetY)},
                       now());
    }
    session->wantFrame();
    // With two fingers down the browser zooms the page (the canvas allows pinch-zoom); one
    // finger stays the session's alone.
    return event->numTouches > 1 ? EM_FALSE : EM_TRUE;
}

void tellPage(const std::string& message);

// Hands a file to the page, which offers it as a download.
void saveFile(const std::string& name, const char* type, const std::string& bytes) {
    EM_ASM({ Module.saveFile(UTF8ToString($0), UTF8ToString($1), HEAPU8.slice($2, $2 + $3)); },
           name.c_str(), type, bytes.data(), bytes.size());
}

// The picture on show, with its controls or without, read back as the snapshot tool reads its
// target, as a PNG. Drawn again as it stands: moving nothing, so a paused spin stays paused;
// the next frame puts the controls back on the canvas.
void savePicture(Scene& scene, bool withControls = true) {
    const int width = ViewportSize.width, height = ViewportSize.height;
    redrawFrame(scene, width, height, withControls, session->frameContext());
    wantFrame();
    std::vector<unsigned char> pixels(size_t(width) * size_t(height) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    const Picture picture = averageBlocks(pixels.data(), width, height, 1);
    saveFile(scene.key() + ".png", "image/png",
             pngBytes(picture.width, picture.height, picture.pixels, picture.channels));
}

// The exhibit's model as it is now, captured and written as the snapshot tool's --model does:
// in its own coordinates, its longest side `size` millimetres; STL lying on the build plate
// (z up), OBJ with y up and its material file. Returns "" or why nothing was saved.
std::string saveModel(Scene& scene, ModelFormat format, double size) {
    if (!modelSizeAllowed(size))
        return "the model's size must be from " + plainNumber(smallestModelSize) + " to " +
               plainNumber(largestModelSize) + " mm";
    FrameContext context;
    context.modelCoordinates = true;
    ModelCapture capture = captureModel([&scene, &context] { scene.drawWith(context); });
    wantFrame();
    if (!capture.error.empty())
        return "the model could not be captured: " + capture.error;
    scaleToLongestSide(capture.mesh, size);
    if (format == ModelFormat::Stl) {
        layOnBuildPlate(capture.mesh);
        saveFile(scene.key() + ".stl", "model/stl", stlBytes(capture.mesh));
        return "";
    }
    const std::string material = scene.key() + ".mtl";
    saveFile(scene.key() + ".obj", "model/obj", objText(capture.mesh, material));
    saveFile(material, "model/mtl", mtlText(capture.mesh));
    return "";
}

// Keys M and O save at the default size; a model that cannot be captured is the page's error.
void saveModelByKey(Scene& scene, ModelFormat format) {
    const std::string error = saveModel(scene, format, defaultModelSize);
    if (!error.empty())
        tellPage(error);
}

// P saves the picture, M the model as STL, O as OBJ; the desktop window has no such keys.
bool saveKey(char key) {
    Scene* scene = SceneRegistry::instance().current();
    if (!scene)
        return false;
    switch (key) {
    case 'p':
    case 'P':
        savePicture(*scene);
        return true;
    case 'm':
    case 'M':
        saveModelByKey(*scene, ModelFormat::Stl);
        return true;
    case 'o':
    case 'O':
        saveModelByKey(*scene, ModelFormat::Obj);
        return true;
    default:
        return false;
    }
}

// The browser's names of the keys the catalogue knows. The page cannot quit, so the session
// gives Escape and F1 to F3 no meaning here; a character typed with Ctrl, Alt or Meta is the
// browser's.
KeyPress keyPress(const std::string& key, bool shift, bool command) {
    struct Named {
        const char* name;
        CatalogueKey key;
    };
    static const Named named[] = {
        {"ArrowLeft", CatalogueKey::Left}, {"ArrowRight", CatalogueKey::Right},
        {"ArrowUp", CatalogueKey::Up},     {"ArrowDown", CatalogueKey::Down},
        {"PageUp", CatalogueKey::PageUp},  {"PageDown", CatalogueKey::PageDown},
        {"Home", CatalogueKey::Home},      {"End", CatalogueKey::End},
        {"Tab", CatalogueKey::Tab},        {"Enter", CatalogueKey::Enter},
        {"Escape", CatalogueKey::Escape},  {"F1", CatalogueKey::F1},
        {"F2", CatalogueKey::F2},          {"F3", CatalogueKey::F3}};
    KeyPress press;
    press.shift = shift;
    for (const Named& n : named)
        if (key == n.name)
            press.key = n.key;
    if (key.size() == 1 && !command) {
        press.key = CatalogueKey::Character;
        press.character = static_cast<unsigned char>(key[0]);
    }
    return press;
}

// Whether the page's own controls take the keys: one of them is in focus, or its help is open.
bool pageTakesKeys() {
    return EM_ASM_INT({ return Module.pageTakesKeys && Module.pageTakesKeys() ? 1 : 0; }) != 0;
}

// Whether the catalogue gave the key a meaning.
bool takeKey(const KeyPress& press) {
    // The kiosk saves nothing.
    if (press.key == CatalogueKey::Character && !options.kiosk && saveKey(char(press.character))) {
        // Saving is somebody being there too.
        session->exhibitMode().input(now());
        return true;
    }
    return session->key(press, now());
}

EM_BOOL keyEvent(int, const EmscriptenKeyboardEvent* event, void*) {
    if (pageTakesKeys())
        return EM_FALSE;
    // Tab is the browser's: it walks the mirror's elements, whose focus the session's follows,
    // and goes on to the page's own. A key on a mirror's element is that element's.
    // clang-format off
    const bool mirrorHasIt = EM_ASM_INT({
        var active = document.activeElement;
        return active && active.closest && active.closest('#mirror') ? 1 : 0;
    });
    // clang-format on
    const KeyPress press =
        keyPress(event->key, event->shiftKey, event->ctrlKey || event->altKey || event->metaKey);
    if (mirrorHasIt || press.key == CatalogueKey::Tab)
        return EM_FALSE;
    return takeKey(press) ? EM_TRUE : EM_FALSE;
}

void tellPage(const std::string& message) {
    EM_ASM(
        {
            if (Module.showError)
                Module.showError(UTF8ToString($0));
        },
        message.c_str());
}

// The address's parameters as the catalogue's options; those left out are named in a notice.
void readAddress() {
    char* text = pageQuery();
    std::vector<std::pair<std::string, std::string>> query;
    const std::string all = text;
    free(text);
    for (size_t from = 0; from < all.size();) {
        const size_t end = all.find('\x1e', from);
        const std::string pair = all.substr(from, end - from);
        const size_t split = pair.find('\x1f');
        query.emplace_back(pair.substr(0, split), pair.substr(split + 1));
        from = end + 1;
    }
    AddressOptions read = optionsFromAddress(query, catalogueKeys());
    options = read.options;
    for (const std::string& notice : read.notices)
        EM_ASM(
            {
                if (Module.showNotice)
                    Module.showNotice(UTF8ToString($0));
            },
            notice.c_str());
}

} // namespace

// The calls the drawing layer refused so far, "name count" a line: for the page's tests and
// anyone looking at the page's console.
extern "C" EMSCRIPTEN_KEEPALIVE const char* web_refused_calls() {
    static std::string text;
    text.clear();
    for (const auto& [call, count] : portable_gl::refusedCalls())
        text += call + " " + std::to_string(count) + "\n";
    return text.c_str();
}

// Sets the clock (held since the page opened with ?clock=MS) and draws the exhibit at once:
// with the page opened at 0, reading 16 gives the frame the snapshot tool draws by default
// (settings at 0, a frame at 0, the picture at 16), for the tests that compare the two.
extern "C" EMSCRIPTEN_KEEPALIVE void web_set_clock(double ms) {
    driveElapsedTime(TimeMs(ms));
    Scene* scene = SceneRegistry::instance().current();
    if (!scene)
        return;
    drawFrame(*scene, ViewportSize.width, ViewportSize.height, true);
}

// Saves the exhibit's model as keys M ("stl") and O ("obj") do, but with its longest side
// `size` millimetres: for the page's own size field, which shows what comes back: "" when the
// files were handed to the page, otherwise why nothing was saved.
extern "C" EMSCRIPTEN_KEEPALIVE const char* web_save_model(const char* format, double size) {
    static std::string result;
    const std::string name = format ? format : "";
    Scene* scene = SceneRegistry::instance().current();
    if (options.kiosk)
        result = "the kiosk saves nothing";
    else if (name != "stl" && name != "obj")
        result = "the model's format must be stl or obj";
    else if (!scene)
        result = "no exhibit is shown";
    else
        result = saveModel(*scene, name == "stl" ? ModelFormat::Stl : ModelFormat::Obj, size);
    // Saving is somebody being there, as with the keys.
    if (session)
        session->exhibitMode().input(now());
    return result.c_str();
}

// The page's mirror of hidden elements: what assistive technology and the mirror's own keys do
// to a stop, numbered as the session's keyboard stops are. Each returns whether it was done.

// An element of the mirror took the browser's focus: the session's focus (and its mark) follows.
extern "C" EMSCRIPTEN_KEEPALIVE int web_mirror_focus(int stop) {
    return accessible && accessible->focusStop(stop, now());
}

// The focus left the mirror: no mark.
extern "C" EMSCRIPTEN_KEEPALIVE void web_mirror_blur() {
    if (accessible)
        accessible->leaveStops();
}

// A key on stop `stop`'s element (`key` as the browser names it): the stop takes it as the
// canvas's keyboard focus would, and every other key keeps its meaning.
extern "C" EMSCRIPTEN_KEEPALIVE int web_mirror_key(int stop, const char* key, int shift,
                                                   int command) {
    if (!accessible || !accessible->focusStop(stop, now()))
        return 0;
    return takeKey(keyPress(key ? key : "", shift != 0, command != 0));
}

extern "C" EMSCRIPTEN_KEEPALIVE int web_mirror_set_value(int stop, double value) {
    return accessible && accessible->setValue(stop, value, now());
}

extern "C" EMSCRIPTEN_KEEPALIVE int web_mirror_choose(int stop, int choice) {
    return accessible && accessible->choose(stop, choice, now());
}

extern "C" EMSCRIPTEN_KEEPALIVE int web_mirror_press(int stop) {
    return accessible && accessible->press(stop, now());
}

extern "C" EMSCRIPTEN_KEEPALIVE int web_mirror_pick(int entry) {
    return accessible && accessible->pickExhibit(entry, now());
}

// The page's toolbar (its picture and model buttons, the pause, the help) and the browser's
// motion preference.

// Saves the picture on show as key P does, or without the controls (`withControls` 0).
extern "C" EMSCRIPTEN_KEEPALIVE void web_save_picture(int withControls) {
    Scene* scene = SceneRegistry::instance().current();
    if (!scene || options.kiosk)
        return;
    savePicture(*scene, withControls != 0);
    if (session)
        session->exhibitMode().input(now());
}

// Whether the page may save files (not in the kiosk): its saving buttons are left out otherwise.
extern "C" EMSCRIPTEN_KEEPALIVE int web_saving_allowed() {
    return options.kiosk ? 0 : 1;
}

extern "C" EMSCRIPTEN_KEEPALIVE int web_paused() {
    return session && session->paused() ? 1 : 0;
}

// The pause button: somebody is there, as with the Space key.
extern "C" EMSCRIPTEN_KEEPALIVE void web_set_paused(int paused) {
    if (!session)
        return;
    session->exhibitMode().input(now());
    session->setPaused(paused != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE int web_description_shown() {
    return session && session->descriptionShown() ? 1 : 0;
}

// The description button: the exhibit's description over the picture, as the key I shows it.
extern "C" EMSCRIPTEN_KEEPALIVE void web_set_description_shown(int shown) {
    if (!session)
        return;
    session->exhibitMode().input(now());
    session->setDescriptionShown(shown != 0);
}

// The browser's prefers-reduced-motion, at the start and whenever it changes.
extern "C" EMSCRIPTEN_KEEPALIVE void web_set_reduced_motion(int reduce) {
    if (session)
        session->setMotionPreference(reduce != 0);
}

// The page's layout: what the controls must keep to.
// The pointer became coarse (a finger) or fine: the touch targets follow at once.
extern "C" EMSCRIPTEN_KEEPALIVE void web_set_coarse_pointer(int coarse) {
    coarsePointer = coarse != 0;
    if (!session)
        return;
    session->setPointer(pixelRatio(), coarsePointer);
    session->wantFrame();
}

// The page's own elements over the canvas's corner (x, y from the top left, w x h, in CSS
// pixels; w or h 0: none): no control, title or description goes under them.
extern "C" EMSCRIPTEN_KEEPALIVE void web_reserve_area(double x, double y, double w, double h) {
    fitted.reservedX = x;
    fitted.reservedY = y;
    fitted.reservedWidth = w;
    fitted.reservedHeight = h;
    if (!session)
        return;
    session->setReservedArea(reservedPixels());
    session->wantFrame();
}

bool runWebPage() {
    // ?clock=MS holds the clock at MS from the start: every frame is drawn at that reading,
    // so a test sees the same picture each time.
    // The block is JavaScript, which the formatter would take apart.
    // clang-format off
    const double heldClock = EM_ASM_DOUBLE({
        var held = new URLSearchParams(location.search).get('clock');
        return held !== null && /^[0-9]+$/.test(held) ? Number(held) : -1;
    });
    // clang-format on
    if (heldClock >= 0)
        driveElapsedTime(TimeMs(heldClock));

    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(canvas, &cssWidth, &cssHeight);
    const int width = std::max(1, int(std::lround(cssWidth * pixelRatio())));
    const int height = std::max(1, int(std::lround(cssHeight * pixelRatio())));
    emscripten_set_canvas_element_size(canvas, width, height);
    std::string error;
    if (!portable_gl::openCanvas(canvas, width, height, error)) {
        tellPage(error);
        return false;
    }

    readAddress();
    CataloguePlatform page;
    page.canQuit = false;
    page.drawsHelp = false;
    // The controls keep their size on the page, in CSS pixels, and are sharp at its density.
    static CatalogueSession catalogue(options, catalogueKeys(), page, width, height,
                                      uiScale(cssWidth, cssHeight), now());
    session = &catalogue;
    static AccessibleView view(catalogue);
    accessible = &view;
    redisplayRequest = wantFrame;
    // The page's own script follows the browser's motion preference and lays out its toolbar
    // from here on.
    EM_ASM(if (Module.onSessionReady) Module.onSessionReady(););
    // A finger or a mouse, and a change between them (a tablet's keyboard attached or taken
    // off), as the page's CSS tells them.
    // The block is JavaScript, which the formatter would take apart.
    // clang-format off
    EM_ASM({
        if (!window.matchMedia) return;
        var coarse = window.matchMedia('(pointer: coarse)');
        var tell = function() { Module._web_set_coarse_pointer(coarse.matches ? 1 : 0); };
        if (coarse.addEventListener) coarse.addEventListener('change', tell);
        else if (coarse.addListener) coarse.addListener(tell);
        tell();
    });
    // clang-format on
    fitCanvas();
    if (options.hideCursor)
        EM_ASM(document.getElementById('canvas').style.cursor = 'none';);
    // ?bench=1 runs the benchmark (bench-span=S: seconds an exhibit, 2 unless said).
    // The block is JavaScript, which the formatter would take apart.
    // clang-format off
    const double benchSpan = EM_ASM_DOUBLE({
        var query = new URLSearchParams(location.search);
        if (query.get('bench') !== '1') return 0;
        var span = Number(query.get('bench-span') || 2);
        return span > 0 && span <= 60 ? span : 2;
    });
    // clang-format on
    if (benchSpan > 0)
        startBench(benchSpan);

    emscripten_set_mousedown_callback(canvas, nullptr, EM_TRUE, mouseEvent);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, mouseEvent);
    emscripten_set_mousemove_callback(canvas, nullptr, EM_TRUE, mouseEvent);
    emscripten_set_touchstart_callback(canvas, nullptr, EM_TRUE, touchEvent);
    emscripten_set_touchmove_callback(canvas, nullptr, EM_TRUE, touchEvent);
    emscripten_set_touchend_callback(canvas, nullptr, EM_TRUE, touchEvent);
    emscripten_set_touchcancel_callback(canvas, nullptr, EM_TRUE, touchEvent);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, keyEvent);
    // The browser's frames, as many as it shows.
    emscripten_set_main_loop(frame, 0, 0);
    return true;
}
