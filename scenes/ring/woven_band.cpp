// Geometry and drawing of the woven band.
#include "scenes/ring/woven_band.h"

#include <GL/gl.h>
#include <cmath>

#include "draw/gl_utils.h"

namespace {
const double sampleStep = 0.0015408320493066256; // 1/649: sample 649 is x = 1

void setColour(double r, double g, double b, double alpha) {
    setMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, r, g, b, alpha);
}
void tipColour() {
    setColour(1.0, 0.1, 0.1, 1);
}
void faceColour() {
    setColour(0.5, 0.55, 0.8, 0.8);
}
void tubeColour() {
    setColour(0.8, 0.8, 0.9, 1);
}

// The share of the band cut away, kept within 0..1 (a NaN counts as nothing cut) so that the
// sample counts stay in range.
double clampedCut(double cut) {
    if (!(cut > 0))
        return 0;
    return cut > 1 ? 1 : cut;
}

void normal(const Vec3& n) {
    glNormal3d(n.x, n.y, n.z);
}
void vertex(const Vec3& p) {
    glVertex3d(p.x, p.y, p.z);
}
} // namespace

BandFrame bandFrameAt(double x, double a) {
    const double psi = x * 12.566370614359172;     // two laps
    const double theta = x * 9.42477796076938 + a; // three half-turns
    const double cp = std::cos(psi), sp = std::sin(psi);
    const double ct = std::cos(theta), st = std::sin(theta);
    return {
        {2.5 * cp, 2.5 * sp, 0}, {-sp, cp, 0}, {ct * cp, ct * sp, st}, {-st * cp, -st * sp, ct}};
}

HoleProfile holeProfileAt(int i) {
    const int j = ((i % 50) + 50) % 50;
    if (j > 32)
        return {0, 1, 0}; // a bridge between two holes
    const double g = (16 - j) * 0.0625;
    const double w = std::sqrt(1 - g * g);
    return {g, w, w};
}

int bandSampleCount(double cut) {
    return int((1 - clampedCut(cut)) * 650);
}

int rimSegmentCount(double cut) {
    return int((1 - clampedCut(cut)) * 200);
}

bool bandSampleIsTip(int i, int n, double cut) {
    return clampedCut(cut) > 0 && (i < 3 || i >= n - 4);
}

void drawBandPart(int part, double a, double cut, bool forModel) {
    // Swapping the two vertices of every sample turns the strip's winding round.
    const bool turned = forModel && !bandPartFacesOut(part);
    const double sA = (part & 2) ? 1 : -1;
    const double sB = (part & 1) ? 1 : -1;
    const bool wall = (part & 4) != 0;
    const int n = bandSampleCount(cut);
    auto sendSample = [&](int i) {
        const HoleProfile hole = holeProfileAt(i);
        const BandFrame f = bandFrameAt(i * sampleStep, a);
        const Vec3 inner = f.P + (0.6 * hole.w * sA) * f.U;
        Vec3 first, second;
        if (wall) {
            normal(sA * hole.h * f.U - hole.g * f.T);
            first = inner + (0.05 * sA) * f.N;
            second = inner - (0.05 * sA) * f.N;
        } else {
            const Vec3 side = (0.05 * sB * sA) * f.N;
            normal(sA * f.N);
            first = inner + side;
            second = f.P + (0.8 * sA) * f.U + side;
        }
        vertex(turned ? second : first);
        vertex(turned ? first : second);
    };

    if (forModel && wall) {
        // Between the holes they close up to nothing, and the walls of the two sides lie on
        // each other along the band's middle, inside the band: a model leaves them out there.
        auto shown = [&](int i) {
            return i >= 0 && i + 1 < n && (holeProfileAt(i).w > 0 || holeProfileAt(i + 1).w > 0);
        };
        for (int i = 0; i < n; ++i) {
            if (!shown(i - 1) && !shown(i))
                continue;
            if (!shown(i - 1))
                glBegin(GL_QUAD_STRIP);
            sendSample(i);
            if (!shown(i))
                glEnd();
        }
        return;
    }

    // Faces colour their first three and last four samples red while the band is shortened;
    // the colour changes only where a sample's tip flag differs from its neighbour's.
    const bool tips = !wall && clampedCut(cut) > 0;
    bool red = tips;
    if (tips)
        tipColour();
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i < n; ++i) {
        if (tips && bandSampleIsTip(i, n, cut) != red) {
            red = !red;
            if (red)
                tipColour();
            else
                faceColour();
        }
        sendSample(i);
    }
    glEnd();
}

bool bandPartFacesOut(int part) {
    return (part & 4) == 0 && (part & 1) != 0;
}

void drawBandEnds(double a, double cut) {
    const int last = bandSampleCount(cut) - 1;
    if (last < 0)
        return;
    const double ends[2] = {0.0, last * sampleStep};
    const double widths[2] = {0.0, holeProfileAt(last).w};
    for (int e = 0; e < 2; ++e) {
        const BandFrame f = bandFrameAt(ends[e], a);
        const Vec3 inner = (0.6 * widths[e]) * f.U;
        const Vec3 outer = 0.8 * f.U;
        const Vec3 up = 0.05 * f.N;
        normal(f.T);
        glBegin(GL_POLYGON);
        vertex(f.P + inner + up);
        vertex(f.P + outer + up);
        vertex(f.P + outer - up);
        vertex(f.P + inner - up);
        glEnd();
        glBegin(GL_POLYGON);
        vertex(f.P - inner - up);
        vertex(f.P - outer - up);
        vertex(f.P - outer + up);
        vertex(f.P - inner + up);
        glEnd();
    }
}

void drawRimTube(double a, double cut) {
    const int n = rimSegmentCount(cut);
    const bool tips = clampedCut(cut) > 0;
    if (tips)
        tipColour();
    double cosines[10], sines[10];
    for (int k = 0; k < 10; ++k) {
        const double alpha = k * 0.6981317007977318; // 2 pi / 9: k = 9 closes the circle
        cosines[k] = std::cos(alpha);
        sines[k] = std::sin(alpha);
    }
    for (int i = 0; i < n; ++i) {
        if (tips && i == 1)
            tubeColour();
        if (tips && i == n - 1)
            tipColour();
        // The edge at u = 0.8 for x in [1, 2] is the one at u = -0.8 for x in [0, 1], so x over
        // [0, 2] traces the single edge once.
        const BandFrame frames[2] = {bandFrameAt(0.01 * i, a), bandFrameAt(0.01 * (i + 1), a)};
        glBegin(GL_TRIANGLE_STRIP);
        for (int k = 0; k < 10; ++k) {
            for (const BandFrame& f : frames) {
                const Vec3 out = cosines[k] * f.U + sines[k] * f.N;
                normal(out);
                vertex(f.P + 0.8 * f.U + 0.08 * out);
            }
        }
        glEnd();
    }
}
