// Behaviour shared by every scene.
#include "stage/scene.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <cmath>

#include "core/heap_settings.h"
#include "draw/drawing_state.h"
#include "draw/trackball.h"
#include "stage/scene_registry.h"

namespace {
const GLuint noObjectName = 0xFFFF;
const double degrees = 0.017453292519943295; // radians in a degree

// A zero height (the start-up reshape happens before the window reports its size) would make
// the aspect 0/0; any finite value serves until the real size arrives.
double aspectOf(int width, int height) {
    return height > 0 ? double(width) / double(height) : 1.0;
}

// The projection for a viewport of this size, multiplied into the current matrix.
void perspectiveFor(int width, int height) {
    const double aspect = aspectOf(width, height);
    const double designedAspect = 800.0 / 600.0;
    double fovy = 45.0;
    if (SceneRegistry::instance().keepDesignedWidth && aspect < designedAspect) {
        // Keep the designed width of view: tan(fovy / 2) grows as the aspect shrinks.
        const double halfTan = std::tan(22.5 * degrees) * designedAspect / aspect;
        fovy = 2.0 * std::atan(halfTan) / degrees;
    }
    gluPerspective(fovy, aspect, 1.0, 20.0);
}
// Runs `draw` with the projection narrowed to the 5 x 5 pixel square around p that picking
// looks through, from the model-view matrix as it stands; both matrices are given back, and
// the model-view matrix is left selected.
template <class Draw> void drawInPickSquare(const Vec2& p, GLint* viewport, const Draw& draw) {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPickMatrix(p.x, p.y, 5.0, 5.0, viewport);
    perspectiveFor(viewport[2], viewport[3]);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    draw();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}
} // namespace

Scene::Scene(std::string key)
    : key_(std::move(key)), panel_(new ControlPanel(SceneRegistry::instance(), ClearColour)) {
    SceneRegistry::instance().add(this);
}

Scene::~Scene() = default;

std::string Scene::title() const {
    return key_;
}

std::string Scene::description() const {
    return std::string();
}

void Scene::reshape(int width, int height) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    perspectiveFor(width, height);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void Scene::setupGL() {
    glEnable(GL_AUTO_NORMAL);
    glEnable(GL_NORMALIZE);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHT0);
    glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 1.0f);
    glLightModelf(GL_LIGHT_MODEL_LOCAL_VIEWER, 1.0f);
    const GLfloat position[] = {GLfloat(sceneLightPosition.x), GLfloat(sceneLightPosition.y),
                                GLfloat(sceneLightPosition.z), 1.0f};
    const GLfloat ambient[] = {0.3f, 0.3f, 0.3f, 1.0f};
    const GLfloat diffuse[] = {0.8f, 0.8f, 0.8f, 1.0f};
    const GLfloat s = GLfloat(sceneLightSpecular);
    const GLfloat specular[] = {s, s, s, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
}

void Scene::onSwitch() {}

void Scene::draw(const FrameContext& context) {
    advance();
    frameContext_ = context;
    drawWith(context);
}

void Scene::advance() {
    if (auto* trackball = modelTrackball())
        trackball->advance();
    panel_->advance();
}

void Scene::holdStill() {
    if (auto* trackball = modelTrackball())
        trackball->resume();
    panel_->holdSpins();
}

bool Scene::movingWhileHeld() {
    return panel_->movingApartFromSpins();
}

void Scene::stopSpins() {
    if (auto* trackball = modelTrackball())
        trackball->stop();
    panel_->stopSpins();
}

bool Scene::moving() {
    auto* trackball = modelTrackball();
    return (trackball && trackball->spinning()) || panel_->moving();
}

void Scene::resume() {
    if (auto* trackball = modelTrackball())
        trackball->resume();
    panel_->resume();
}

void Scene::drawWith(const FrameContext&) {}

void Scene::clear() {
    const double k = 0.00392156862745098;
    glClearColor(GLclampf(ClearColour[0] * k), GLclampf(ClearColour[1] * k),
                 GLclampf(ClearColour[2] * k), 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Scene::drawForPicking() {
    drawWith(frameContext_);
}

Interactor* Scene::interactorAt(const Vec2& p) {
    if (Interactor* hit = panel_->interactorAt(p))
        return hit;
    return defaultInteractor();
}

void Scene::reset() {
    panel_->reset();
    if (auto* trackball = modelTrackball())
        trackball->reset();
}

int Scene::pick(const Vec2& p) {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);

    GLuint buffer[512];
    glSelectBuffer(512, buffer);
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(noObjectName);

    drawInPickSquare(p, viewport, [this] {
        const DrawingStateScope scope;
        drawForPicking();
    });
    glFlush();

    const GLint hits = glRenderMode(GL_RENDER);
    if (hits <= 0)
        return 0;

    // Each record: name count, minimum depth, maximum depth, then the names.
    GLuint name = noObjectName;
    GLuint nearest = 0;
    size_t at = 0;
    for (GLint record = 0; record < hits && at + 3 <= 512; ++record) {
        const GLuint count = buffer[at];
        const GLuint minDepth = buffer[at + 1];
        if (at + 3 + count > 512)
            break;
        const GLuint recordName = count > 0 ? buffer[at + 2 + count] : noObjectName;
        if (record == 0 || minDepth < nearest) {
            nearest = minDepth;
            name = recordName;
        }
        at += 3 + count;
    }
    return name == noObjectName ? 0 : int(name);
}

int Scene::pickByColour(const Vec2& p, const std::function<void()>& drawCodes) {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] < pickSamples || viewport[3] < pickSamples)
        return 0;

    // The 5 x 5 pixel square that selection looks through, spread over pickSamples squared
    // pixels in the window's corner: with samples a fraction of a pixel apart, the nearest
    // sample lies where selection finds the nearest depth of a polygon in the square.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_SCISSOR_BIT |
                 GL_LIGHTING_BIT | GL_CURRENT_BIT | GL_POLYGON_BIT | GL_VIEWPORT_BIT);
    glViewport(viewport[0], viewport[1], pickSamples, pickSamples);
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport[0], viewport[1], pickSamples, pickSamples);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_DITHER);
    glDisable(GL_FOG);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glShadeModel(GL_FLAT);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glClearColor(0, 0, 0, 0);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    drawInPickSquare(p, viewport, drawCodes);

    std::vector<unsigned char>& colours = pickColours_;
    std::vector<GLfloat>& depths = pickDepths_;
    colours.resize(size_t(pickSamples) * pickSamples * 3);
    depths.resize(size_t(pickSamples) * pickSamples);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(viewport[0], viewport[1], pickSamples, pickSamples, GL_RGB, GL_UNSIGNED_BYTE,
                 colours.data());
    glReadPixels(viewport[0], viewport[1], pickSamples, pickSamples, GL_DEPTH_COMPONENT, GL_FLOAT,
                 depths.data());
    glPopClientAttrib();
    glPopAttrib();
    // Each pick has the driver allocate and free blocks of many sizes between two frames;
    // over thousands of clicks the heap's free space ends up spread thin and resident memory
    // creeps up. A click is rare enough to give the free pages back after each one.
    giveBackFreeMemory();

    int name = 0;
    GLfloat nearest = 1.0f;
    for (size_t at = 0; at < depths.size(); ++at)
        if (depths[at] < nearest) {
            nearest = depths[at];
            name = colours[3 * at];
        }
    return name;
}

void Scene::applyDefaultRotation(const FrameContext& context) {
    if (context.modelCoordinates) {
        glLoadIdentity();
        return;
    }
    if (auto* trackball = modelTrackball())
        trackball->apply();
}
