// The exhibit that morphs a regular polyhedron into its dual under a slider.
#pragma once

#include <memory>
#include <string>

#include "draw/tessellation.h"
#include "scenes/polyhedra/dual_morph.h"
#include "scenes/polyhedra/half_edge_mesh.h"
#include "stage/scene.h"

class Slider;

class DualPolyhedraScene : public Scene {
public:
    Slider* morphSlider; // 1 shows the solid, 0 its dual; owned by the panel
    const int* faceColours;
    const int* dualFaceColours;
    std::unique_ptr<HalfEdgeMesh> mesh; // scaled so that its vertices lie at distance 2
    std::string titleText;
    std::string descriptionText;

    // The scene takes the mesh and keeps it for its whole life.
    DualPolyhedraScene(std::string key, std::unique_ptr<HalfEdgeMesh> solid, const int* faceColours,
                       const int* dualFaceColours, std::string title, std::string description);

    std::string title() const override { return titleText; }
    std::string description() const override { return descriptionText; }
    void drawWith(const FrameContext& context) override;
    Interactor* defaultInteractor() override;
    Trackball* modelTrackball() override;

private:
    // Depends only on the mesh, which does not change after construction, so it is built once
    // instead of every frame.
    DualSubdivision subdivision;
    // The outlines, about two pixels wide, in black. A picture draws them as bands facing
    // the eye: a black tube shows no shading, only the pixels it covers and its depth. A
    // recorded model keeps the tubes: one stack of the ten slices they always had, all sent
    // together in the one black material they share.
    RodRibbons outlineRibbons;
    RodBatch outlineRods{10};

    // Each triangle and its outline in turn, the outline from a fresh ten-by-ten quadric.
    void drawReference(double t);
    // Triangle k of the subdivision at morph t, in its colour; returns it for its outline.
    // `outward`: wound counter-clockwise seen from outside the solid, as a recorded model
    // wants (the subdivision's own order turns some faces inwards).
    MorphTriangle drawFace(int k, double t, bool outward = false);
};
