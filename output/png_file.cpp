// PNG encoding through libpng, into a whole-or-nothing output file.
#include "output/png_file.h"

#include <png.h>

#include "output/atomic_output.h"

std::string writePngFile(const std::string& path, int width, int height,
                         const std::vector<unsigned char>& pixels, int channels) {
    // The picture is checked before any file is touched, so a bad picture leaves `path` as it was.
    if (width <= 0 || height <= 0 || (channels != 3 && channels != 4) ||
        pixels.size() != size_t(width) * size_t(height) * size_t(channels))
        return "no picture to write";
    return writeFileAtomically(path, [&](std::FILE* file) -> std::string {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = png_uint_32(width);
        image.height = png_uint_32(height);
        image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
        // Uses libpng's simplified API, which writes straight to the temporary file; row stride 0
        // means tightly packed rows. On failure image.message holds libpng's text, and
        // png_image_free releases the encoder either way.
        const bool encoded =
            png_image_write_to_stdio(&image, file, 0, pixels.data(), 0, nullptr) != 0;
        const std::string error = encoded ? "" : image.message;
        png_image_free(&image);
        return error;
    });
}
