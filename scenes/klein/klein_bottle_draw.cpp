// Drawing the Klein bottle: the dispatch by kind, the three surface styles, the edge tubes and
// the bottle cut in two.
#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/highlight.h"
#include "draw/gl_utils.h"
#include "draw/scene_light.h"
#include "scenes/klein/glass_passes.h"
#include "scenes/klein/klein_bottle_model.h"

namespace {
const double pi = 3.14159265358979323846;

void sendNormal(const Vec3& n) {
    glNormal3d(n.x, n.y, n.z);
}
void sendVertex(const Vec3& v) {
    glVertex3d(v.x, v.y, v.z);
}

// The grid index nearest to position * (count - 1), kept within the grid.
int gridIndex(double position, int count) {
    const double at = (count - 1) * position + 0.5;
    if (!(at >= 0.0))
        return 0;
    return std::min(int(std::min(at, double(count - 1))), count - 1);
}

// One point of a tube's centre line, and the two directions that span its circle there:
// the surface's normal and one across the line.
struct TubePoint {
    Vec3 centre;
    Vec3 normal;
    Vec3 across;
};

// A six-sided tube of radius 0.04 around `count` points, as six quad strips; its colour runs
// from hue0 at the first point to hue1 at the last.
template <class PointAt> void drawTube(int count, double hue0, double hue1, PointAt pointAt) {
    double previous = 5 * pi / 3;
    for (int m = 0; m < 6; ++m) {
        const double theta = m * pi / 3;
        glBegin(GL_QUAD_STRIP);
        for (int i = 0; i < count; ++i) {
            const double t = double(i) / (count - 1);
            hueColour((1 - t) * hue0 + t * hue1, 4);
            const TubePoint p = pointAt(i);
            for (double angle : {theta, previous}) {
                const Vec3 d = std::cos(angle) * p.across - std::sin(angle) * p.normal;
                sendNormal(d);
                sendVertex(p.centre + 0.04 * d);
            }
        }
        glEnd();
        previous = theta;
    }
}

} // namespace

void setShinyMaterial(double r, double g, double b, double a) {
    setMaterial(GL_FRONT_AND_BACK, GL_SPECULAR, 1, 1, 1, 1);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 50.0f);
    setMaterial(GL_FRONT_AND_BACK, GL_AMBIENT, r, g, b, a);
    setMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE, r, g, b, a);
}

void beginEyeLitFilm(double specular) {
    // Pushed rather than read back: no query waits on the driver each frame.
    glPushAttrib(GL_COLOR_BUFFER_BIT);
    glDisable(GL_LIGHT0);
    glEnable(GL_LIGHT4);
    glPushMatrix();
    glLoadIdentity();
    const GLfloat eye[4] = {0, 0, 10, 1};
    glLightfv(GL_LIGHT4, GL_POSITION, eye);
    glPopMatrix();
    setLight(GL_LIGHT4, GL_AMBIENT, 0.3, 0.3, 0.3);
    setLight(GL_LIGHT4, GL_DIFFUSE, 0.8, 0.8, 0.8);
    setLight(GL_LIGHT4, GL_SPECULAR, specular, specular, specular);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void beginHighlights() {
    glDisable(GL_LIGHT4);
    glEnable(GL_LIGHT0);
    setShinyMaterial(0, 0, 0, 1);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

void endGlass() {
    glPopAttrib();
}

void addHighlightsAndEndGlass(GLuint filmList) {
    beginHighlights();
    glCallList(filmList);
    endGlass();
}

void KleinBottleModel::draw() {
    glPushMatrix();
    placement = scenePlacement;
    if (kind == KleinKindLabelledBottle) {
        glRotated(180, 0, 0, 1);
        placement.rotate(180, {0, 0, 1});
    } else {
        glRotated(180, 1, 0, 0);
        placement.rotate(180, {1, 0, 0});
    }
    switch (kind) {
    case KleinKindSheetToTube:
    case KleinKindTubeToBottle:
        drawSurface();
        drawEdgeTubes();
        break;
    case KleinKindBottle:
        buildProfile();
        buildGrid();
        drawSurface();
        break;
    case KleinKindLabelledBottle:
        drawLabelled();
        break;
    case KleinKindCutBottle:
        drawCutInTwo();
        break;
    default:
        drawSurface();
        break;
    }
    glPopMatrix();
}

void KleinBottleModel::drawSurface() {
    setShinyMaterial(0.15, 0.7, 0.1, 0.3);
    const bool glass = drawMode == KleinDrawModeGlass;
    if (glass && !referencePath) {
        // The film is compiled when the grid changes, and replayed for both passes.
        const GLuint list = listBase() + surfaceGlassList;
        if (!surfaceGlassCache.matches(*this, drawMode)) {
            glNewList(list, GL_COMPILE);
            setLight(GL_LIGHT4, GL_SPECULAR, 0, 0, 0);
            sendBands(0, rows - 1, 1);
            glEndList();
            surfaceGlassCache.remember(*this, drawMode);
        }
        beginEyeLitFilm(1.0);
        glDisable(GL_DEPTH_TEST);
        glCallList(list);
        beginHighlights();
        findHighlights();
        sendHighlightedBand({0, rows - 1, 0, columns - 1});
        endGlass();
        glEnable(GL_DEPTH_TEST);
        return;
    }
    if (glass) {
        // First pass: a green film lit from the eye, every layer seen through the others.
        beginEyeLitFilm(1.0);
        glDisable(GL_DEPTH_TEST);
        glNewList(listBase() + surfaceGlassList, GL_COMPILE_AND_EXECUTE);
        setLight(GL_LIGHT4, GL_SPECULAR, 0, 0, 0);
        surfaceGlassCache.valid = false;
    }
    sendBands(0, rows - 1, drawMode == KleinDrawModeStriped ? 2 : 1);
    if (glass) {
        // Second pass: only the highlights of the scene's light, added on top.
        glEndList();
        addHighlightsAndEndGlass(listBase() + surfaceGlassList);
        glEnable(GL_DEPTH_TEST);
    }
}

void KleinBottleModel::sendBands(int rowFrom, int rowTo, int step) const {
    for (int b = rowFrom; b < rowTo; b += step) {
        glBegin(GL_QUAD_STRIP);
        for (int i = 0; i < columns; ++i) {
            sendNormal(normal(b, i));
            sendVertex(vertex(b, i));
            sendNormal(normal(b + 1, i));
            sendVertex(vertex(b + 1, i));
        }
        glEnd();
    }
}

void KleinBottleModel::findHighlights() {
    const HighlightFinder finder({sceneLightPosition, sceneLightSpecular, 50.0});
    highlightable.resize(vertices.size());
    for (size_t at = 0; at < vertices.size(); ++at)
        highlightable[at] = !highlightsKnown || finder.canShow(placement.point(vertices[at]),
                                                               placement.direction(normals[at]));
}

void KleinBottleModel::sendHighlightedBand(const LabelBand& b) {
    auto lit = [this](int row, int column) {
        return highlightable[size_t(row * columns + column)] != 0;
    };
    auto quadLit = [&lit](int row, int column) {
        return lit(row, column) || lit(row, column + 1) || lit(row + 1, column) ||
               lit(row + 1, column + 1);
    };
    // Only the quads with a corner that can show the highlight, each run of them one strip
    // from the same vertices as the film's: the others would add nothing to any pixel.
    for (int row = b.rowFrom; row < b.rowTo; ++row) {
        int column = b.columnFrom;
        while (column < b.columnTo) {
            if (!quadLit(row, column)) {
                ++column;
                continue;
            }
            int end = column + 1;
            while (end < b.columnTo && quadLit(row, end))
                ++end;
            drawBand(row, row + 1, 1, column, end);
            column = end;
        }
    }
}

GLuint KleinBottleModel::listBase() {
    if (lists_ == 0)
        lists_ = glGenLists(listCount);
    return lists_;
}

bool KleinBottleModel::ListCache::matches(const KleinBottleModel& model, int key) const {
    const size_t bytes = model.vertices.size() * sizeof(Vec3);
    return valid && key == this->key && vertices.size() == model.vertices.size() &&
           std::memcmp(vertices.data(), model.vertices.data(), bytes) == 0 &&
           std::memcmp(normals.data(), model.normals.data(), bytes) == 0;
}

void KleinBottleModel::ListCache::remember(const KleinBottleModel& model, int key) {
    // Assigning into vectors of the same size reuses their storage.
    vertices = model.vertices;
    normals = model.normals;
    this->key = key;
    valid = true;
}

void KleinBottleModel::drawEdgeTubes() {
    setShinyMaterial(0, 0, 0, 1);
    // Colour material and the current colour as they were afterwards, pushed rather than
    // read back each frame.
    glPushAttrib(GL_LIGHTING_BIT | GL_CURRENT_BIT);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT);
    glEnable(GL_COLOR_MATERIAL);
    drawLengthTube(0, 0, 0.25);
    drawLengthTube(1, 0, 0.25);
    drawRingTube(0, 0.5, 0.25);
    drawRingTube(1, 0.25, 0.5);
    glPopAttrib();
}

void KleinBottleModel::drawLengthTube(double position, double hue0, double hue1) {
    const int k = gridIndex(position, columns);
    drawTube(rows, hue0, hue1, [this, k](int i) {
        const Vec3& nv = normal(i, k);
        return TubePoint{vertex(i, k), nv, cross(nv, frames[std::size_t(i)].along)};
    });
}

void KleinBottleModel::drawRingTube(double position, double hue0, double hue1) {
    const int r = gridIndex(position, rows);
    drawTube(columns, hue0, hue1, [this, r](int i) {
        const Vec3& v = vertex(r, i);
        const Vec3& nv = normal(r, i);
        // Both point towards the lower column index.
        const Vec3 delta = i == 0 ? v - vertex(r, 1) : vertex(r, i - 1) - v;
        return TubePoint{v, nv, normalised(cross(nv, delta))};
    });
}

void KleinBottleModel::drawCutInTwo() {
    double c = 2 * morph;
    double opening = morph == 0 ? 0.0 : 0.00001;
    if (c > 1) {
        opening = c - 1;
        c = 1;
    }
    const EyePlacement bottle = placement;
    glPushMatrix();
    glTranslated(0, -2.65 * c, 0);
    placement.translate(0, -2.65 * c, 0);
    cut = opening;
    buildGrid();
    drawSurface();
    glPopMatrix();
    placement = bottle;

    if (c > 0) {
        // The other half is this one mirrored in z = 0, swung over about the line y = 2.65.
        glPushMatrix();
        glTranslated(0, -2.65 * c, 0);
        glTranslated(0, 2.65, 0);
        glRotated(180 * c, 1, 0, 0);
        glTranslated(0, -2.65, 0);
        placement.translate(0, -2.65 * c, 0);
        placement.translate(0, 2.65, 0);
        placement.rotate(180 * c, {1, 0, 0});
        placement.translate(0, -2.65, 0);
        for (std::size_t at = 0; at < vertices.size(); ++at) {
            vertices[at].z = -vertices[at].z;
            normals[at].x = -normals[at].x;
            normals[at].y = -normals[at].y;
        }
        drawSurface();
        glPopMatrix();
        placement = bottle;
    }
    cut = 0;
    buildGrid();
}
