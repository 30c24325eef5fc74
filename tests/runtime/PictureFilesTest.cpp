// Picture files as picload reads them, whole and damaged: a damaged file is
// refused, never read beyond its end.
#include <gtest/gtest.h>

#include "ImageFiles.h"
#include "PngFile.h"

namespace {

Image Sample() {
    Image image;
    image.Resize(5, 3, {10, 20, 30});
    image.Put(4, 2, {200, 100, 50});
    return image;
}

std::string Le(std::uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i)
        s += static_cast<char>(v >> (8 * i) & 0xFF);
    return s;
}

// A 24-bit BMP, rows from the bottom, padded to four bytes.
std::string Png(const Image& image) { return EncodePng(image.width, image.height, PngPixels::Rgb, image.rgb.data()); }

std::string Bmp(const Image& image, std::int32_t heightField) {
    std::string pixels;
    for (int y = image.height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < image.width; ++x) {
            const Rgb p = image.Get(x, y);
            row += {static_cast<char>(p.b), static_cast<char>(p.g), static_cast<char>(p.r)};
        }
        row.resize((row.size() + 3) / 4 * 4, '\0');
        pixels += row;
    }
    const std::string info = Le(40, 4) + Le(static_cast<std::uint32_t>(image.width), 4) + Le(static_cast<std::uint32_t>(heightField), 4) +
                             Le(1, 2) + Le(24, 2) + Le(0, 4) + Le(static_cast<std::uint32_t>(pixels.size()), 4) + std::string(16, '\0');
    return "BM" + Le(static_cast<std::uint32_t>(54 + pixels.size()), 4) + Le(0, 4) + Le(54, 4) + info + pixels;
}

TEST(PictureFiles, BmpAndPngGiveTheirPixels) {
    const Image sample = Sample();
    for (const std::string& file : {Bmp(sample, 3), Png(sample)}) {
        const std::optional<Image> image = DecodePicture(file);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width, 5);
        EXPECT_EQ(image->height, 3);
        EXPECT_EQ(image->rgb, sample.rgb);
    }
}

TEST(PictureFiles, DamagedFilesAreRefused) {
    const Image sample = Sample();
    const std::string files[] = {Bmp(sample, 3), Png(sample), Bmp(sample, 30000)};
    // Cut anywhere before its last 12 bytes (a PNG's closing chunk, which
    // follows the last pixel) a file lacks pixels.
    for (const std::string& whole : files)
        for (std::size_t keep = 0; keep + 12 < whole.size(); keep += 3) {
            const std::optional<Image> image = DecodePicture(whole.substr(0, keep));
            EXPECT_FALSE(image.has_value()) << keep;
        }
    EXPECT_FALSE(DecodePicture(Bmp(sample, 30000)).has_value()) << "more rows than the file holds";
    EXPECT_FALSE(DecodePicture(std::string("\xFF\xD8\xFF\xE0", 4) + std::string(200, '\x7F')).has_value()) << "JPEG";
    EXPECT_FALSE(DecodePicture("GIF89a").has_value());
}

}  // namespace
