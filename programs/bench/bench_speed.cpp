// Frame times, CPU time and triangles per frame of each exhibit drawn in the window, and
// their table and JSON.
#include "programs/bench/bench_speed.h"

#include <GL/gl.h>
#include <iostream>

#include "draw/feedback_walker.h"
#include "programs/bench/bench_figures.h"
#include "programs/bench/bench_options.h"
#include "programs/bench/bench_window.h"
#include "shell/event_dispatch.h"
#include "stage/frame.h"
#include "stage/scene.h"

namespace {

// Triangles of one frame as the rasteriser receives them, counted in feedback mode.
long countTriangles(Scene& scene, const FrameContext& context) {
    // 2^22 floats to start with, 16 MiB where GLfloat is 4 bytes.
    std::vector<GLfloat> buffer(size_t(1) << 22);
    for (int attempt = 0; attempt < 4; ++attempt) {
        // Set again on each attempt because resizing may move the buffer's storage, and it must be
        // set before the feedback mode is entered.
        glFeedbackBuffer(GLsizei(buffer.size()), GL_3D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        // The frame as it stands: counting moves nothing on.
        redrawFrame(scene, ViewportSize.width, ViewportSize.height, true, context);
        // Leaving feedback mode returns how many values were written, or a negative count when the
        // buffer overflowed; then the buffer doubles and the frame is drawn again, up to 2^25
        // floats on the fourth attempt, after which the count is -1.
        const GLint used = glRenderMode(GL_RENDER);
        if (used < 0) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        long triangles = 0;
        const bool whole =
            walkFeedback(buffer.data(), size_t(used), GL_3D, [&](const FeedbackPrimitive& p) {
                if (p.token == GL_POLYGON_TOKEN && p.vertexCount > 2)
                    triangles += long(p.vertexCount) - 2;
            });
        // walkFeedback reports whether it could walk the whole buffer; a partial walk gives -1
        // rather than a short count.
        return whole ? triangles : -1;
    }
    return -1;
}

// The frame with no pass but the controls, then with each named pass alone.
std::vector<PassSpeed> measurePasses(const BenchOptions& options, Scene& scene,
                                     FrameContext context) {
    std::vector<PassSpeed> passes;
    const std::vector<std::string> names = scene.passNames();
    // names.size() + 1 rows: row 0 has no pass bit, row i has bit i - 1 alone, so three names give
    // masks 0, 1, 2 and 4; without names there are none.
    for (size_t i = 0; i <= names.size() && !names.empty(); ++i) {
        PassSpeed pass;
        pass.name = i == 0 ? "controls only" : names[i - 1];
        // context is a copy, so these masks never reach the caller's context.
        context.passes = i == 0 ? 0u : 1u << (i - 1);
        const Timing t =
            timeFrames([&] { drawSceneFrame(scene, context); }, options.settle, options.seconds);
        pass.msPerFrame = t.wallMs / double(t.frames);
        pass.triangles = countTriangles(scene, context);
        passes.push_back(pass);
    }
    return passes;
}

} // namespace

std::vector<SceneSpeed> measureSpeed(const BenchOptions& options, const std::vector<int>& indices) {
    const FrameContext context = benchContext(options);
    // One vector of rows per round, filled in the order measureInRounds visits the scenes.
    std::vector<std::vector<SceneSpeed>> rounds(size_t(options.rounds));
    measureInRounds(options.rounds, indices, [&](int round, Scene& scene) {
        SceneSpeed row;
        row.key = scene.key();
        // An empty frame timed for half the scene's span, right before the scene, so both are
        // measured under the same load.
        const Timing empty = timeFrames(drawEmptyFrame, 0.2, options.seconds / 2);
        row.emptyMsPerFrame = empty.wallMs / double(empty.frames);
        const Timing t =
            timeFrames([&] { drawSceneFrame(scene, context); }, options.settle, options.seconds);
        row.msPerFrame = t.wallMs / double(t.frames);
        row.cpuMsPerFrame = t.cpuMs / double(t.frames);
        row.triangles = countTriangles(scene, context);
        if (options.passes)
            row.passes = measurePasses(options, scene, context);
        rounds[size_t(round)].push_back(row);
        std::cerr << "  " << row.key << ": " << fixed(row.msPerFrame, 2) << " ms/frame\n";
        // An empty string tells measureInRounds nothing went wrong.
        return std::string();
    });
    // Rows are matched by position across rounds, so every round must visit the same scenes in the
    // same order; key, triangles and pass names come from round 0, and only the times are replaced
    // by medians.
    std::vector<SceneSpeed> result = rounds.front();
    for (size_t i = 0; i < result.size(); ++i) {
        result[i].msPerFrame = medianOverRounds(rounds, i, &SceneSpeed::msPerFrame);
        result[i].cpuMsPerFrame = medianOverRounds(rounds, i, &SceneSpeed::cpuMsPerFrame);
        result[i].emptyMsPerFrame = medianOverRounds(rounds, i, &SceneSpeed::emptyMsPerFrame);
        // Each pass time takes its median over rounds at the same pass index, through a lambda
        // since it sits inside the pass vector.
        for (size_t p = 0; p < result[i].passes.size(); ++p)
            result[i].passes[p].msPerFrame = medianOverRounds(
                rounds, i, [p](const SceneSpeed& row) { return row.passes[p].msPerFrame; });
    }
    return result;
}

std::string formatSpeedTable(const std::vector<SceneSpeed>& rows) {
    std::string out =
        "scene              ms/frame  frames/s  CPU ms/frame  x empty  triangles/frame\n";
    for (const SceneSpeed& r : rows) {
        out += padRight(r.key, 17) + padLeft(fixed(r.msPerFrame, 2), 10) +
               padLeft(fixed(r.framesPerSecond(), 0), 10) + padLeft(fixed(r.cpuMsPerFrame, 2), 14) +
               padLeft(fixed(r.ratio(), 1), 9) + padLeft(std::to_string(r.triangles), 17) + "\n";
    }
    // Each row's empty time is already a median over rounds; the summary line takes the median of
    // these across scenes.
    std::vector<double> empty;
    for (const SceneSpeed& r : rows)
        empty.push_back(r.emptyMsPerFrame);
    out += "empty frame (clear and swap): " + fixed(median(empty), 3) + " ms, median of " +
           std::to_string(rows.size()) + " measurements, each just before its scene\n";
    for (const SceneSpeed& r : rows) {
        if (r.passes.empty())
            continue;
        out += "\npasses of " + r.key + ", each alone with the controls\n";
        out += "pass               ms/frame  frames/s  x empty  triangles/frame\n";
        for (const PassSpeed& p : r.passes) {
            // A zero time gives 0 rather than dividing by zero.
            const double fps = p.msPerFrame > 0 ? 1000.0 / p.msPerFrame : 0;
            const double ratio = r.emptyMsPerFrame > 0 ? p.msPerFrame / r.emptyMsPerFrame : 0;
            out += padRight(p.name, 17) + padLeft(fixed(p.msPerFrame, 2), 10) +
                   padLeft(fixed(fps, 0), 10) + padLeft(fixed(ratio, 1), 9) +
                   padLeft(std::to_string(p.triangles), 17) + "\n";
        }
        // The whole frame, under the passes for comparison.
        out += padRight("all", 17) + padLeft(fixed(r.msPerFrame, 2), 10) +
               padLeft(fixed(r.framesPerSecond(), 0), 10) + padLeft(fixed(r.ratio(), 1), 9) +
               padLeft(std::to_string(r.triangles), 17) + "\n";
    }
    return out;
}

std::string formatSpeedJson(const std::vector<SceneSpeed>& rows) {
    std::string out = "[\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        const SceneSpeed& r = rows[i];
        // Times carry four decimals, frames per second one and the ratio two.
        out += "  {\"key\": " + jsonString(r.key) + ", \"msPerFrame\": " + fixed(r.msPerFrame, 4) +
               ", \"framesPerSecond\": " + fixed(r.framesPerSecond(), 1) +
               ", \"cpuMsPerFrame\": " + fixed(r.cpuMsPerFrame, 4) +
               ", \"emptyMsPerFrame\": " + fixed(r.emptyMsPerFrame, 4) +
               ", \"ratioToEmpty\": " + fixed(r.ratio(), 2) +
               ", \"trianglesPerFrame\": " + std::to_string(r.triangles);
        if (!r.passes.empty()) {
            out += ", \"passes\": [";
            for (size_t p = 0; p < r.passes.size(); ++p)
                out += std::string(p ? ", " : "") + "{\"name\": " + jsonString(r.passes[p].name) +
                       ", \"msPerFrame\": " + fixed(r.passes[p].msPerFrame, 4) +
                       ", \"trianglesPerFrame\": " + std::to_string(r.passes[p].triangles) + "}";
            out += "]";
        }
        // A comma follows each object except the last.
        out += std::string("}") + (i + 1 < rows.size() ? ",\n" : "\n");
    }
    return out + "]\n";
}
