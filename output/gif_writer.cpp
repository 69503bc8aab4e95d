// GIF encoding through giflib, with the colours of each frame chosen by libimagequant.
#include "output/gif_writer.h"

#include <gif_lib.h>
#include <libimagequant.h>
#include <vector>

namespace {

// Output callback for giflib: the constructor passes `file` to EGifOpen, so UserData holds it
// here. It returns the byte count fwrite took, so a short write comes back as less than `length`.
int writeToFile(GifFileType* gif, const GifByteType* bytes, int length) {
    FILE* file = static_cast<FILE*>(gif->UserData);
    return int(std::fwrite(bytes, 1, size_t(length), file));
}

// RGBA for the quantiser: alpha kept only as fully shown or fully hidden, hidden pixels all
// one colour so that they share one palette entry.
std::vector<unsigned char> quantiserInput(const Picture& picture) {
    // Multiplies in size_t so that a large frame's pixel count does not overflow int. Each pixel
    // then starts at i * channels in the source and at i * 4 in the result.
    const size_t count = size_t(picture.width) * size_t(picture.height);
    std::vector<unsigned char> rgba(count * 4);
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* p = &picture.pixels[i * size_t(picture.channels)];
        // Three-channel pixels are always shown. With alpha, 128 or more is shown and 127 or less
        // is hidden.
        const bool shown = picture.channels == 3 || p[3] >= 128;
        for (int c = 0; c < 3; ++c)
            rgba[i * 4 + c] = shown ? p[c] : 0;
        // Hidden pixels all become 0,0,0,0, so the quantiser sees them as a single colour.
        rgba[i * 4 + 3] = shown ? 255 : 0;
    }
    return rgba;
}

} // namespace

GifWriter::GifWriter(FILE* file, int width, int height, int delayCentiseconds)
    : width_(width), height_(height), delay_(delayCentiseconds) {
    int code = 0;
    // On failure gif_ stays null and error_ is set, so addFrame and finish return that message and
    // the destructor closes nothing.
    gif_ = EGifOpen(file, writeToFile, &code);
    if (!gif_) {
        error_ = std::string("GIF encoder: ") + GifErrorString(code);
        return;
    }
    // Asks giflib for the GIF89 header, which the graphics control and application extensions
    // written below belong to.
    EGifSetGifVersion(gif_, true);
    // No global colour map: each frame in addFrame carries its own local map of 256 entries.
    if (EGifPutScreenDesc(gif_, width, height, 8, 0, nullptr) == GIF_ERROR) {
        fail("GIF header", gif_->Error);
        return;
    }
    // Loop forever, as a film on a slide or a page should.
    const GifByteType application[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    const GifByteType loop[] = {1, 0, 0};
    // A constructor cannot return an error, so the failure is only recorded in error_; every later
    // addFrame and finish returns it.
    if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, sizeof application, application) == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, sizeof loop, loop) == GIF_ERROR ||
        EGifPutExtensionTrailer(gif_) == GIF_ERROR)
        fail("GIF loop", gif_->Error);
}

GifWriter::~GifWriter() {
    if (gif_)
        EGifCloseFile(gif_, nullptr);
}

// Keeps the first error only, so later failures do not hide the cause. GifErrorString can yield
// null, in which case the generic text is used.
std::string GifWriter::fail(const std::string& what, int code) {
    if (error_.empty())
        error_ = what + ": " + (GifErrorString(code) ? GifErrorString(code) : "GIF error");
    return error_;
}

std::string GifWriter::addFrame(const Picture& picture) {
    if (!error_.empty())
        return error_;
    // A frame after finish also lands here, because finish leaves gif_ null.
    if (!gif_ || picture.width != width_ || picture.height != height_)
        return error_ = "GIF frame of the wrong size";
    std::vector<unsigned char> rgba = quantiserInput(picture);
    // One palette index per pixel, filled by liq_write_remapped_image.
    std::vector<unsigned char> indices(rgba.size() / 4);

    liq_attr* attributes = liq_attr_create();
    liq_image* image = liq_image_create_rgba(attributes, rgba.data(), width_, height_, 0);
    liq_result* result = nullptr;
    // The checks short-circuit: quantising runs only when the image was made, and remapping only
    // when quantising succeeded. On failure result may still be null, which the release below
    // checks for.
    if (!image || liq_image_quantize(image, attributes, &result) != LIQ_OK ||
        liq_write_remapped_image(result, image, indices.data(), indices.size()) != LIQ_OK)
        error_ = "the colours of a frame could not be reduced";
    GifColorType colours[256] = {};
    int transparent = NO_TRANSPARENT_COLOR;
    if (error_.empty()) {
        const liq_palette* palette = liq_get_palette(result);
        // Entries past palette->count stay black. The first entry with alpha below 128 becomes the
        // frame's transparent index; since quantiserInput gives only alpha 0 or 255, that is the
        // entry the hidden pixels share.
        for (unsigned i = 0; i < palette->count && i < 256; ++i) {
            colours[i] = {palette->entries[i].r, palette->entries[i].g, palette->entries[i].b};
            if (palette->entries[i].a < 128 && transparent == NO_TRANSPARENT_COLOR)
                transparent = int(i);
        }
    }
    // All three libimagequant objects are released before any return, whether or not quantising
    // succeeded.
    if (result)
        liq_result_destroy(result);
    if (image)
        liq_image_destroy(image);
    liq_attr_destroy(attributes);
    if (!error_.empty())
        return error_;

    GraphicsControlBlock control{};
    // Transparent pixels must show the page, not the previous frame.
    control.DisposalMode =
        transparent == NO_TRANSPARENT_COLOR ? DISPOSE_DO_NOT : DISPOSE_BACKGROUND;
    control.UserInputFlag = false;
    // In hundredths of a second, as given to the constructor.
    control.DelayTime = delay_;
    control.TransparentColor = transparent;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) == GIF_ERROR)
        return fail("GIF frame", gif_->Error);

    ColorMapObject* map = GifMakeMapObject(256, colours);
    const bool described =
        map && EGifPutImageDesc(gif_, 0, 0, width_, height_, false, map) != GIF_ERROR;
    GifFreeMapObject(map);
    if (!described)
        return fail("GIF frame", gif_->Error);
    // Writes rows top first, each row being width_ indices taken from the remapped buffer. The
    // frame is not interlaced, because EGifPutImageDesc was given false.
    for (int y = 0; y < height_; ++y)
        if (EGifPutLine(gif_, &indices[size_t(y) * size_t(width_)], width_) == GIF_ERROR)
            return fail("GIF frame", gif_->Error);
    return "";
}

std::string GifWriter::finish() {
    if (!gif_)
        return error_;
    int code = 0;
    // Nulling gif_ stops the destructor from closing a second time. A repeated finish then returns
    // only the stored error.
    const bool closed = EGifCloseFile(gif_, &code) != GIF_ERROR;
    gif_ = nullptr;
    if (!closed && error_.empty())
        error_ = std::string("GIF end: ") + GifErrorString(code);
    return error_;
}
