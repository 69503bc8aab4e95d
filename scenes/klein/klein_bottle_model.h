// The Klein bottle model: a B-spline profile swept by circles into a 100 x 50 grid, and its drawing.
#pragma once

#include <vector>

#include "geom/vec.h"
#include "scenes/klein/bspline_curve.h"

// The shape the model builds; codes not listed build like the closed bottle.
enum KleinKind {
    KleinKindSheetToTube = 0,
    KleinKindTubeToBottle = 1,
    KleinKindBottle = 2,
    KleinKindLabelledBottle = 4,
    KleinKindCutBottle = 7,
};

// How drawSurface draws the grid.
enum KleinDrawMode {
    KleinDrawModeOpaque = 0,
    KleinDrawModeStriped = 1,
    KleinDrawModeGlass = 2,
};

// The display list that holds the translucent pass while it is replayed for the highlights.
constexpr unsigned glassDisplayList = 23;

// One sample of the profile: where the tube's axis is, how wide the tube is, and which way
// its circle faces.
struct ProfileFrame {
    Vec3 groundPoint; // the axis point, (P.x, P.y, 0)
    Vec3 curvePoint;  // the profile point P
    Vec3 up;          // (0, 0, 1)
    Vec3 along;       // unit horizontal direction of the axis
    Vec3 side;        // unit horizontal normal of the axis
    Vec3 slope;       // horizontal part of tangent x side
    double lift = 0.0;   // vertical part of tangent x side
    double radius = 0.0; // P.z
};

// The phase values that place the control points.
struct KleinPhases {
    double bend = 0.0;
    double extent = 0.0;
    double closure = 0.0;
    double scale = 0.0;  // R
    double mirror = 1.0; // sigma: -1 mirrors the bottle in x
};

// The phases for a kind at a morph value.
KleinPhases kleinPhases(int kind, double morph);

// One band of quad strips: rows rowFrom .. rowTo (a strip joins row b and b + 1) and the
// inclusive column range; the texture ranges are used by the label bands only.
struct LabelBand {
    int rowFrom = 0;
    int rowTo = 0;
    int columnFrom = 0;
    int columnTo = 0;
    double t0 = 0.0;
    double t1 = 0.0;
    double s0 = 0.0;
    double s1 = 0.0;
};

// Where the label sits for a morph value: its first row c, its end row a, whether it shows
// mirrored, the textured bands and the glass bands around them.
struct LabelPlacement {
    int firstRow = 0; // c
    int endRow = 0;   // a
    bool flipped = false;
    std::vector<LabelBand> labelBands;
    std::vector<LabelBand> glassBands;
};

struct LabelImage;
// Makes the picture the current 2D texture (uploaded again on every call); false, with nothing
// uploaded, for an empty picture.
bool uploadLabelTexture(const LabelImage& image);

// The placement on a grid of `rows` x `columns` (100 x 50 in the model).
LabelPlacement placeLabel(double morph, int rows, int columns);

class KleinBottleModel {
public:
    BSplineCurve curve;
    int drawMode = KleinDrawModeOpaque;
    std::vector<ProfileFrame> frames;
    int rows = 100;
    int columns = 50;
    std::vector<Vec3> vertices; // entry (row, column) at row * columns + column
    std::vector<Vec3> normals;
    int kind = KleinKindSheetToTube;
    double morph = 0.0;
    double cut = 0.0;

    explicit KleinBottleModel(int kind);
    ~KleinBottleModel();
    KleinBottleModel(const KleinBottleModel&) = delete;
    KleinBottleModel& operator=(const KleinBottleModel&) = delete;

    // Control points from kind and morph, then every frame.
    void buildProfile();
    // Vertices and normals from the frames, kind, morph and cut.
    void buildGrid();

    const Vec3& vertex(int row, int column) const { return vertices[row * columns + column]; }
    const Vec3& normal(int row, int column) const { return normals[row * columns + column]; }

    // The drawing for the model's kind, turned 180 degrees into the scene's view.
    void draw();
    // The grid as quad strips in the style drawMode.
    void drawSurface();
    // Coloured tubes along the sheet's four edges, showing how they are glued.
    void drawEdgeTubes();
    void drawLengthTube(double position, double hue0, double hue1);
    void drawRingTube(double position, double hue0, double hue1);
    // The bottle cut along its length into two halves that swing apart and flatten (morph).
    void drawCutInTwo();
    // Glass bottle with an opaque label that slides along it (morph).
    void drawLabelled();
    void drawLabelBand(int rowFrom, int rowTo, int rowStep, int columnFrom, int columnTo,
                       double t0, double t1, double s0, double s1);
    void drawBand(int rowFrom, int rowTo, int rowStep, int columnFrom, int columnTo);
};
