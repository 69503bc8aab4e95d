// PNG reading and writing for tests.
#include "support/png_image.h"

#include <cstdio>
#include <cstdlib>
#include <png.h>

// Rows are stored from the top, so y up is flipped: in a 600-pixel-high image, yUp 0 is row 599
// and yUp 599 is row 0. A point off the image gives -1 in every channel, a value no real byte can
// take, so a comparison against it fails.
std::array<int, 3> RgbImage::at(int x, int yUp) const {
    const int row = height - 1 - yUp;
    if (x < 0 || x >= width || row < 0 || row >= height)
        return {-1, -1, -1};
    // Three bytes a pixel, rows packed with no padding; the sizes are widened to size_t before
    // multiplying.
    const size_t i = (size_t(row) * size_t(width) + size_t(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

RgbImage readPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    RgbImage out;
    // When the file cannot be opened or is not a PNG, the image returned is empty: width and
    // height stay 0.
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return out;
    // The format must be set before PNG_IMAGE_SIZE, which sizes the buffer from it; asking for RGB
    // makes libpng convert the file's own layout to 3 bytes a pixel.
    image.format = PNG_FORMAT_RGB;
    out.width = int(image.width);
    out.height = int(image.height);
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return RgbImage{};
    }
    return out;
}

bool writePng(const std::string& path, const RgbImage& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = PNG_FORMAT_RGB;
    // A row stride of 0 tells libpng the rows are packed at width * 3 bytes, as `rgb` holds them.
    return png_image_write_to_file(&png, path.c_str(), 0, image.rgb.data(), 0, nullptr) != 0;
}

// The tolerance is inclusive: channels 100 and 103 are near at tolerance 3.
bool near(const std::array<int, 3>& a, const std::array<int, 3>& b, int tolerance) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[size_t(i)] - b[size_t(i)]) > tolerance)
            return false;
    return true;
}
