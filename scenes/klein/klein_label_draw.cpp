// The labelled bottle: where the label sits for a morph value, the texture, and the glass around
// it.
#include <GL/gl.h>
#include <cmath>
#include <utility>

#include "draw/gl_utils.h"
#include "scenes/klein/glass_passes.h"
#include "scenes/klein/klein_bottle_model.h"
#include "scenes/klein/label_image.h"

namespace {
// The picture is decoded on the first labelled draw and kept until exit.
const LabelImage& labelImage() {
    static LabelImage image;
    static bool decoded = false;
    if (!decoded) {
        // Whatever the stream leaves unfilled stays black; the bottle is drawn regardless.
        decodeLabelImage(builtInLabelStream, builtInLabelStreamSize, image, builtInLabelSide);
        decoded = true;
    }
    return image;
}

void sendPoint(const KleinBottleModel& model, int row, int column) {
    const Vec3& n = model.normal(row, column);
    const Vec3& v = model.vertex(row, column);
    glNormal3d(n.x, n.y, n.z);
    glVertex3d(v.x, v.y, v.z);
}
} // namespace

bool uploadLabelTexture(const LabelImage& image) {
    if (image.pixels.empty())
        return false;
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, image.width, image.height, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    return true;
}

namespace {
// The label's first row and whether it shows mirrored: all that placeLabel's bands depend on.
void labelRow(double morph, int rows, int& firstRow, bool& flipped) {
    const int m = rows;
    // The label's place repeats every lap of m rows and its mirroring every second lap, so
    // reducing modulo two laps first keeps any dial angle within int range.
    double position = std::trunc(2.0 * m * morph);
    if (!std::isfinite(position))
        position = 0.0;
    int c = int(std::fmod(position, 2.0 * m));
    bool flip = false;
    if (c < 0) {
        while (c < 0) {
            flip = !flip;
            c += m;
        }
    } else if (c >= m) {
        flip = (c / m) % 2 == 1;
        c %= m;
    }
    firstRow = c;
    flipped = flip;
}
} // namespace

LabelPlacement placeLabel(double morph, int rows, int columns) {
    const int m = rows;
    const int n = columns;
    LabelPlacement p;
    int c = 0;
    bool flip = false;
    labelRow(morph, m, c, flip);
    const int a = (c + 10) % m;
    p.firstRow = c;
    p.endRow = a;
    p.flipped = flip;

    int l1 = 20, h1 = 30, l2 = n - 31, h2 = n - 21;
    double s0 = 1, s1 = 0;
    if (flip) {
        std::swap(l1, l2);
        std::swap(h1, h2);
        std::swap(s0, s1);
    }
    if (c < a) {
        p.labelBands.push_back({c, a, l1, h1, 0, 1, s0, s1});
        p.glassBands.push_back({c, a, h1, n - 1});
        p.glassBands.push_back({c, a, 0, l1});
        p.glassBands.push_back({0, c, 0, n - 1});
        p.glassBands.push_back({a, m - 1, 0, n - 1});
    } else {
        // The label crosses the join of the last row with the first: the part past it comes
        // back on the mirror columns, reversed.
        const double l = 1 - 0.1 * a;
        if (a > 0)
            p.labelBands.push_back({0, a, l2, h2, l, 1, s1, s0});
        if (c < m - 1)
            p.labelBands.push_back({c, m - 1, l1, h1, 0, l, s0, s1});
        if (a > 0) {
            p.glassBands.push_back({0, a, h2, n - 1});
            p.glassBands.push_back({0, a, 0, l2});
        }
        if (c < m - 1) {
            p.glassBands.push_back({c, m - 1, h1, n - 1});
            p.glassBands.push_back({c, m - 1, 0, l1});
        }
        p.glassBands.push_back({a, c, 0, n - 1});
    }
    return p;
}

void KleinBottleModel::drawLabelled() {
    if (referencePath) {
        drawLabelledReference();
        return;
    }
    setMaterial(GL_FRONT_AND_BACK, GL_SPECULAR, 0.2, 0.2, 0.2, 1);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 10.0f);
    setMaterial(GL_FRONT_AND_BACK, GL_AMBIENT, 0.7, 0.7, 0.7, 1);
    setMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE, 0.7, 0.7, 0.7, 1);

    // The picture goes into a texture object of its own once; frames only bind it.
    if (labelTexture_ == 0) {
        glGenTextures(1, &labelTexture_);
        glBindTexture(GL_TEXTURE_2D, labelTexture_);
        labelTextured_ = uploadLabelTexture(labelImage());
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    // The lists change only when the label moves to another row or flips, or the grid
    // changes.
    int firstRow = 0;
    bool flipped = false;
    labelRow(morph, rows, firstRow, flipped);
    const int key = 2 * firstRow + (flipped ? 1 : 0);
    if (!labelCache.matches(*this, key)) {
        compileLabelLists(morph);
        labelCache.remember(*this, key);
    }

    if (labelTextured_) {
        glBindTexture(GL_TEXTURE_2D, labelTexture_);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }
    if (drawnPasses & LabelPass)
        glCallList(listBase() + labelList);
    if (labelTextured_)
        glBindTexture(GL_TEXTURE_2D, 0);

    beginEyeLitFilm(0.0);
    glDepthMask(GL_FALSE);
    setShinyMaterial(0.15, 0.7, 0.1, 0.3);
    if (drawnPasses & GlassFilmPass)
        glCallList(listBase() + labelGlassList);
    beginHighlights();
    if (drawnPasses & HighlightPass) {
        findHighlights();
        for (const LabelBand& b : labelPlacement.glassBands)
            sendHighlightedBand(b);
    }
    endGlass();
    glDepthMask(GL_TRUE);
}

void KleinBottleModel::compileLabelLists(double at) {
    labelPlacement = placeLabel(at, rows, columns);
    glNewList(listBase() + labelList, GL_COMPILE);
    for (const LabelBand& b : labelPlacement.labelBands) {
        if (labelTextured_)
            drawLabelBand(b.rowFrom, b.rowTo, 1, b.columnFrom, b.columnTo, b.t0, b.t1, b.s0, b.s1);
        else
            drawBand(b.rowFrom, b.rowTo, 1, b.columnFrom, b.columnTo);
    }
    glEndList();
    glNewList(listBase() + labelGlassList, GL_COMPILE);
    for (const LabelBand& b : labelPlacement.glassBands)
        drawBand(b.rowFrom, b.rowTo, 1, b.columnFrom, b.columnTo);
    glEndList();
}

// Everything sent afresh: the picture uploaded into the bound texture, the glass compiled
// while it is drawn.
void KleinBottleModel::drawLabelledReference() {
    const int m = rows;
    const int n = columns;
    setMaterial(GL_FRONT_AND_BACK, GL_SPECULAR, 0.2, 0.2, 0.2, 1);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 10.0f);
    setMaterial(GL_FRONT_AND_BACK, GL_AMBIENT, 0.7, 0.7, 0.7, 1);
    setMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE, 0.7, 0.7, 0.7, 1);

    // Without a picture the label is still drawn, in the label's plain material.
    const bool textured = uploadLabelTexture(labelImage());

    const LabelPlacement placement = placeLabel(morph, m, n);
    for (const LabelBand& b : placement.labelBands) {
        if (textured)
            drawLabelBand(b.rowFrom, b.rowTo, 1, b.columnFrom, b.columnTo, b.t0, b.t1, b.s0, b.s1);
        else
            drawBand(b.rowFrom, b.rowTo, 1, b.columnFrom, b.columnTo);
    }

    // The glass around the label: a film lit from the eye that does not hide what lies behind
    // it, though the label does hide the glass behind the label.
    beginEyeLitFilm(0.0);
    glDepthMask(GL_FALSE);
    setShinyMaterial(0.15, 0.7, 0.1, 0.3);
    glNewList(listBase() + labelGlassList, GL_COMPILE_AND_EXECUTE);
    for (const LabelBand& b : placement.glassBands)
        drawBand(b.rowFrom, b.rowTo, 1, b.columnFrom, b.columnTo);
    glEndList();

    // Then only the highlights of the scene's light, added on top.
    addHighlightsAndEndGlass(listBase() + labelGlassList);
    glDepthMask(GL_TRUE);
    // The list no longer holds what the fast path compiled into it.
    labelCache.valid = false;
}

void KleinBottleModel::drawLabelBand(int rowFrom, int rowTo, int rowStep, int columnFrom,
                                     int columnTo, double t0, double t1, double s0, double s1) {
    if (rowTo <= rowFrom || columnTo <= columnFrom || rowStep <= 0)
        return;
    glEnable(GL_TEXTURE_2D);
    const double dt = (t1 - t0) / (rowTo - rowFrom);
    const double ds = (s1 - s0) / (columnTo - columnFrom);
    int k = 0;
    for (int row = rowFrom; row < rowTo; row += rowStep) {
        const double t = t0 + k * dt;
        const double tNext = t0 + (k + 1) * dt;
        glBegin(GL_QUAD_STRIP);
        for (int column = columnFrom; column <= columnTo; ++column) {
            const double s = 1 - (s0 + (column - columnFrom) * ds);
            glTexCoord2d(s, t);
            sendPoint(*this, row, column);
            glTexCoord2d(s, tNext);
            sendPoint(*this, row + 1, column);
        }
        glEnd();
        k += rowStep;
    }
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
}

void KleinBottleModel::drawBand(int rowFrom, int rowTo, int rowStep, int columnFrom, int columnTo) {
    if (rowStep <= 0)
        return;
    for (int row = rowFrom; row < rowTo; row += rowStep) {
        glBegin(GL_QUAD_STRIP);
        for (int column = columnFrom; column <= columnTo; ++column) {
            sendPoint(*this, row, column);
            sendPoint(*this, row + 1, column);
        }
        glEnd();
    }
}
