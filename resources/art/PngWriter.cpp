/*
 * Builds a PNG file in memory: the signature, then the IHDR, IDAT and IEND chunks. EncodePng puts
 * a filter byte before each pixel row, StoredZlib wraps the rows in a zlib stream, and PutChunk
 * adds length and checksum. PNG and zlib numbers go high byte first, but the deflate block lengths
 * inside go low byte first.
 */
#include "PngWriter.h"

#include <algorithm>
#include <array>

namespace {

std::uint32_t Crc32(const std::string& bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t Adler32(const std::string& bytes) {
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : bytes) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void PutBigEndian(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += char((v >> shift) & 0xFF);
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutBigEndian(out, std::uint32_t(data.size()));
    // The CRC covers type and data but not the length, so those two are joined first.
    std::string body = std::string(type, 4) + data;
    out += body;
    PutBigEndian(out, Crc32(body));
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::string StoredZlib(const std::string& raw) {
    std::string out = "\x78\x01";
    std::size_t pos = 0;
    // The body runs once even for empty input, since the stream needs a final block.
    do {
        std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        // A block's length has 16 bits: 70000 bytes become 65535 with flag 0, then 4465 with flag
        // 1.
        bool last = pos + n == raw.size();
        out += char(last ? 1 : 0);
        out += char(n & 0xFF);
        out += char(n >> 8);
        // Deflate wants the length repeated as its complement.
        out += char(~n & 0xFF);
        out += char((~n >> 8) & 0xFF);
        out.append(raw, pos, n);
        pos += n;
    } while (pos < raw.size());
    PutBigEndian(out, Adler32(raw));
    return out;
}

}  // namespace

std::string EncodePng(const RgbaImage& image) {
    std::string raw;
    raw.reserve(std::size_t(image.height) * (image.width * 4 + 1));
    for (int y = 0; y < image.height; ++y) {
        raw += '\0';  // filter: none
        raw.append(reinterpret_cast<const char*>(&image.pixels[std::size_t(y) * image.width * 4]), image.width * 4);
    }
    std::string header;
    PutBigEndian(header, std::uint32_t(image.width));
    PutBigEndian(header, std::uint32_t(image.height));
    header += "\x08\x06";         // 8 bits, RGBA
    // Built by count, because appending a literal would stop at its first zero byte.
    header += std::string(3, 0);  // deflate, adaptive filtering, no interlace

    std::string png = "\x89PNG\r\n\x1a\n";
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", StoredZlib(raw));
    PutChunk(png, "IEND", "");
    return png;
}
