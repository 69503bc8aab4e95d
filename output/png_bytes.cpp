// PNG's chunks, CRC-32 and zlib's stored blocks with their Adler-32: all a valid PNG needs.
#include "output/png_bytes.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

std::uint32_t crc32(const std::string& bytes, size_t from) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xffffffffu;
    for (size_t i = from; i < bytes.size(); ++i)
        c = table[(c ^ static_cast<unsigned char>(bytes[i])) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

void putBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(char((value >> shift) & 0xff));
}

// Length, type, data and the CRC of type and data.
void putChunk(std::string& out, const char* type, const std::string& data) {
    putBigEndian(out, std::uint32_t(data.size()));
    const size_t typeAt = out.size();
    out.append(type, 4);
    out += data;
    putBigEndian(out, crc32(out, typeAt));
}

} // namespace

std::string pngBytes(int width, int height, const std::vector<unsigned char>& pixels,
                     int channels) {
    if (width <= 0 || height <= 0 || (channels != 3 && channels != 4) ||
        pixels.size() != size_t(width) * size_t(height) * size_t(channels))
        return "";
    // Each row after its filter byte, 0: no filter.
    const size_t rowBytes = size_t(width) * size_t(channels);
    std::string raw;
    raw.reserve((rowBytes + 1) * size_t(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back('\0');
        raw.append(reinterpret_cast<const char*>(pixels.data()) + size_t(y) * rowBytes, rowBytes);
    }

    std::string zlib = {'\x78', '\x01'}; // deflate, 32 KB window, no dictionary
    const size_t largestBlock = 65535;
    size_t from = 0;
    do {
        const size_t length = std::min(largestBlock, raw.size() - from);
        const bool last = from + length == raw.size();
        zlib.push_back(last ? '\x01' : '\x00'); // stored block, final or not
        zlib.push_back(char(length & 0xff));
        zlib.push_back(char(length >> 8));
        zlib.push_back(char(~length & 0xff));
        zlib.push_back(char((~length >> 8) & 0xff));
        zlib.append(raw, from, length);
        from += length;
    } while (from < raw.size());
    std::uint32_t a = 1, b = 0;
    for (unsigned char byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    putBigEndian(zlib, (b << 16) | a);

    std::string header;
    putBigEndian(header, std::uint32_t(width));
    putBigEndian(header, std::uint32_t(height));
    header += {'\x08', channels == 4 ? '\x06' : '\x02', '\0', '\0', '\0'};
    std::string png = "\x89PNG\r\n\x1a\n";
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", zlib);
    putChunk(png, "IEND", "");
    return png;
}
