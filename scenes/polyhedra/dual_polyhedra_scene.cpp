// Drawing the solid-to-dual morph: shrunken subdivision triangles outlined by black rods.
#include "scenes/polyhedra/dual_polyhedra_scene.h"

#include <GL/gl.h>
#include <cmath>

#include "draw/gl_utils.h"
#include "draw/trackball.h"
#include "widgets/control_words.h"
#include "widgets/slider.h"

namespace {
const double outlineRadius = 0.01;
} // namespace

DualPolyhedraScene::DualPolyhedraScene(std::string key, std::unique_ptr<HalfEdgeMesh> solid,
                                       const int* faceColours, const int* dualFaceColours,
                                       std::string title, std::string description)
    : Scene(std::move(key)), morphSlider(nullptr), faceColours(faceColours),
      dualFaceColours(dualFaceColours), mesh(std::move(solid)), titleText(std::move(title)),
      descriptionText(std::move(description)) {
    morphSlider = panel()->add(new Slider, "morph", AnchorBottomLeft, {250, 20});
    morphSlider->describe("dal solido al suo duale", percentOfRange(*morphSlider));

    // All vertices of a regular solid lie at one distance; vertex 0 sets the scale.
    const Vec3 p0 = mesh->vertexPosition(0);
    const double s = 2.0 / std::sqrt(p0.x * p0.x + p0.y * p0.y + p0.z * p0.z);
    for (int v = 0; v < mesh->vertexCount(); ++v)
        mesh->setVertexPosition(v, s * mesh->vertexPosition(v));
    subdivision = buildDualSubdivision(*mesh);
}

Interactor* DualPolyhedraScene::defaultInteractor() {
    return modelTrackball();
}

Trackball* DualPolyhedraScene::modelTrackball() {
    return &polyhedraTrackball;
}

void DualPolyhedraScene::drawWith(const FrameContext& context) {
    const double t = morphSlider->value;
    glPushAttrib(GL_LIGHTING_BIT | GL_CURRENT_BIT);
    glPushMatrix();
    glTranslated(0, 0, -6);
    applyDefaultRotation(context);
    // Matt faces and rods: no highlight, whatever the previous scene left.
    setMaterial(GL_FRONT_AND_BACK, GL_SPECULAR, 0, 0, 0, 1);
    setMaterial(GL_FRONT_AND_BACK, GL_EMISSION, 0, 0, 0, 1);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0.0f);
    if (context.referencePath) {
        drawReference(t);
    } else {
        // The faces as the reference sends them, one material each (batched by colour, their
        // colours come out a level apart here and there); the outlines after them, in one
        // batch.
        const bool tubes = context.modelCoordinates;
        outlineRods.clear();
        outlineRibbons.clear();
        for (int k = 0; k < subdivision.triangleCount(); ++k) {
            const MorphTriangle triangle = drawFace(k, t, tubes);
            const Vec3* x = triangle.corners;
            for (int i = 0; i < 3; ++i) {
                if (tubes)
                    outlineRods.add(x[i], x[(i + 1) % 3], outlineRadius);
                else
                    outlineRibbons.add(x[i], x[(i + 1) % 3], outlineRadius);
            }
        }
        // Black lit by nothing: the tubes' matt black material lights to exactly this.
        setMaterial(GL_FRONT_AND_BACK, GL_AMBIENT, 0, 0, 0, 1);
        setMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE, 0, 0, 0, 1);
        if (tubes)
            outlineRods.draw(true);
        else
            outlineRibbons.draw(0, 0, 0);
    }
    glPopMatrix();
    glPopAttrib();
}

MorphTriangle DualPolyhedraScene::drawFace(int k, double t, bool outward) {
    const Vec3 colour =
        morphColour(subdivision.triangleCodes[size_t(k)], faceColours, dualFaceColours, t);
    setMaterial(GL_FRONT_AND_BACK, GL_AMBIENT, colour.x, colour.y, colour.z, 1);
    setMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE, colour.x, colour.y, colour.z, 1);
    const MorphTriangle triangle = morphTriangle(subdivision, k, t);
    const Vec3* x = triangle.corners;
    // At every stage of the morph the solid's centre, the origin, sees each face from
    // inside: a face turned towards it is turned inwards.
    const Vec3 centre = x[0] + x[1] + x[2];
    const bool turned = outward && dot(triangle.normal, centre) < 0;
    glBegin(GL_POLYGON);
    glNormal3d(triangle.normal.x, triangle.normal.y, triangle.normal.z);
    for (int i : {0, 1, 2}) {
        const Vec3& corner = x[turned ? (3 - i) % 3 : i];
        glVertex3d(corner.x, corner.y, corner.z);
    }
    glEnd();
    return triangle;
}

// Each triangle and its outline in turn, the outline from a fresh ten-by-ten quadric.
void DualPolyhedraScene::drawReference(double t) {
    for (int k = 0; k < subdivision.triangleCount(); ++k) {
        const MorphTriangle triangle = drawFace(k, t);
        const Vec3* x = triangle.corners;
        setMaterial(GL_FRONT_AND_BACK, GL_AMBIENT, 0, 0, 0, 1);
        setMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE, 0, 0, 0, 1);
        drawRod(x[0], x[1], outlineRadius);
        drawRod(x[1], x[2], outlineRadius);
        drawRod(x[2], x[0], outlineRadius);
    }
}
