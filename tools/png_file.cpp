// Whole-file writing through a temporary file and a rename; PNG encoding through libpng.
#include "tools/png_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <png.h>
#include <unistd.h>

std::string writeFileWhole(const std::string& path,
                           const std::function<std::string(FILE*)>& write) {
    std::string temporary = path + ".partial-XXXXXX";
    const int fd = mkstemp(&temporary[0]);
    if (fd < 0)
        return "cannot write " + path + ": " + std::strerror(errno);
    FILE* file = fdopen(fd, "wb");
    if (!file) {
        close(fd);
        unlink(temporary.c_str());
        return "cannot write " + path + ": " + std::strerror(errno);
    }

    const std::string encodeError = write(file);
    const bool encoded = encodeError.empty();
    const bool flushed = std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    const int flushErrno = errno;
    const bool closed = std::fclose(file) == 0;

    if (!encoded || !flushed || !closed) {
        unlink(temporary.c_str());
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
                         const std::vector<unsigned char>& rgb) {
    if (width <= 0 || height <= 0 || rgb.size() != size_t(width) * size_t(height) * 3)
        return "no picture to write";
    return writeFileWhole(path, [&](FILE* file) -> std::string {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = png_uint_32(width);
        image.height = png_uint_32(height);
        image.format = PNG_FORMAT_RGB;
        const bool encoded =
            png_image_write_to_stdio(&image, file, 0, rgb.data(), 0, nullptr) != 0;
        const std::string message = encoded ? "" : image.message;
        png_image_free(&image);
        return message;
    });
}
