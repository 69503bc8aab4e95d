// The real drawing code through the portable layer: the map exhibit's picks and the Moebius
// exhibits' captured models, printed for the GL test to compare with the driver's. Its drawing
// libraries are linked to the layer instead of libGL. Usage: portable_gl_exhibit_probe --picks |
// --hits | --model | --triangles
#include "exhibit_cases.h"
#include "portable_gl/portable_gl.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    const std::string argument = argc == 2 ? argv[1] : "";
    if (argument != "--picks" && argument != "--hits" && argument != "--model" &&
        argument != "--triangles") {
        std::fprintf(stderr, "usage: %s --picks | --hits | --model | --triangles\n", argv[0]);
        return 2;
    }
    std::string error;
    if (!portable_gl::openPbuffer(exhibit::width, exhibit::height, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (argument == "--picks")
        for (int pick : exhibit::mapPicks())
            std::printf("%d ", pick);
    else if (argument == "--triangles")
        for (long count : exhibit::frameTriangles())
            std::printf("%ld ", count);
    else if (argument == "--hits")
        for (double value : exhibit::mapHitRecords())
            std::printf("%.10g ", value);
    else
        for (const char* key : exhibit::modelExhibits()) {
            for (double value : exhibit::model(key))
                std::printf("%.9g ", value);
            std::printf("\n");
        }
    std::printf("\n");
    const auto refused = portable_gl::refusedCalls();
    for (const auto& [call, count] : refused)
        std::fprintf(stderr, "refused: %s (%d)\n", call.c_str(), count);
    portable_gl::closePbuffer();
    return refused.empty() ? 0 : 3;
}
