// 3D models of a scene: its drawing recorded as a mesh and written as OBJ, PLY or STL.
#include "programs/snap/snapshot_model.h"

#include <GL/gl.h>
#include <cstdio>

#include "core/elapsed_time.h"
#include "core/number_parsing.h"
#include "output/model_writers.h"
#include "programs/snap/snapshot_picture.h"
#include "programs/snap/snapshot_surface.h"
#include "stage/frame.h"
#include "stage/scene.h"

ModelCapture captureSceneModel(Scene& scene, const SnapshotOptions& options) {
    selectScene(scene);
    glViewport(0, 0, options.width, options.height);
    scene.reshape(options.width, options.height);
    scene.setupGL();
    scene.panel()->resize(options.width, options.height);

    // A frame before, as for a picture, then the scene advanced to the capture's time; the
    // capture draws it twice, and drawing moves nothing, so both drawings agree.
    const int time = options.hasTime ? options.timeMs : elapsedTimeMs();
    driveElapsedTime(time - 16);
    drawFrame(scene, options.width, options.height, false);
    driveElapsedTime(time);
    scene.advance();
    FrameContext context;
    context.modelCoordinates = true;
    ModelCapture capture = captureModel([&scene, &context] { scene.drawWith(context); });
    releaseElapsedTime();
    if (options.hasModelScale)
        scaleModel(capture.mesh, options.modelScale);
    else
        scaleToLongestSide(capture.mesh, options.modelSize);
    ModelFormat format = ModelFormat::Obj;
    modelFormatOf(options.output, format);
    const char up = options.modelUp ? options.modelUp : format == ModelFormat::Stl ? 'z' : 'y';
    if (up == 'z')
        layOnBuildPlate(capture.mesh);
    return capture;
}

std::string writeSceneModel(Scene& scene, const SnapshotOptions& options,
                            const SnapshotSurface& surface) {
    const ModelCapture capture = captureSceneModel(scene, options);
    if (!capture.error.empty())
        return scene.key() + ": " + capture.error;
    // A GL that refused the feedback the capture reads returns nothing: no file, then.
    if (capture.mesh.triangles.empty()) {
        const std::string refused = surface.refusedCalls();
        return scene.key() + ": no triangles were captured" +
               (refused.empty() ? "" : " (refused: " + refused + ")");
    }
    const std::string error = writeModelFiles(options.output, capture.mesh);
    if (!error.empty())
        return error;
    const EdgeCounts edges = countEdges(capture.mesh);
    const std::string shape =
        edges.closed() ? "a closed solid"
                       : "not closed: " + std::to_string(edges.open) + " open edges, " +
                             std::to_string(edges.overShared) + " edges of more than two triangles";
    // STL keeps no colour, so its report counts none.
    ModelFormat format = ModelFormat::Obj;
    modelFormatOf(options.output, format);
    const std::string colours =
        format == ModelFormat::Stl
            ? ""
            : ", " + std::to_string(capture.mesh.colours.size()) +
                  (capture.mesh.colours.size() == 1 ? " colour" : " colours");
    const Bounds box = boundsOf(capture.mesh);
    std::printf("%s: %zu triangles, %zu vertices%s; %s; %s x %s x %s mm\n", options.output.c_str(),
                capture.mesh.triangles.size(), capture.mesh.vertices.size(), colours.c_str(),
                shape.c_str(), plainNumber(box.high.x - box.low.x).c_str(),
                plainNumber(box.high.y - box.low.y).c_str(),
                plainNumber(box.high.z - box.low.z).c_str());
    return "";
}
