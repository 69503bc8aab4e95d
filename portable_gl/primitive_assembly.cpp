// The primitive kinds ES 2 lacks become triangles and lines, split along the same diagonals and
// in the same order as Mesa splits them, so that colours are interpolated across the same edges
// and overlapping triangles are blended in the same order.
#include "portable_gl/primitive_assembly.h"

#include "portable_gl/front_state.h"
#include "portable_gl/selection_feedback.h"
#include "portable_gl/wide_lines.h"

#include <cstring>
#include <vector>

namespace portable_gl::front {
namespace {

// The primitive split into triangles or lines as indices into gl.vertices, each with its
// provoking vertex: drawn through these indices while smooth shading leaves every vertex its
// own colours, or made into gl.assembled, a vertex per corner, for everything else.
void triangle(int i, int j, int k, int provoking, EdgeFlags edges = 7) {
    gl.indices.push_back(unsigned(i));
    gl.indices.push_back(unsigned(j));
    gl.indices.push_back(unsigned(k));
    gl.provoking.push_back(provoking);
    gl.edges.push_back(edges);
}

void line(int i, int j, int provoking) {
    gl.indices.push_back(unsigned(i));
    gl.indices.push_back(unsigned(j));
    gl.provoking.push_back(provoking);
}

// Whether any of the first n vertices lies outside the view volume, where the driver clips.
bool anyVertexOutsideTheView(int n) {
    for (int i = 0; i < n; ++i) {
        const float* c = gl.vertices[size_t(i)].clip;
        for (int k = 0; k < 3; ++k)
            if (c[k] > c[3] || c[k] < -c[3])
                return true;
    }
    return false;
}

} // namespace

// Splits the primitive into triangles or lines the way Mesa's own rasteriser splits it, so
// that colours are interpolated across the same diagonals; the provoking vertex is the one
// OpenGL 1.1 names for flat shading.
void split(GLenum kind, int n, unsigned& esKind) {
    gl.indices.clear();
    gl.provoking.clear();
    gl.edges.clear();
    esKind = GL_TRIANGLES;
    switch (kind) {
    case GL_TRIANGLES:
        for (int i = 0; i + 2 < n; i += 3)
            triangle(i, i + 1, i + 2, i + 2);
        break;
    case GL_TRIANGLE_STRIP:
        for (int i = 0; i + 2 < n; ++i)
            if (i % 2 == 0)
                triangle(i, i + 1, i + 2, i + 2);
            else
                triangle(i + 1, i, i + 2, i + 2);
        break;
    case GL_TRIANGLE_FAN:
        for (int i = 1; i + 1 < n; ++i)
            triangle(0, i, i + 1, i + 1);
        break;
    case GL_QUADS:
        for (int i = 0; i + 3 < n; i += 4) {
            triangle(i, i + 1, i + 3, i + 3, 0b101);
            triangle(i + 1, i + 2, i + 3, i + 3, 0b011);
        }
        break;
    case GL_QUAD_STRIP: {
        // Mesa gives a quad's two triangles in one order when its rasteriser takes the strip
        // as it is, and in the other when its primitive pipeline splits it: for selection and
        // feedback, polygons drawn as lines, and a strip it clips (it has no guard band, so
        // any vertex outside the view volume). Where a folded quad's triangles overlap under
        // blending, the order decides the colour: the other one changed 63 pixels of the
        // translucent twisted strip by up to 13 levels.
        const bool pipeline = !rendering() || gl.a.polygonModes[0] != GL_FILL ||
                              gl.a.polygonModes[1] != GL_FILL || anyVertexOutsideTheView(n);
        for (int i = 0; i + 3 < n; i += 2) {
            if (pipeline)
                triangle(i + 2, i, i + 3, i + 3, 0b101);
            triangle(i, i + 1, i + 3, i + 3, 0b011);
            if (!pipeline)
                triangle(i + 2, i, i + 3, i + 3, 0b101);
        }
        break;
    }
    case GL_POLYGON:
        for (int i = 1; i + 1 < n; ++i)
            triangle(i, i + 1, 0, 0, EdgeFlags(1 | (i + 2 == n ? 2 : 0) | (i == 1 ? 4 : 0)));
        break;
    case GL_LINES:
        esKind = GL_LINES;
        for (int i = 0; i + 1 < n; i += 2)
            line(i, i + 1, i + 1);
        break;
    case GL_LINE_STRIP:
    case GL_LINE_LOOP:
        esKind = GL_LINES;
        for (int i = 0; i + 1 < n; ++i)
            line(i, i + 1, i + 1);
        if (kind == GL_LINE_LOOP && n > 1)
            line(n - 1, 0, 0);
        break;
    default:
        break;
    }
}

// gl.assembled from the split: under flat shading every corner takes its provoking vertex's
// colours.
void expand(unsigned esKind) {
    gl.assembled.clear();
    const size_t corners = esKind == GL_LINES ? 2 : 3;
    const bool flat = gl.a.shadeModel == GL_FLAT;
    for (size_t at = 0; at < gl.indices.size(); ++at) {
        DeviceVertex v = gl.vertices[gl.indices[at]];
        if (flat) {
            const DeviceVertex& p = gl.vertices[size_t(gl.provoking[at / corners])];
            std::memcpy(v.front, p.front, sizeof v.front);
            std::memcpy(v.back, p.back, sizeof v.back);
        }
        gl.assembled.push_back(v);
    }
    // Lines have no facing: GL colours them with the front colour whatever the light model, and
    // not every ES 2 driver calls a line's fragments front-facing.
    if (esKind == GL_LINES)
        for (DeviceVertex& v : gl.assembled)
            std::memcpy(v.back, v.front, sizeof v.back);
}

void assemble(GLenum kind, int n, unsigned& esKind) {
    split(kind, n, esKind);
    expand(esKind);
}

// Lines as GL draws them: 1 pixel wide by ES itself, wider as triangles, which are never
// culled: lines have no facing.
void drawLines(const std::vector<DeviceVertex>& lines) {
    if (rasterLineWidth(gl.a.lineWidth) <= 1) {
        deviceDraw(GL_LINES, lines.data(), int(lines.size()));
        return;
    }
    static std::vector<DeviceVertex> triangles;
    triangles.clear();
    widenLines(lines, rasterLineWidth(gl.a.lineWidth), gl.a.viewport, triangles);
    if (gl.a.cullFace)
        deviceEnable(GL_CULL_FACE, false);
    deviceDraw(GL_TRIANGLES, triangles.data(), int(triangles.size()));
    if (gl.a.cullFace)
        deviceEnable(GL_CULL_FACE, true);
}

// Polygons whose face is drawn in GL_LINE mode as their edges; the others filled.
void drawPolygonLines() {
    const Attributes& a = gl.a;
    const bool cullFront =
        a.cullFace && (a.cullFaceMode == GL_FRONT || a.cullFaceMode == GL_FRONT_AND_BACK);
    const bool cullBack =
        a.cullFace && (a.cullFaceMode == GL_BACK || a.cullFaceMode == GL_FRONT_AND_BACK);
    const PolygonModes modes = {a.polygonModes[0] == GL_LINE,
                                a.polygonModes[1] == GL_LINE,
                                a.frontFace == GL_CCW,
                                cullFront,
                                cullBack,
                                a.viewport};
    static std::vector<DeviceVertex> filled, lines;
    filled.clear();
    lines.clear();
    polygonLines(gl.assembled, gl.edges, modes, filled, lines);
    deviceDraw(GL_TRIANGLES, filled.data(), int(filled.size()));
    drawLines(lines);
}

bool knownPrimitive(GLenum kind) {
    switch (kind) {
    case GL_TRIANGLES:
    case GL_TRIANGLE_STRIP:
    case GL_TRIANGLE_FAN:
    case GL_QUADS:
    case GL_QUAD_STRIP:
    case GL_POLYGON:
    case GL_LINES:
    case GL_LINE_STRIP:
    case GL_LINE_LOOP:
        return true;
    default:
        return false;
    }
}

} // namespace portable_gl::front
