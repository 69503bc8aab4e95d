// The web page's frame loop and input. Everything the desktop catalogue decides about scenes
// and pointers is done by the shell's window-free handlers; this file only translates the
// browser's events into them and keeps the canvas at the window's size.
#include "programs/web/web_page.h"

#include <GL/freeglut.h> // the handlers' names of keys, buttons and states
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
#include "draw/frame_context.h"
#include "draw/model_capture.h"
#include "output/model_writers.h"
#include "output/png_bytes.h"
#include "output/supersampler.h"
#include "portable_gl/portable_gl.h"
#include "portable_gl/web_context.h"
#include "programs/web/address_options.h"
#include "programs/web/web_bench.h"
#include "roster/roster.h"
#include "shell/catalogue_options.h"
#include "shell/catalogue_scenes.h"
#include "shell/event_dispatch.h"
#include "shell/exhibit_mode.h"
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
int shownIndex = -1;
bool firstFrameDone = false;
// The one finger that acts as the mouse; others are ignored until it lifts.
long activeTouch = -1;
bool mouseHeld = false;
// The catalogue's pacing: a frame is drawn when something changed (input, a new size) or
// while the exhibit moves by itself; at rest the browser's frames pass without drawing, and
// the canvas keeps the last picture.
bool frameWanted = true;
bool resting = true;
// The catalogue's options from the address, and its exhibit mode running them.
CatalogueOptions options;
ExhibitMode* exhibit = nullptr;

long long now() {
    return elapsedTimeMs();
}

void wantFrame() {
    frameWanted = true;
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

// The canvas keeps the window's size in device pixels; the handlers learn of every change.
void fitCanvas() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(canvas, &cssWidth, &cssHeight);
    const int width = std::max(1, int(std::lround(cssWidth * pixelRatio())));
    const int height = std::max(1, int(std::lround(cssHeight * pixelRatio())));
    if (width == ViewportSize.width && height == ViewportSize.height)
        return;
    emscripten_set_canvas_element_size(canvas, width, height);
    prepareCatalogueScenes(uiScale(cssWidth, cssHeight));
    onReshape(width, height);
    wantFrame();
}

// The page learns when the first frame is there (its time from opening is a figure).
void firstFrameDrawn() {
    if (firstFrameDone)
        return;
    firstFrameDone = true;
    EM_ASM(if (Module.onFirstFrame) Module.onFirstFrame(););
}

void frame() {
    fitCanvas();
    if (exhibit->tick(now()))
        wantFrame();
    SceneRegistry& registry = SceneRegistry::instance();
    Scene* scene = registry.current();
    if (!scene)
        return;
    if (registry.currentIndex != shownIndex) {
        shownIndex = registry.currentIndex;
        showTitleOf(*scene);
        wantFrame();
    }
    if (benchRunning()) {
        benchFrame();
        firstFrameDrawn();
        return;
    }
    if (!frameWanted)
        return;
    frameWanted = false;
    if (resting)
        scene->resume();
    drawFrame(*scene, ViewportSize.width, ViewportSize.height, true);
    if (options.kiosk)
        drawCatalogueTitle(*scene, scene->panel()->uiScale);
    // The layer holds draws back to join them; the browser shows the canvas when this returns.
    glFlush();
    resting = !(mouseHeld || activeTouch >= 0 || exhibit->touring() || scene->moving());
    if (!resting)
        wantFrame();
    firstFrameDrawn();
}

void press(int button, int x, int y) {
    exhibit->button(true, now());
    onMouse(button, GLUT_DOWN, x, y);
    foldSceneListUnlessPressed();
}

EM_BOOL mouseEvent(int type, const EmscriptenMouseEvent* event, void*) {
    wantFrame();
    const int x = toPixels(event->targetX), y = toPixels(event->targetY);
    // The page's buttons are numbered as the toolkit's: left 0, middle 1, right 2.
    const int button = event->button;
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        mouseHeld = true;
        press(button, x, y);
        return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        mouseHeld = false;
        exhibit->button(false, now());
        onMouse(button, GLUT_UP, x, y);
        return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
        exhibit->input(now());
        if (mouseHeld && event->buttons)
            onMotion(x, y);
        else
            onPassiveMotion(x, y);
        return EM_TRUE;
    default:
        return EM_FALSE;
    }
}

const EmscriptenTouchPoint* trackedTouch(const EmscriptenTouchEvent* event, bool changedOnly) {
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        if (point.identifier == activeTouch && (point.isChanged || !changedOnly))
            return &point;
    }
    return nullptr;
}

// One finger is the mouse's left button: it moves there, presses, drags and lets go, so a tap
// is a click and a flick spins. Handled touches do not scroll or zoom the page.
EM_BOOL touchEvent(int type, const EmscriptenTouchEvent* event, void*) {
    wantFrame();
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART && activeTouch < 0) {
        for (int i = 0; i < event->numTouches; ++i) {
            const EmscriptenTouchPoint& point = event->touches[i];
            if (!point.isChanged)
                continue;
            activeTouch = point.identifier;
            const int x = toPixels(point.targetX), y = toPixels(point.targetY);
            onPassiveMotion(x, y);
            press(GLUT_LEFT_BUTTON, x, y);
            break;
        }
        return EM_TRUE;
    }
    const EmscriptenTouchPoint* point = trackedTouch(event, type != EMSCRIPTEN_EVENT_TOUCHMOVE);
    if (!point)
        return EM_TRUE;
    const int x = toPixels(point->targetX), y = toPixels(point->targetY);
    if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        exhibit->input(now());
        onMotion(x, y);
    } else {
        exhibit->button(false, now());
        onMouse(GLUT_LEFT_BUTTON, GLUT_UP, x, y);
        activeTouch = -1;
    }
    return EM_TRUE;
}

void tellPage(const std::string& message);

// Hands a file to the page, which offers it as a download.
void saveFile(const std::string& name, const char* type, const std::string& bytes) {
    EM_ASM({ Module.saveFile(UTF8ToString($0), UTF8ToString($1), HEAPU8.slice($2, $2 + $3)); },
           name.c_str(), type, bytes.data(), bytes.size());
}

// The picture on show, read back as the snapshot tool reads its target, as a PNG.
void savePicture(Scene& scene) {
    const int width = ViewportSize.width, height = ViewportSize.height;
    drawFrame(scene, width, height, true);
    std::vector<unsigned char> pixels(size_t(width) * size_t(height) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    const Picture picture = averageBlocks(pixels.data(), width, height, 1);
    saveFile(scene.key() + ".png", "image/png",
             pngBytes(picture.width, picture.height, picture.pixels, picture.channels));
}

// The exhibit's model as it is now, captured and written as the snapshot tool's --model does:
// in its own coordinates, at scale 1; STL lying on the build plate (z up), OBJ with y up and
// its material file.
void saveModel(Scene& scene, ModelFormat format) {
    FrameContext context;
    context.modelCoordinates = true;
    ModelCapture capture = captureModel([&scene, &context] { scene.drawWith(context); });
    wantFrame();
    if (!capture.error.empty()) {
        tellPage("the model could not be captured: " + capture.error);
        return;
    }
    if (format == ModelFormat::Stl) {
        layOnBuildPlate(capture.mesh);
        saveFile(scene.key() + ".stl", "model/stl", stlBytes(capture.mesh));
        return;
    }
    const std::string material = scene.key() + ".mtl";
    saveFile(scene.key() + ".obj", "model/obj", objText(capture.mesh, material));
    saveFile(material, "model/mtl", mtlText(capture.mesh));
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
        saveModel(*scene, ModelFormat::Stl);
        return true;
    case 'o':
    case 'O':
        saveModel(*scene, ModelFormat::Obj);
        return true;
    default:
        return false;
    }
}

// The page cannot quit, so Escape and F1 to F3 mean nothing here; the arrows and page keys
// move through the exhibits and printable keys go to the keyboard handler (S, the selector).
EM_BOOL keyEvent(int, const EmscriptenKeyboardEvent* event, void*) {
    wantFrame();
    exhibit->input(now());
    const std::string key = event->key;
    struct Special {
        const char* name;
        int code;
    };
    static const Special specials[] = {{"ArrowLeft", GLUT_KEY_LEFT},
                                       {"ArrowRight", GLUT_KEY_RIGHT},
                                       {"PageUp", GLUT_KEY_PAGE_UP},
                                       {"PageDown", GLUT_KEY_PAGE_DOWN}};
    for (const Special& special : specials)
        if (key == special.name) {
            onSpecialKey(special.code, 0, 0);
            return EM_TRUE;
        }
    if (key.size() == 1 && !event->ctrlKey && !event->altKey && !event->metaKey) {
        if (saveKey(key[0]))
            return EM_TRUE;
        onKeyboard(static_cast<unsigned char>(key[0]), 0, 0);
        return EM_TRUE;
    }
    return EM_FALSE;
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
    queueCataloguePlaylist(options, catalogueKeys());
    SceneRegistry& registry = SceneRegistry::instance();
    // The controls keep their size on the page, in CSS pixels, and are sharp at its density.
    prepareCatalogueScenes(uiScale(cssWidth, cssHeight));
    onReshape(width, height);
    prepareFirstScene();
    redisplayRequest = wantFrame;
    ExhibitSettings settings;
    settings.kiosk = options.kiosk;
    settings.idleResetMs = std::llround(options.idleResetSeconds * 1000.0);
    settings.tourMs = std::llround(options.tourSeconds * 1000.0);
    static ExhibitMode mode(registry, settings, now());
    exhibit = &mode;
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
