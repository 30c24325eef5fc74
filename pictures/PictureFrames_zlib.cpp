/*
 * Reads PNG files into RGB frames, scales frames down and writes them out as one PNG, with zlib
 * doing the compression. Decoding gathers the IDAT data, inflates it to exactly the size the
 * header implies, undoes the row filters and drops alpha. Encoding goes the other way, through
 * RawRows, Deflated and AppendChunk. The functions share no state and hand byte strings to one
 * another.
 */
#include "PictureFrames.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "Crc32.h"

namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
// Spelled out because the array above also holds the literal's closing null byte.
constexpr std::size_t kSignatureSize = 8;

// The caller makes sure that four bytes exist from `at` on. Each goes through unsigned char first:
// a plain char of 0x80 or more may be negative, and its sign would fill the higher bits.
std::uint32_t ReadBig32(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

void AppendBig32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xff);
}

void AppendBig16(std::string& out, std::uint32_t value) {
    out += static_cast<char>((value >> 8) & 0xff);
    out += static_cast<char>(value & 0xff);
}

// The length counts the data alone, while the checksum covers type and data together, so the two
// are joined first. Empty data still makes a chunk of 12 bytes. `type` must have four characters.
void AppendChunk(std::string& out, const char* type, const std::string& data) {
    AppendBig32(out, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    AppendBig32(out, Crc32(typed));
}

// `size` goes in as the room available and comes back as the bytes produced. Too much data makes
// uncompress fail and too little leaves `size` short, so a returned string has exactly `expected`
// bytes and callers may index all of them.
std::optional<std::string> Inflated(const std::string& compressed, std::size_t expected) {
    std::string out(expected, '\0');
    uLongf size = static_cast<uLongf>(expected);
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(compressed.data()),
                   static_cast<uLong>(compressed.size())) != Z_OK ||
        size != expected)
        return std::nullopt;
    return out;
}

std::string Deflated(const std::string& raw) {
    // The bound covers the worst case for this input; compress2 then sets `size` to the real
    // length, to which the string is cut.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), Z_BEST_SPEED);
    out.resize(size);
    return out;
}

// Picks the neighbour nearest to a + b - c, with ties going to a, then b, as the PNG format
// requires. For 10, 20 and 12, p is 18 and the distances are 8, 2 and 6, so the answer is 20.
int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = p > a ? p - a : a - p, pb = p > b ? p - b : b - p, pc = p > c ? p - c : c - p;
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes the filter of every row in place; false for an unknown filter.
bool Unfiltered(std::string& data, std::size_t rowBytes, std::size_t rows, std::size_t pixelBytes) {
    // The first row has no row above it, and the filters count that as zeros. Later it holds the
    // row just undone, not its filtered bytes.
    std::vector<std::uint8_t> previous(rowBytes, 0);
    for (std::size_t y = 0; y < rows; ++y) {
        auto* row = reinterpret_cast<std::uint8_t*>(&data[y * (rowBytes + 1)]);
        const std::uint8_t filter = row[0];
        std::uint8_t* pixels = row + 1;
        for (std::size_t x = 0; x < rowBytes; ++x) {
            // The same channel one pixel back, already undone because the loop runs left to right
            // in place. The first pixel has no left neighbour and takes 0.
            const int left = x >= pixelBytes ? pixels[x - pixelBytes] : 0;
            const int up = previous[x];
            const int upLeft = x >= pixelBytes ? previous[x - pixelBytes] : 0;
            switch (filter) {
            case 0: break;
            // The sums wrap at 256, as the filters need: 250 + 10 gives 4.
            case 1: pixels[x] = static_cast<std::uint8_t>(pixels[x] + left); break;
            case 2: pixels[x] = static_cast<std::uint8_t>(pixels[x] + up); break;
            // The sum is an int, so it does not wrap before it is halved: 200 and 100 average to
            // 150.
            case 3: pixels[x] = static_cast<std::uint8_t>(pixels[x] + (left + up) / 2); break;
            case 4: pixels[x] = static_cast<std::uint8_t>(pixels[x] + Paeth(left, up, upLeft)); break;
            default: return false;
            }
        }
        std::memcpy(previous.data(), pixels, rowBytes);
    }
    return true;
}

// The rows of a frame, each after filter byte 0.
std::string RawRows(const RgbFrame& frame) {
    const std::size_t rowBytes = static_cast<std::size_t>(frame.width) * 3;
    std::string raw;
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(frame.height));
    for (std::int32_t y = 0; y < frame.height; ++y) {
        raw += '\0';
        raw.append(reinterpret_cast<const char*>(frame.rgb.data()) + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    }
    return raw;
}

}  // namespace

std::optional<RgbFrame> DecodeRgbPng(const std::string& file) {
    if (file.size() < kSignatureSize || file.compare(0, kSignatureSize, kSignature, kSignatureSize) != 0)
        return std::nullopt;
    RgbFrame frame;
    std::size_t pixelBytes = 0;
    std::string compressed;
    // Twelve bytes are the length, type and checksum around a chunk's data. This condition also
    // keeps the subtraction in the length check below from going under zero.
    for (std::size_t at = kSignatureSize; at + 12 <= file.size();) {
        const std::uint32_t length = ReadBig32(file, at);
        if (length > file.size() - at - 12)
            return std::nullopt;
        const std::string type = file.substr(at + 4, 4);
        const std::size_t data = at + 8;
        if (type == "IHDR" && length >= 13) {
            frame.width = static_cast<std::int32_t>(ReadBig32(file, data));
            frame.height = static_cast<std::int32_t>(ReadBig32(file, data + 4));
            const int depth = static_cast<unsigned char>(file[data + 8]);
            const int colour = static_cast<unsigned char>(file[data + 9]);
            const int interlace = static_cast<unsigned char>(file[data + 12]);
            // A width or height with its top bit set turns negative in the cast and is refused
            // here. The upper bound keeps the inflated size to at most (4096 * 4 + 1) * 4096
            // bytes, about 67 million.
            if (depth != 8 || (colour != 2 && colour != 6) || interlace != 0 || frame.width <= 0 ||
                frame.height <= 0 || frame.width > 4096 || frame.height > 4096)
                return std::nullopt;
            pixelBytes = colour == 2 ? 3 : 4;
        } else if (type == "IDAT") {
            // One compressed stream may be split over several IDAT chunks, so they are joined
            // before anything is inflated.
            compressed.append(file, data, length);
        } else if (type == "IEND") {
            break;
        }
        at = data + length + 4;
    }
    // Still 0 when no IHDR chunk was accepted.
    if (pixelBytes == 0)
        return std::nullopt;
    const std::size_t rowBytes = static_cast<std::size_t>(frame.width) * pixelBytes;
    const auto rows = static_cast<std::size_t>(frame.height);
    // Each row has one filter byte in front: 320 by 240 in RGB gives (960 + 1) * 240 = 230640
    // bytes.
    std::optional<std::string> data = Inflated(compressed, (rowBytes + 1) * rows);
    if (!data || !Unfiltered(*data, rowBytes, rows, pixelBytes))
        return std::nullopt;
    frame.rgb.resize(static_cast<std::size_t>(frame.width) * rows * 3);
    // The + 1 steps over the row's filter byte, and taking three of every pixelBytes bytes leaves
    // the alpha out.
    for (std::size_t y = 0; y < rows; ++y)
        for (std::size_t x = 0; x < static_cast<std::size_t>(frame.width); ++x)
            for (std::size_t c = 0; c < 3; ++c)
                frame.rgb[(y * static_cast<std::size_t>(frame.width) + x) * 3 + c] =
                    static_cast<std::uint8_t>((*data)[y * (rowBytes + 1) + 1 + x * pixelBytes + c]);
    return frame;
}

RgbFrame Shrunk(const RgbFrame& frame, std::int32_t width, std::int32_t height) {
    RgbFrame out{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)};
    for (std::int32_t y = 0; y < height; ++y) {
        // Target row y covers the source rows from top up to, but not including, bottom: from 480
        // rows to 240, row 1 covers rows 2 and 3. The max keeps at least one row when the target
        // is the larger, so that count is never 0. Columns work the same way.
        const std::int32_t top = y * frame.height / height;
        const std::int32_t bottom = std::max(top + 1, (y + 1) * frame.height / height);
        for (std::int32_t x = 0; x < width; ++x) {
            const std::int32_t left = x * frame.width / width;
            const std::int32_t right = std::max(left + 1, (x + 1) * frame.width / width);
            const std::int32_t count = (bottom - top) * (right - left);
            for (std::size_t c = 0; c < 3; ++c) {
                std::int32_t sum = 0;
                for (std::int32_t sy = top; sy < bottom; ++sy)
                    for (std::int32_t sx = left; sx < right; ++sx)
                        sum += frame.rgb[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(frame.width) +
                                          static_cast<std::size_t>(sx)) * 3 + c];
                // Half the count is added to round to the nearest value: a sum of 10 over 4 pixels
                // gives 3, not 2.
                out.rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3 + c] =
                    static_cast<std::uint8_t>((sum + count / 2) / count);
            }
        }
    }
    return out;
}

std::string EncodeFramesPng(const std::vector<RgbFrame>& frames, std::int32_t frameMilliseconds) {
    // The caller must pass at least one frame.
    const RgbFrame& first = frames.front();
    std::string png(kSignature, kSignatureSize);
    std::string header;
    AppendBig32(header, static_cast<std::uint32_t>(first.width));
    AppendBig32(header, static_cast<std::uint32_t>(first.height));
    // The same depth 8, colour 2 and interlace 0 that DecodeRgbPng accepts. The length is given
    // because the string would otherwise end at the first null byte.
    header += std::string("\x08\x02\x00\x00\x00", 5);
    AppendChunk(png, "IHDR", header);
    const bool animated = frames.size() > 1;
    if (animated) {
        std::string control;
        AppendBig32(control, static_cast<std::uint32_t>(frames.size()));
        AppendBig32(control, 0);  // played round and round
        AppendChunk(png, "acTL", control);
    }
    // fcTL and fdAT chunks draw on one counter, while IDAT carries no number. Three frames give
    // fcTL 0, IDAT, fcTL 1, fdAT 2, fcTL 3, fdAT 4.
    std::uint32_t sequence = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (animated) {
            std::string control;
            AppendBig32(control, sequence++);
            AppendBig32(control, static_cast<std::uint32_t>(first.width));
            AppendBig32(control, static_cast<std::uint32_t>(first.height));
            AppendBig32(control, 0);
            AppendBig32(control, 0);
            // The delay is a fraction of a second, here over 1000, so 100 milliseconds is written
            // as 100/1000. The field has 16 bits and holds at most 65535.
            AppendBig16(control, static_cast<std::uint32_t>(frameMilliseconds));
            AppendBig16(control, 1000);
            control += std::string("\x00\x00", 2);  // nothing disposed, nothing blended: each frame whole
            AppendChunk(png, "fcTL", control);
        }
        const std::string data = Deflated(RawRows(frames[i]));
        if (i == 0) {
            AppendChunk(png, "IDAT", data);
        } else {
            std::string frameData;
            AppendBig32(frameData, sequence++);
            AppendChunk(png, "fdAT", frameData + data);
        }
    }
    AppendChunk(png, "IEND", std::string());
    return png;
}
