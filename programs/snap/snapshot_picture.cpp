// Stills drawn off screen: tiles, supersampling, the matte for transparency, the PNG files.
#include "programs/snap/snapshot_picture.h"

#include <GL/gl.h>
#include <algorithm>
#include <vector>

#include "draw/trackball.h"
#include "output/png_file.h"
#include "output/progress_bar.h"
#include "output/supersampler.h"
#include "programs/common/offscreen_target.h"
#include "stage/background_colour.h"
#include "stage/frame.h"
#include "stage/scene.h"
#include "stage/scene_registry.h"

// Scans the registry by pointer and selects every index holding this very scene; a scene not in
// the registry leaves the current selection unchanged.
void selectScene(Scene& scene) {
    SceneRegistry& registry = SceneRegistry::instance();
    for (int i = 0; i < registry.count(); ++i)
        if (registry.at(i) == &scene)
            registry.select(i);
}

// Draws at n times the size, in tiles no larger than the target, then shrinks each tile by n and
// places it. The trackball, clear colour and panel scale are saved first and put back at the end,
// so each call starts from the same state.
Picture renderPicture(Scene& scene, const SnapshotOptions& options, OffscreenTarget& target,
                      const FrameState& frame) {
    const int n = options.antialias;
    // For example, 800 x 600 with antialias 3 is drawn at 2400 x 1800.
    const int w = options.width * n, h = options.height * n;
    auto* trackball = scene.modelTrackball();
    // Turn and spin are applied to this copy's original, so a film's spins do not add up from
    // frame to frame.
    const Trackball savedTrackball = trackball ? *trackball : Trackball();
    const int savedColour[3] = {ClearColour[0], ClearColour[1], ClearColour[2]};
    const double savedUiScale = scene.panel()->uiScale;
    if (options.hasBackground)
        std::copy(options.background, options.background + 3, ClearColour);
    if (trackball && options.hasTurn)
        trackball->rotateBy(options.turnX, options.turnY);
    if (trackball && frame.spinDegrees != 0)
        trackball->rotateBy(frame.spinDegrees, 0);

    selectScene(scene);
    scene.reshape(w, h);
    scene.setupGL();
    const double proportion = defaultUiScale(options.width, options.height);
    // The scale is multiplied by n because the drawing is n times larger before averaging: a scale
    // of 1.5 with n = 2 draws the controls at 3.
    scene.panel()->uiScale = (options.hasUiScale ? options.uiScale : proportion) * n;
    scene.panel()->resize(w, h);
    target.bind();
    // Lines keep their weight against the picture, as the window shows them.
    glPushAttrib(GL_LINE_BIT);
    // Never thinner than one pixel.
    glLineWidth(GLfloat(std::max(1.0, proportion * n)));

    const int tw = target.tileWidth(), th = target.tileHeight();
    // A second draw, so that whatever measures time between frames has a previous reading.
    if (frame.warmUp) {
        if (frame.hasTime)
            driveElapsedTime(frame.timeMs - 16);
        // The warm-up draw only needs to happen, so it uses a single tile-sized viewport.
        glViewport(0, 0, std::min(w, tw), std::min(h, th));
        drawFrame(scene, w, h, options.withPanel);
    }
    if (frame.hasTime)
        driveElapsedTime(frame.timeMs);

    Picture picture(options.width, options.height, options.transparent ? 4 : 3);
    std::vector<unsigned char> pixels;
    // Tiles go from GL's bottom left, row by row; with h = 1800 and th = 1024 the rows are y0 = 0
    // (ch = 1024) and y0 = 1024 (ch = 776).
    for (int y0 = 0; y0 < h; y0 += th) {
        for (int x0 = 0; x0 < w; x0 += tw) {
            const int cw = std::min(tw, w - x0), ch = std::min(th, h - y0);
            // The matrix below scales by w / cw and shifts by (w - 2 x0 - cw) / cw. With w = 2048
            // and tw = 1024, tile x0 = 0 gets scale 2 and shift 1, so clip x from -1 to 0 fills
            // the viewport; tile x0 = 1024 gets shift -1 and shows 0 to 1.
            glViewport(0, 0, cw, ch);
            // Maps this part of the whole picture's clip space onto the viewport.
            const double tile[16] = {double(w) / cw,
                                     0,
                                     0,
                                     0,
                                     0,
                                     double(h) / ch,
                                     0,
                                     0,
                                     0,
                                     0,
                                     1,
                                     0,
                                     double(w - 2 * x0 - cw) / cw,
                                     double(h - 2 * y0 - ch) / ch,
                                     0,
                                     1};
            // When one tile is the whole picture, no matrix is passed.
            const bool whole = cw == w && ch == h;
            Picture parts[2];
            // A transparent picture is drawn twice, over black and then over white, and
            // matteFromBackgrounds combines the pair.
            for (int pass = 0; pass < (options.transparent ? 2 : 1); ++pass) {
                if (options.transparent)
                    std::fill(ClearColour, ClearColour + 3, pass == 0 ? 0 : 255);
                drawFrame(scene, w, h, options.withPanel, whole ? nullptr : tile);
                target.read(cw, ch, pixels);
                parts[pass] = averageBlocks(pixels.data(), cw, ch, n);
            }
            // Rows are flipped here: with n = 1 and h = 1800, the bottom tile (y0 = 0, ch = 1024)
            // lands at row 776, and the tile above it lands at row 0.
            placePicture(options.transparent ? matteFromBackgrounds(parts[0], parts[1]) : parts[0],
                         picture, x0 / n, (h - y0 - ch) / n);
        }
    }
    // Called whether or not a time was set.
    releaseElapsedTime();
    glPopAttrib();

    if (trackball)
        *trackball = savedTrackball;
    std::copy(savedColour, savedColour + 3, ClearColour);
    scene.panel()->uiScale = savedUiScale;
    return picture;
}

// paths[i] belongs to scenes[i]. The bar advances only after a file is written, and the loop ends
// at the first error, which is then returned.
std::string writeStills(const std::vector<Scene*>& scenes, const std::vector<std::string>& paths,
                        const SnapshotOptions& options, OffscreenTarget& target,
                        bool showProgress) {
    ProgressBar bar(stderr, showProgress, int(scenes.size()), "exhibits");
    std::string error;
    for (size_t i = 0; i < scenes.size() && error.empty(); ++i) {
        // A fresh state for each still: warm-up on, no spin.
        FrameState frame;
        frame.hasTime = options.hasTime;
        frame.timeMs = options.timeMs;
        const Picture picture = renderPicture(*scenes[i], options, target, frame);
        error =
            writePngFile(paths[i], picture.width, picture.height, picture.pixels, picture.channels);
        if (error.empty())
            bar.show(int(i + 1));
    }
    return error;
}
