// Pictures of the surface-style and edge-style rows.
#include "scenes/projective/style_rows.h"

#include <GL/gl.h>
#include <cmath>

#include "draw/gl_utils.h"

// The rows say what their pictures show in both exhibits that have them.
SurfaceStyleRow::SurfaceStyleRow() : ChoiceRow(3, 20) {
    // The labels are given in picture order, so label k names what drawChoice draws for index k.
    describeChoices("superficie", {"nascosta", "piena", "a strisce"});
}

void SurfaceStyleRow::drawChoice(int index) {
    glColor3d(0.1, 0.7, 0.3);
    // Each picture fills the square from -7 to 7; index 0 traces its outline, and the fifth vertex
    // closes it.
    switch (index) {
    case 0:
        glBegin(GL_LINE_STRIP);
        glVertex2d(-7, -7);
        glVertex2d(-7, 7);
        glVertex2d(7, 7);
        glVertex2d(7, -7);
        glVertex2d(-7, -7);
        glEnd();
        break;
    case 1:
        glRectd(-7, -7, 7, 7);
        break;
    case 2:
        // k = 0, 2, 4, 6 gives four bars of width 2, at x from -7 to -5, -3 to -1, 1 to 3 and 5 to
        // 7, with gaps of 2 between them.
        for (int k = 0; k <= 6; k += 2)
            glRectd(2 * k - 7, -7, 2 * k - 5, 7);
        break;
    default:
        break;
    }
}

EdgeStyleRow::EdgeStyleRow() : ChoiceRow(4, 20) {
    describeChoices("bordo", {"nascosto", "semplice", "a colori", "a colori con la sezione"});
    const double angleStep = 0.3306939635357677; // 2 pi / 19
    // i = 19 lands on a full turn, so the 20 pairs close the ring when they are drawn as a quad
    // strip.
    for (int i = 0; i < 20; ++i) {
        const double alpha = angleStep * i;
        ringPoints.push_back({6 * std::cos(alpha), 6 * std::sin(alpha)});
        ringPoints.push_back({8 * std::cos(alpha), 8 * std::sin(alpha)});
    }
}

void EdgeStyleRow::drawChoice(int index) {
    if (index < 0 || index > 3)
        return;
    if (index == 0) {
        glColor3d(0, 0, 0);
        // Only the inner points are sent, and GL_LINES joins them in pairs, so the hidden edge
        // shows as 10 dashes around the inner circle.
        glBegin(GL_LINES);
        for (size_t i = 0; i < ringPoints.size(); i += 2)
            glVertex2d(ringPoints[i].x, ringPoints[i].y);
        glEnd();
        return;
    }
    const bool rainbow = index >= 2;
    if (!rainbow)
        glColor3d(0.5, 0.4, 0.2);
    glBegin(GL_QUAD_STRIP);
    for (size_t i = 0; i < ringPoints.size(); ++i) {
        // The colour is set at each inner point and holds for its outer partner; the share runs
        // from 0 up to 38/39, about 0.97.
        if (rainbow && i % 2 == 0)
            hueColour(double(i) / 39.0, 1);
        glVertex2d(ringPoints[i].x, ringPoints[i].y);
    }
    glEnd();
    // The bar across the ring stands for the cross-section, in the colour of the last pair.
    if (index == 3)
        glRectd(-8, -1, 8, 1);
}
