// The choice rows of the projective plane scenes: surface style and edge style pictures.
#pragma once

#include <vector>

#include "core/vec.h"
#include "widgets/choice_row.h"

// No surface, solid, striped.
class SurfaceStyleRow : public ChoiceRow {
public:
    SurfaceStyleRow();
    void drawChoice(int index) override;
};

// No edge, plain edge, rainbow edge, rainbow edge with a cross-section.
class EdgeStyleRow : public ChoiceRow {
public:
    // Pairs of points on the circles of radius 6 and 8 at 19 even steps, the last pair
    // repeating the first: point 2i is inner, 2i + 1 outer.
    std::vector<Vec2> ringPoints;

    EdgeStyleRow();
    void drawChoice(int index) override;
};
