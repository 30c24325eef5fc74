/*
 * Turns the bytes of a picture file into RGB pixels, and an image back into BMP bytes.
 * DecodePicture looks at the opening bytes and hands the whole string to one of three decoders; a
 * decoder that meets something it cannot read answers false or nothing, which reaches the caller
 * as an empty result. BMP is read by hand from its header fields, while PNG and JPEG go through
 * their libraries. EncodeBmp goes the other way and shares no state with the decoders.
 */
#include "ImageFiles.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

namespace {

// Starts at the last byte, as the number is little-endian: the bytes 36 01 00 00 in hex give
// 0x136, or 310. The caller must know that at + bytes lies inside b.
std::uint32_t Le(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

std::optional<Image> DecodeBmp(const std::string& b) {
    // The 14-byte file header and the 40-byte info header must be there before a field is read, as
    // Le checks no bounds.
    if (b.size() < 54)
        return std::nullopt;
    const std::uint32_t dataAt = Le(b, 10, 4), headerSize = Le(b, 14, 4);
    const auto width = static_cast<std::int32_t>(Le(b, 18, 4)), rawHeight = static_cast<std::int32_t>(Le(b, 22, 4));
    const std::uint32_t bits = Le(b, 28, 2), compression = Le(b, 30, 4);
    // A negative height in a BMP means that its rows run from the top; otherwise the bottom row
    // comes first.
    const bool topDown = rawHeight < 0;
    const std::int32_t height = topDown ? -rawHeight : rawHeight;
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384 || (bits != 8 && bits != 24 && bits != 32) ||
        (compression != 0 && !(compression == 3 && bits == 32)))
        return std::nullopt;
    // Rows are padded to four bytes: 3 pixels of 24 bits take 9 bytes, so (9 + 3) / 4 * 4 = 12.
    const std::size_t stride = (static_cast<std::size_t>(width) * bits / 8 + 3) / 4 * 4;
    if (dataAt + stride * static_cast<std::size_t>(height) > b.size())
        return std::nullopt;
    const std::size_t paletteAt = 14 + headerSize;
    Image image;
    image.Resize(width, height, {});
    for (int y = 0; y < height; ++y) {
        const std::size_t row = dataAt + stride * static_cast<std::size_t>(topDown ? y : height - 1 - y);
        for (int x = 0; x < width; ++x) {
            std::size_t at = row + static_cast<std::size_t>(x) * bits / 8;
            if (bits == 8) {
                // An 8-bit pixel is an index into the four-byte palette entries behind the
                // headers, so `at` moves to the colour there.
                at = paletteAt + static_cast<unsigned char>(b[at]) * 4u;
                if (at + 3 > b.size())
                    return std::nullopt;
            }
            image.Put(x, y, {static_cast<std::uint8_t>(b[at + 2]), static_cast<std::uint8_t>(b[at + 1]), static_cast<std::uint8_t>(b[at])});
        }
    }
    return image;
}

std::optional<Image> DecodePng(const std::string& b) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, b.data(), b.size()))
        return std::nullopt;
    png.format = PNG_FORMAT_RGB;
    Image image;
    image.Resize(static_cast<int>(png.width), static_cast<int>(png.height), {});
    // The format asked for has no alpha, so libpng blends transparent pixels onto this background.
    png_color white{255, 255, 255};
    if (!png_image_finish_read(&png, &white, image.rgb.data(), 0, nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

// The manager must stay the first member: LeaveJpeg gets a pointer to it and casts that back to
// the whole JpegError.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf escape;
};

extern "C" void LeaveJpeg(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->escape, 1); }

// Kept apart from any object with a destructor: libjpeg leaves by longjmp.
bool ReadJpeg(const std::string& b, Image& image) {
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    // libjpeg's own error_exit ends the process; this one jumps back to the setjmp below.
    error.manager.error_exit = LeaveJpeg;
    if (setjmp(error.escape)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(b.data()), static_cast<unsigned long>(b.size()));
    jpeg_read_header(&info, TRUE);
    // Set after the header is read, which picks a default, and before decompression starts, which
    // fixes the output. The row arithmetic below needs three bytes a pixel.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_width > 16384 || info.output_height > 16384 || info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    image.width = static_cast<int>(info.output_width);
    image.height = static_cast<int>(info.output_height);
    image.rgb.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3, 0);
    while (info.output_scanline < info.output_height) {
        // libjpeg moves output_scanline on as it reads, so it serves as both the loop's counter
        // and the row's index.
        JSAMPROW row = image.rgb.data() + static_cast<std::size_t>(info.output_scanline) * static_cast<std::size_t>(image.width) * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

std::optional<Image> DecodePicture(const std::string& bytes) {
    if (bytes.rfind("BM", 0) == 0)
        return DecodeBmp(bytes);
    if (bytes.rfind("\x89PNG", 0) == 0)
        return DecodePng(bytes);
    if (bytes.rfind("\xFF\xD8", 0) == 0) {
        Image image;
        if (ReadJpeg(bytes, image))
            return image;
    }
    return std::nullopt;
}

std::string EncodeBmp(const Image& image) {
    const std::size_t rowBytes = (static_cast<std::size_t>(image.width) * 3 + 3) / 4 * 4;
    const std::size_t pixelBytes = rowBytes * static_cast<std::size_t>(image.height);
    std::string out;
    // Low byte first: put(54, 4) adds 36 00 00 00 in hex.
    auto put = [&out](std::uint32_t v, int bytes) {
        for (int k = 0; k < bytes; ++k)
            out += static_cast<char>(v >> (8 * k) & 0xFF);
    };
    out += "BM";
    put(static_cast<std::uint32_t>(54 + pixelBytes), 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(static_cast<std::uint32_t>(image.width), 4);
    put(static_cast<std::uint32_t>(image.height), 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(static_cast<std::uint32_t>(pixelBytes), 4);
    put(2835, 4);  // 72 dots an inch
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    // The positive height in the header promises the bottom row first.
    for (int y = image.height - 1; y >= 0; --y) {
        std::size_t written = 0;
        for (int x = 0; x < image.width; ++x, written += 3) {
            const Rgb p = image.Get(x, y);
            out += static_cast<char>(p.b);
            out += static_cast<char>(p.g);
            out += static_cast<char>(p.r);
        }
        // Two pixels fill 6 bytes of an 8-byte row, so two zeros follow.
        out.append(rowBytes - written, '\0');
    }
    return out;
}
