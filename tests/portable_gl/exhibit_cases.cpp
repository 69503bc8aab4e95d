#include "exhibit_cases.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstring>

#include "core/elapsed_time.h"
#include "draw/drawing_state.h"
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
SliderStripScene squareScene("Moebius", "Dal quadrato al nastro di Moebius", Plain);
WheelsScene wheelsScene;
SliderStripScene cutInTwoScene("Moebius3", "Nastro tagliato in due", CutInTwo);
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

// Selection through the 5 x 5 pixel square around p, with the projection and names Scene::pick
// uses (the program's window has the designed aspect, so its view is 45 degrees high).
void selectAround(const Vec2& p, std::vector<double>& out) {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLuint buffer[512];
    glSelectBuffer(512, buffer);
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(0xFFFF);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPickMatrix(p.x, p.y, 5.0, 5.0, viewport);
    gluPerspective(45.0, double(width) / height, 1.0, 20.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    {
        const DrawingStateScope scope;
        mapScene.drawForPicking();
    }
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    const GLint hits = glRenderMode(GL_RENDER);
    out.push_back(hits);
    size_t at = 0;
    for (GLint record = 0; record < hits; ++record) {
        const size_t end = at + 3 + buffer[at];
        for (; at < end; ++at)
            out.push_back(buffer[at]);
    }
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
