/*
 * Builds the file in memory as one string. EncodePng gathers the pixel rows, Zlib wraps them as a
 * stream with an Adler checksum of the raw rows, and Chunk wraps that again with a length and a
 * CRC. Numbers of four bytes go high byte first through Big32, while the block lengths inside Zlib
 * go low byte first.
 */
#include "Png.h"

#include <array>
#include <cstdint>

namespace {

std::uint32_t Crc(const std::string& bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes)
        c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string Big32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

std::string Chunk(const std::string& type, const std::string& data) {
    // The CRC covers type and data together, while the length counts the data alone.
    const std::string body = type + data;
    return Big32(static_cast<std::uint32_t>(data.size())) + body + Big32(Crc(body));
}

// A zlib stream of stored deflate blocks.
std::string Zlib(const std::string& raw) {
    std::string out = "\x78\x01";
    std::size_t at = 0;
    // A stored block's length has 16 bits, so 70000 bytes become blocks of 65535 and 4465, the
    // second marked last. The test comes at the end so that empty input still gets its one final
    // block.
    do {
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
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    return out + Big32((b << 16) | a);
}

}  // namespace

std::string EncodePng(const Image& image) {
    std::string header = Big32(static_cast<std::uint32_t>(image.width)) + Big32(static_cast<std::uint32_t>(image.height));
    header += std::string{8, 2, 0, 0, 0};
    std::string raw;
    const std::size_t row = static_cast<std::size_t>(image.width) * 3;
    for (int y = 0; y < image.height; ++y) {
        // Each row starts with filter type 0: its bytes are stored unchanged.
        raw += '\0';
        raw.append(reinterpret_cast<const char*>(image.rgb.data()) + static_cast<std::size_t>(y) * row, row);
    }
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", Zlib(raw)) + Chunk("IEND", "");
}
