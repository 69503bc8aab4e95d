// A build tool, not part of the layer: records the Roman stroke font as the system's freeglut
// draws it, and writes the glyph table the layer compiles. Each character is drawn with
// glutStrokeCharacter in feedback mode, under matrices and a viewport that make window
// coordinates equal object coordinates bit for bit (scales by powers of two, no offset), so
// the line strips come back exactly as freeglut gave them; the advance is the translation
// freeglut leaves on the model-view, and the width what glutStrokeWidth returns.
// Usage: record_stroke_font OUTPUT.cpp  (needs an X display: the build runs it under Xvfb)
#include <GL/freeglut.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int characters = 256; // every byte the drawing code can pass
constexpr int half = 1024;      // window coordinates from -half to half, as object ones

struct Glyph {
    std::vector<std::vector<GLfloat>> strips; // x, y pairs
    GLfloat advance = 0;
    int width = 0;
};

// Draws under feedback and returns the tokens; the model-view's x translation afterwards too.
std::vector<GLfloat> feedback(void (*draw)(int), int argument, GLfloat& translation) {
    std::vector<GLfloat> buffer(1 << 16);
    glLoadIdentity();
    glFeedbackBuffer(GLsizei(buffer.size()), GL_2D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw(argument);
    GLfloat matrix[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
    translation = matrix[12];
    const GLint count = glRenderMode(GL_RENDER);
    buffer.resize(count < 0 ? 0 : size_t(count));
    return buffer;
}

// Line strips from GL_2D tokens: a reset token starts a strip (GL resets the stipple at each
// glBegin), and a segment that does not start where the last ended starts one too.
bool strips(const std::vector<GLfloat>& tokens, Glyph& glyph) {
    for (size_t at = 0; at < tokens.size();) {
        const GLenum token = GLenum(tokens[at]);
        if ((token != GL_LINE_TOKEN && token != GL_LINE_RESET_TOKEN) || at + 5 > tokens.size())
            return false;
        const GLfloat* v = &tokens[at + 1];
        auto& all = glyph.strips;
        if (token == GL_LINE_RESET_TOKEN || all.empty() ||
            all.back()[all.back().size() - 2] != v[0] || all.back().back() != v[1])
            all.push_back({v[0], v[1]});
        all.back().push_back(v[2]);
        all.back().push_back(v[3]);
        at += 5;
    }
    return true;
}

void strokeCharacter(int character) {
    glutStrokeCharacter(GLUT_STROKE_ROMAN, character);
}

// Values that need every bit of a float, to check that feedback returns them unchanged.
const GLfloat probeLine[4] = {24.7619f, -33.3333f, 104.762f, 119.0477f};

void probeLineDraw(int) {
    glBegin(GL_LINES);
    glVertex2f(probeLine[0], probeLine[1]);
    glVertex2f(probeLine[2], probeLine[3]);
    glEnd();
}

std::string literal(GLfloat value) {
    char text[48];
    std::snprintf(text, sizeof text, "%af", double(value));
    return text;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    const std::string output = argv[1];
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB);
    glutInitWindowSize(16, 16);
    glutCreateWindow("stroke font recorder");
    glViewport(-half, -half, 2 * half, 2 * half);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-half, half, -half, half, -1, 1);
    glMatrixMode(GL_MODELVIEW);

    GLfloat translation = 0;
    const std::vector<GLfloat> check = feedback(probeLineDraw, 0, translation);
    if (check.size() != 5 || check[1] != probeLine[0] || check[2] != probeLine[1] ||
        check[3] != probeLine[2] || check[4] != probeLine[3]) {
        std::fprintf(stderr, "record_stroke_font: feedback does not return coordinates exactly "
                             "on this GL; the glyphs would be off\n");
        return 1;
    }

    std::vector<Glyph> glyphs(characters);
    for (int c = 0; c < characters; ++c) {
        Glyph& glyph = glyphs[size_t(c)];
        if (!strips(feedback(strokeCharacter, c, glyph.advance), glyph)) {
            std::fprintf(stderr,
                         "record_stroke_font: character %d gave feedback other than "
                         "lines\n",
                         c);
            return 1;
        }
        glyph.width = glutStrokeWidth(GLUT_STROKE_ROMAN, c);
    }
    if (glyphs['A'].strips.empty() || glyphs['A'].width <= 0) {
        std::fprintf(stderr, "record_stroke_font: freeglut drew nothing for 'A'\n");
        return 1;
    }

    const std::string partial = output + ".partial";
    FILE* file = std::fopen(partial.c_str(), "w");
    if (!file) {
        std::fprintf(stderr, "record_stroke_font: cannot write %s\n", partial.c_str());
        return 1;
    }
    std::fprintf(file, "// Generated at build time by record_stroke_font from the system's "
                       "freeglut: do not edit.\n"
                       "#include \"portable_gl/stroke_font.h\"\n\n"
                       "namespace portable_gl {\n\n"
                       "const float strokePoints[] = {\n");
    int points = 0, stripCount = 0;
    std::vector<int> firstStrip, stripStarts, stripLengths;
    for (const Glyph& glyph : glyphs) {
        firstStrip.push_back(stripCount);
        for (const auto& strip : glyph.strips) {
            stripStarts.push_back(points);
            stripLengths.push_back(int(strip.size() / 2));
            for (size_t k = 0; k < strip.size(); k += 2)
                std::fprintf(file, "    %s, %s,\n", literal(strip[k]).c_str(),
                             literal(strip[k + 1]).c_str());
            points += int(strip.size() / 2);
            ++stripCount;
        }
    }
    std::fprintf(file, "    0.0f};\n\nconst StrokeStrip strokeStrips[] = {\n");
    for (size_t s = 0; s < stripStarts.size(); ++s)
        std::fprintf(file, "    {%d, %d},\n", stripStarts[s], stripLengths[s]);
    std::fprintf(file, "    {0, 0}};\n\nconst StrokeGlyph strokeGlyphs[%d] = {\n", characters);
    for (int c = 0; c < characters; ++c) {
        const Glyph& glyph = glyphs[size_t(c)];
        std::fprintf(file, "    {%d, %d, %s, %d}, // %d\n", firstStrip[size_t(c)],
                     int(glyph.strips.size()), literal(glyph.advance).c_str(), glyph.width, c);
    }
    std::fprintf(file, "};\n\n} // namespace portable_gl\n");
    if (std::fclose(file) != 0 || std::rename(partial.c_str(), output.c_str()) != 0) {
        std::fprintf(stderr, "record_stroke_font: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}
