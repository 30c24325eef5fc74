/*
 * Builds a PNG file in a string: the signature, a header chunk, one chunk of image data and an end
 * chunk. The rows are joined first, then wrapped as a zlib stream, then framed with length and
 * checksum.
 */
#include "PngFile.h"

#include <algorithm>

#include "Crc32.h"

namespace {

std::string Big32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

std::string Chunk(const std::string& type, const std::string& data) {
    // The checksum covers the type and the data, the length before them the data alone.
    const std::string body = type + data;
    return Big32(static_cast<std::uint32_t>(data.size())) + body + Big32(Crc32(body));
}

// A zlib stream of stored deflate blocks.
std::string Zlib(const std::string& raw) {
    std::string out = "\x78\x01";
    std::size_t at = 0;
    // The body runs once even for empty input, as the stream needs a final block.
    do {
        // A stored block's length has 16 bits: 70000 bytes become blocks of 65535 and 4465.
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        out += static_cast<char>(last ? 1 : 0);
        out += static_cast<char>(n & 0xFF);
        out += static_cast<char>(n >> 8);
        out += static_cast<char>(~n & 0xFF);
        out += static_cast<char>((~n >> 8) & 0xFF);
        out.append(raw, at, n);
        at += n;
    } while (at < raw.size());
    // Adler-32 of the uncompressed bytes, which ends the zlib stream.
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    return out + Big32((b << 16) | a);
}

}  // namespace

std::string EncodePng(int width, int height, PngPixels pixels, const std::uint8_t* data) {
    const bool alpha = pixels == PngPixels::Rgba;
    std::string header = Big32(static_cast<std::uint32_t>(width)) + Big32(static_cast<std::uint32_t>(height));
    header += std::string{8, alpha ? '\x06' : '\x02', 0, 0, 0};
    std::string raw;
    const std::size_t row = static_cast<std::size_t>(width) * (alpha ? 4 : 3);
    raw.reserve(static_cast<std::size_t>(height) * (row + 1));
    for (int y = 0; y < height; ++y) {
        // Each row starts with its filter type, 0 for none.
        raw += '\0';
        raw.append(reinterpret_cast<const char*>(data) + static_cast<std::size_t>(y) * row, row);
    }
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", Zlib(raw)) + Chunk("IEND", "");
}
