// The Klein bottle model: a B-spline profile swept by circles into a 100 x 50 grid, and its
// drawing.
#pragma once

#include <GL/gl.h>
#include <vector>

#include "core/highlight.h"
#include "core/vec.h"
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

// One sample of the profile: where the tube's axis is, how wide the tube is, and which way
// its circle faces.
struct ProfileFrame {
    Vec3 groundPoint;    // the axis point, (P.x, P.y, 0)
    Vec3 curvePoint;     // the profile point P
    Vec3 up;             // (0, 0, 1)
    Vec3 along;          // unit horizontal direction of the axis
    Vec3 side;           // unit horizontal normal of the axis
    Vec3 slope;          // horizontal part of tangent x side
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
// Uploads the picture into the bound 2D texture and sets its filtering and wrapping; false,
// with nothing uploaded, for an empty picture.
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
    // Draw as before the lists were kept: every list compiled and the label uploaded again
    // each frame. Kept to compare pictures against.
    bool referencePath = false;
    // Where the scene puts the model in eye coordinates, before draw's own turn; known
    // except while a model is recorded. The glass's highlight pass sends only what the
    // scene's light can brighten from there.
    EyePlacement scenePlacement;
    bool highlightsKnown = false;
    // The labelled bottle's passes that draw (the fast way only), for timing them apart.
    enum LabelledPass { LabelPass = 1, GlassFilmPass = 2, HighlightPass = 4 };
    unsigned drawnPasses = ~0u;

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
    // One tube along the grid column at `position` (0 the first, 1 the last), or around the
    // row there, coloured from hue0 at its start to hue1 at its end.
    void drawLengthTube(double position, double hue0, double hue1);
    void drawRingTube(double position, double hue0, double hue1);
    // The bottle cut along its length into two halves that swing apart and flatten (morph).
    void drawCutInTwo();
    // Glass bottle with an opaque label that slides along it (morph).
    void drawLabelled();
    void drawLabelBand(int rowFrom, int rowTo, int rowStep, int columnFrom, int columnTo, double t0,
                       double t1, double s0, double s1);
    void drawBand(int rowFrom, int rowTo, int rowStep, int columnFrom, int columnTo);

    // The display lists (from glGenLists on first use) and the label's texture object
    // (0 until uploaded), for tests to look at.
    GLuint displayList(int which) { return listBase() + GLuint(which); }
    GLuint labelTexture() const { return labelTexture_; }
    enum Lists { labelList = 0, labelGlassList = 1, surfaceGlassList = 2, listCount = 3 };

private:
    // What a display list was compiled from: the grid, and one more number that changes it.
    struct ListCache {
        bool valid = false;
        int key = 0;
        std::vector<Vec3> vertices;
        std::vector<Vec3> normals;
        bool matches(const KleinBottleModel& model, int key) const;
        void remember(const KleinBottleModel& model, int key);
    };

    GLuint lists_ = 0;
    GLuint labelTexture_ = 0;
    bool labelTextured_ = false;
    ListCache surfaceGlassCache;
    ListCache labelCache;

    EyePlacement placement;          // scenePlacement and every turn and shift drawn since
    std::vector<char> highlightable; // per vertex: whether light 0 can brighten it
    LabelPlacement labelPlacement;   // what the label's lists were compiled from

    GLuint listBase();
    // Marks each vertex by whether the scene's light can add to its colour from where the
    // model is placed (every vertex when that is not known).
    void findHighlights();
    // The quads of a band with a marked corner, as strips of the band's own vertices.
    void sendHighlightedBand(const LabelBand& band);
    // Quad strips joining rows b and b + 1, for b from rowFrom below rowTo in steps of step.
    void sendBands(int rowFrom, int rowTo, int step) const;
    void drawLabelledReference();
    void compileLabelLists(double morph);
};
