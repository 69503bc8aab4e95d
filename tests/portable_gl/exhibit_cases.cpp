#include "exhibit_cases.h"

#include <GL/gl.h>

#include <cstring>

#include "core/elapsed_time.h"
#include "draw/frame_context.h"
#include "draw/model_capture.h"
#include "draw/trackball.h"
#include "scenes/moebius/cut_in_three_scene.h"
#include "scenes/moebius/map_scene.h"
#include "scenes/moebius/sliding_scene.h"
#include "scenes/moebius/strip_scene.h"
#include "scenes/moebius/wheels_scene.h"
#include "stage/frame.h"

extern Trackball moebiusTrackball;

namespace exhibit {
namespace {

MapScene mapScene;
// The other Moebius exhibits, for their models: the wheels add GLU's quadrics and lists.
SliderStripScene squareScene("Moebius", "Dal quadrato al nastro di Moebius", "", Plain);
WheelsScene wheelsScene;
SliderStripScene cutInTwoScene("Moebius3", "Nastro tagliato in due", "", CutInTwo);
SlidingScene slidingScene;
CutInThreeScene cutInThreeScene;

Scene* const exhibits[] = {&squareScene,  &wheelsScene,     &cutInTwoScene,
                           &slidingScene, &cutInThreeScene, &mapScene};

// A frame drawn as the program draws it, so that picking sees the frame on show.
void drawFrame() {
    glViewport(0, 0, width, height);
    mapScene.reshape(width, height);
    mapScene.setupGL();
    mapScene.panel()->resize(width, height);
    mapScene.clear();
    mapScene.draw(FrameContext{});
    glFinish();
}

// The poses: as the exhibit starts, and turned half round so that the strip's middle faces
// the viewer up close; each with some regions painted.
void pose(int which) {
    static const float halfTurn[16] = {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};
    mapScene.reset();
    if (which == 1)
        std::memcpy(moebiusTrackball.rotation, halfTurn, sizeof halfTurn);
    moebiusTrackball.spinVelocity = {0, 0};
    for (int region = 0; region < 6; ++region)
        mapScene.strip.regionColour[region] = (region + which) % 2 ? region + 1 : 0;
    drawFrame();
}

template <class Visit> void forEachPoint(int which, const Visit& visit) {
    pose(which);
    for (int y = 15; y < height; y += 30)
        for (int x = 20; x < width; x += 40)
            visit(Vec2{double(x), double(y)});
}

// Where Scene::pick's hit records are copied to as it leaves selection mode, while one is
// watched.
std::vector<double>* watchedHits = nullptr;

// The hit records of the real Scene::pick at p, as its selection gave them: the hit count, then
// each record.
void selectAround(const Vec2& p, std::vector<double>& out) {
    watchedHits = &out;
    mapScene.pick(p);
    watchedHits = nullptr;
}

} // namespace

std::vector<double> mapHitRecords() {
    std::vector<double> out;
    for (int which = 0; which < 2; ++which)
        forEachPoint(which, [&out](const Vec2& p) { selectAround(p, out); });
    return out;
}

std::vector<int> mapPicks() {
    std::vector<int> picks;
    FrameContext reference;
    reference.referencePath = true;
    for (int which = 0; which < 2; ++which)
        forEachPoint(which, [&](const Vec2& p) {
            picks.push_back(mapScene.regionAt(p, reference));
            picks.push_back(mapScene.regionAt(p, FrameContext{}));
        });
    return picks;
}

std::vector<long> frameTriangles() {
    std::vector<long> counts;
    std::vector<GLfloat> buffer(size_t(1) << 22);
    for (int which = 0; which < 2; ++which) {
        pose(which);
        glFeedbackBuffer(GLsizei(buffer.size()), GL_3D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        redrawFrame(mapScene, width, height, false, FrameContext{});
        const GLint used = glRenderMode(GL_RENDER);
        long triangles = 0;
        for (GLint at = 0; at < used;) {
            const GLint token = GLint(buffer[size_t(at)]);
            if (token == GL_POLYGON_TOKEN) {
                const GLint n = GLint(buffer[size_t(at) + 1]);
                triangles += n - 2;
                at += 2 + 3 * n;
            } else {
                at += token == GL_POINT_TOKEN ? 4 : 7;
            }
        }
        counts.insert(counts.end(), {triangles, long(used)});
    }
    return counts;
}

std::vector<const char*> modelExhibits() {
    return {"Moebius", "Moebius2", "Moebius3", "Moebius4", "Moebius5", "Moebius6"};
}

std::vector<double> model(const char* key) {
    Scene* scene = nullptr;
    for (Scene* candidate : exhibits)
        if (candidate->key() == key)
            scene = candidate;
    if (!scene)
        return {};
    // As the snapshot tool captures: a frame first, at a time both drawings share.
    driveElapsedTime(2000);
    if (scene == &mapScene)
        pose(0);
    glViewport(0, 0, width, height);
    scene->reshape(width, height);
    scene->setupGL();
    scene->panel()->resize(width, height);
    scene->clear();
    scene->draw(FrameContext{});
    FrameContext model;
    model.modelCoordinates = true;
    const ModelCapture capture = captureModel([scene, &model] { scene->drawWith(model); });
    releaseElapsedTime();
    const ModelMesh& mesh = capture.mesh;
    std::vector<double> out = {double(mesh.vertices.size()), double(mesh.triangles.size()),
                               double(capture.linesAndPoints)};
    for (const Vec3& v : mesh.vertices)
        out.insert(out.end(), {v.x, v.y, v.z});
    for (size_t t = 0; t < mesh.triangles.size(); ++t) {
        for (int index : mesh.triangles[t])
            out.push_back(index);
        const ModelColour& c = mesh.colours[size_t(mesh.triangleColours[t])];
        out.insert(out.end(), {double(c.r), double(c.g), double(c.b), double(c.a)});
    }
    return out;
}

} // namespace exhibit

// The GL calls of selection, wrapped at link time (--wrap, in CMakeLists.txt) for this program:
// the real Scene::pick keeps its records in a buffer of its own, and they are copied from it as
// selection ends, before pick reads them.
namespace {
GLuint* selectionBuffer = nullptr;
GLenum renderMode = GL_RENDER;
} // namespace

extern "C" {
void __real_glSelectBuffer(GLsizei size, GLuint* buffer);
GLint __real_glRenderMode(GLenum mode);

void __wrap_glSelectBuffer(GLsizei size, GLuint* buffer) {
    selectionBuffer = buffer;
    __real_glSelectBuffer(size, buffer);
}

GLint __wrap_glRenderMode(GLenum mode) {
    const GLenum leaving = renderMode;
    const GLint hits = __real_glRenderMode(mode);
    renderMode = mode;
    if (leaving == GL_SELECT && exhibit::watchedHits && selectionBuffer) {
        std::vector<double>& out = *exhibit::watchedHits;
        out.push_back(hits);
        size_t at = 0;
        for (GLint record = 0; record < hits; ++record) {
            const size_t end = at + 3 + selectionBuffer[at];
            for (; at < end; ++at)
                out.push_back(selectionBuffer[at]);
        }
    }
    return hits;
}
}
