// Draws the probe scenes through the portable layer on ES 2 and writes each one's pixels to a
// file of raw RGB rows (bottom row first). Linked against the layer, never the system's libGL.
// Usage: portable_gl_probe DIRECTORY       writes DIRECTORY/<index>.rgb for every scene
//        portable_gl_probe --refuse        makes a call the layer refuses and lists the refusals
//        portable_gl_probe --matrices      prints the matrices of each matrix case, one line each
//        portable_gl_probe --modes         prints each selection and feedback case, one line each
//        portable_gl_probe --depths        prints the depths each depth case reads, one line each
//        portable_gl_probe --stroke-measures  prints the stroke font's widths and advances
#include "portable_gl/portable_gl.h"
#include "probe_modes.h"
#include "probe_scenes.h"

#include <GL/gl.h>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr,
                     "usage: %s DIRECTORY | --refuse | --matrices | --modes | --depths | "
                     "--stroke-measures\n",
                     argv[0]);
        return 2;
    }
    std::string error;
    if (!portable_gl::openPbuffer(probe::size, probe::size, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const std::string argument = argv[1];
    if (argument == "--refuse") {
        const unsigned char rgba[4] = {1, 2, 3, 4};
        glTexImage2D(GL_TEXTURE_2D, 0, 4, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        glTexImage2D(GL_TEXTURE_2D, 0, 4, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        // Depth is read only from a small scissored square: ES 2 cannot read the whole.
        glClear(GL_DEPTH_BUFFER_BIT);
        GLfloat depth = 0;
        glReadPixels(0, 0, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
        // Outlined polygons are drawn, never fed back.
        GLfloat feedback[64];
        glFeedbackBuffer(64, GL_3D, feedback);
        glRenderMode(GL_FEEDBACK);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        glBegin(GL_TRIANGLES);
        glVertex3f(0, 0, 0);
        glVertex3f(0.5f, 0, 0);
        glVertex3f(0, 0.5f, 0);
        glEnd();
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glRenderMode(GL_RENDER);
        for (const auto& [call, count] : portable_gl::refusedCalls())
            std::printf("%s %d\n", call.c_str(), count);
        return 0;
    }
    if (argument == "--matrices") {
        for (const probe::MatrixCase& matrixCase : probe::matrixCases()) {
            matrixCase.set();
            for (double value : probe::readMatrices())
                std::printf("%.9g ", value);
            std::printf("\n");
        }
        return portable_gl::refusedCalls().empty() ? 0 : 3;
    }
    if (argument == "--modes") {
        for (const probe::ModeCase& modeCase : probe::modeCases()) {
            for (double value : probe::runModeCase(modeCase))
                std::printf("%.9g ", value);
            std::printf("\n");
        }
        return portable_gl::refusedCalls().empty() ? 0 : 3;
    }
    if (argument == "--depths") {
        for (const probe::DepthCase& depthCase : probe::depthCases()) {
            for (float value : probe::runDepthCase(depthCase))
                std::printf("%.9g ", double(value));
            std::printf("\n");
        }
        return portable_gl::refusedCalls().empty() ? 0 : 3;
    }
    if (argument == "--stroke-measures") {
        // Hexadecimal floats: read back bit for bit.
        for (double value : probe::strokeMeasures())
            std::printf("%a\n", value);
        return portable_gl::refusedCalls().empty() ? 0 : 3;
    }
    const std::vector<probe::Scene>& scenes = probe::scenes();
    std::vector<unsigned char> pixels(size_t(probe::size) * probe::size * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (size_t index = 0; index < scenes.size(); ++index) {
        scenes[index].draw();
        glFinish();
        glReadPixels(0, 0, probe::size, probe::size, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        const std::string path = argument + "/" + std::to_string(index) + ".rgb";
        FILE* file = std::fopen(path.c_str(), "wb");
        if (!file || std::fwrite(pixels.data(), 1, pixels.size(), file) != pixels.size()) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::fclose(file);
    }
    // The scenes use implemented calls only; a refusal here is a fault of the layer.
    const auto refused = portable_gl::refusedCalls();
    for (const auto& [call, count] : refused)
        std::fprintf(stderr, "refused: %s (%d)\n", call.c_str(), count);
    portable_gl::closePbuffer();
    return refused.empty() ? 0 : 3;
}
