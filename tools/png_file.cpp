// Safe file writing with a temporary file and a rename, and PNG encoding through libpng.
#include "tools/png_file.h"

#include <cerrno>
#include <cstring>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

// Writes the content into a temporary file beside path and renames it over path only when writing,
// flushing and closing all succeeded. Readers see either the old file or the whole new one. On any
// failure the temporary file is removed and a one-line message comes back; success returns an
// empty string.
std::string writeFileReplacing(const std::string& path,
                               const std::function<std::string(FILE*)>& writeContent) {
    std::string temporary = path + ".partial-XXXXXX";
    // mkstemp replaces the six X characters in place and creates the file. Because the name only
    // extends path, the temporary file sits in the same directory, so the final rename stays
    // within one filesystem.
    const int fd = mkstemp(&temporary[0]);
    if (fd < 0)
        return "cannot write " + path + ": " + std::strerror(errno);
    // The temporary name is private (0600); the finished file gets what any new file would.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    FILE* file = fdopen(fd, "wb");
    if (!file) {
        close(fd);
        unlink(temporary.c_str());
        return "cannot write " + path + ": " + std::strerror(errno);
    }

    const std::string encodeError = writeContent(file);
    const bool encoded = encodeError.empty();
    // fsync runs before the rename, so the data is on disk before the name points at it.
    const bool flushed = std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    // errno is kept before fclose, which could overwrite it.
    const int flushErrno = errno;
    const bool closed = std::fclose(file) == 0;

    if (!encoded || !flushed || !closed) {
        unlink(temporary.c_str());
        // The encoder's own message takes precedence over a flush or close error.
        return "cannot write " + path + ": " +
               (!encoded ? encodeError : std::string(std::strerror(flushErrno)));
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string reason = std::strerror(errno);
        unlink(temporary.c_str());
        return "cannot write " + path + ": " + reason;
    }
    return "";
}

std::string writePngFile(const std::string& path, int width, int height,
                         const std::vector<unsigned char>& pixels, int channels) {
    // Needs exactly width × height × channels bytes: 800×600 RGB is 1,440,000.
    if (width <= 0 || height <= 0 || (channels != 3 && channels != 4) ||
        pixels.size() != size_t(width) * size_t(height) * size_t(channels))
        return "no picture to write";
    return writeFileReplacing(path, [&](FILE* file) -> std::string {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = png_uint_32(width);
        image.height = png_uint_32(height);
        image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
        const bool encoded =
            png_image_write_to_stdio(&image, file, 0, pixels.data(), 0, nullptr) != 0;
        // The message is copied before png_image_free releases the image's state, which happens on
        // failure as well.
        const std::string error = encoded ? "" : image.message;
        png_image_free(&image);
        return error;
    });
}
