// PNG's chunks, CRC-32 and zlib's deflate with its Adler-32: all a valid PNG needs.
#include "output/png_bytes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

// Deflate's bits go out least significant first; its Huffman codes most significant first.
class BitWriter {
public:
    explicit BitWriter(std::string& out) : out_(out) {}
    void bits(std::uint32_t value, int count) {
        buffer_ |= std::uint64_t(value) << filled_;
        filled_ += count;
        while (filled_ >= 8) {
            out_.push_back(char(buffer_ & 0xff));
            buffer_ >>= 8;
            filled_ -= 8;
        }
    }
    void code(std::uint32_t code, int length) {
        std::uint32_t reversed = 0;
        for (int i = 0; i < length; ++i)
            reversed |= ((code >> i) & 1u) << (length - 1 - i);
        bits(reversed, length);
    }
    void flush() {
        if (filled_ > 0)
            bits(0, 8 - filled_);
    }

private:
    std::string& out_;
    std::uint64_t buffer_ = 0;
    int filled_ = 0;
};

// A literal byte, the end of the block (256) or a length's code (257 to 285), in deflate's
// fixed Huffman code.
void putSymbol(BitWriter& writer, int symbol) {
    if (symbol < 144)
        writer.code(std::uint32_t(0x30 + symbol), 8);
    else if (symbol < 256)
        writer.code(std::uint32_t(0x190 + symbol - 144), 9);
    else if (symbol < 280)
        writer.code(std::uint32_t(symbol - 256), 7);
    else
        writer.code(std::uint32_t(0xc0 + symbol - 280), 8);
}

void putMatch(BitWriter& writer, int length, int distance) {
    static const int lengthBase[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                       15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                       67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const int lengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                        2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static const int distanceBase[30] = {
        1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
        193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    int l = 28;
    while (lengthBase[l] > length)
        --l;
    putSymbol(writer, 257 + l);
    writer.bits(std::uint32_t(length - lengthBase[l]), lengthExtra[l]);
    int d = 29;
    while (distanceBase[d] > distance)
        --d;
    writer.code(std::uint32_t(d), 5);
    writer.bits(std::uint32_t(distance - distanceBase[d]), d < 4 ? 0 : d / 2 - 1);
}

// One block in the fixed code, matches found through a hash of the next three bytes: a
// picture's flat background and repeated rows shrink to a few bytes a row, which is what
// makes a saved picture small. Never larger than the data by more than an eighth.
std::string fixedCodeDeflate(const std::string& data) {
    constexpr int window = 32768, longest = 258, hashBits = 15, tries = 32;
    std::vector<int> head(size_t(1) << hashBits, -1), previous(window, -1);
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    const int size = int(data.size());
    auto hashAt = [&](int i) {
        return ((std::uint32_t(bytes[i]) << 10) ^ (std::uint32_t(bytes[i + 1]) << 5) ^
                bytes[i + 2]) &
               ((1u << hashBits) - 1);
    };
    auto remember = [&](int i) {
        if (i + 2 >= size)
            return;
        const std::uint32_t h = hashAt(i);
        previous[size_t(i % window)] = head[h];
        head[h] = i;
    };
    std::string out;
    BitWriter writer(out);
    writer.bits(1, 1); // the last block
    writer.bits(1, 2); // fixed Huffman codes
    for (int i = 0; i < size;) {
        int bestLength = 0, bestDistance = 0;
        if (i + 2 < size) {
            const int limit = std::min(longest, size - i);
            int candidate = head[hashAt(i)];
            for (int t = 0; t < tries && candidate >= 0 && i - candidate <= window; ++t) {
                int length = 0;
                while (length < limit && bytes[candidate + length] == bytes[i + length])
                    ++length;
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = i - candidate;
                    if (length == limit)
                        break;
                }
                const int next = previous[size_t(candidate % window)];
                if (next >= candidate)
                    break; // the slot has been reused by a later position
                candidate = next;
            }
        }
        if (bestLength >= 3) {
            putMatch(writer, bestLength, bestDistance);
            for (int k = 0; k < bestLength; ++k)
                remember(i + k);
            i += bestLength;
        } else {
            putSymbol(writer, bytes[i]);
            remember(i);
            ++i;
        }
    }
    putSymbol(writer, 256);
    writer.flush();
    return out;
}

// The same data in stored blocks, for data the fixed code would only make larger.
std::string storedDeflate(const std::string& raw) {
    std::string out;
    const size_t largestBlock = 65535;
    size_t from = 0;
    do {
        const size_t length = std::min(largestBlock, raw.size() - from);
        const bool last = from + length == raw.size();
        out.push_back(last ? '\x01' : '\x00'); // stored block, final or not
        out.push_back(char(length & 0xff));
        out.push_back(char(length >> 8));
        out.push_back(char(~length & 0xff));
        out.push_back(char((~length >> 8) & 0xff));
        out.append(raw, from, length);
        from += length;
    } while (from < raw.size());
    return out;
}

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
    std::string packed = fixedCodeDeflate(raw);
    if (packed.size() > raw.size())
        packed = storedDeflate(raw);
    zlib += packed;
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
