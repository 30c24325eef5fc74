/*
 * Checks how RGB frames are written to PNG, read back and shrunk. Gradient makes the pixels,
 * EncodeFramesPng packs one or more frames into a string of PNG bytes, and DecodeRgbPng turns such
 * bytes back into a frame for comparison. ChunkTypes walks the same bytes without the decoder, so
 * the file's layout is checked apart from its pixels.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "PictureFrames.h"
#include "PngFile.h"

namespace {

// Bytes rise by 7 and wrap at 256, so a shifted or swapped channel shows: with salt 3 the first
// pixel is 3, 10, 17.
RgbFrame Gradient(std::int32_t width, std::int32_t height, std::uint8_t salt) {
    RgbFrame frame{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 3))};
    for (std::size_t i = 0; i < frame.rgb.size(); ++i)
        frame.rgb[i] = static_cast<std::uint8_t>(i * 7 + salt);
    return frame;
}

// The chunk types of a PNG file in order, and the sequence numbers its
// animation chunks carry.
std::vector<std::string> ChunkTypes(const std::string& png, std::vector<std::uint32_t>* sequence = nullptr) {
    std::vector<std::string> types;
    // Chunks begin after the 8-byte signature, and each takes 12 bytes besides its data: length,
    // type and checksum.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        std::uint32_t length = 0;
        for (int i = 0; i < 4; ++i)
            length = length << 8 | static_cast<unsigned char>(png[at + static_cast<std::size_t>(i)]);
        const std::string type = png.substr(at + 4, 4);
        types.push_back(type);
        // Both chunk types carry the number in the first four bytes of their data, 8 bytes into
        // the chunk.
        if (sequence && (type == "fcTL" || type == "fdAT")) {
            std::uint32_t number = 0;
            for (int i = 0; i < 4; ++i)
                number = number << 8 | static_cast<unsigned char>(png[at + 8 + static_cast<std::size_t>(i)]);
            sequence->push_back(number);
        }
        at += 12 + length;
    }
    return types;
}

TEST(PictureFrames, AStillReadsBackAsItsPixels) {
    const RgbFrame frame = Gradient(17, 5, 3);
    const std::optional<RgbFrame> back = DecodeRgbPng(EncodeFramesPng({frame}, 0));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 17);
    EXPECT_EQ(back->height, 5);
    EXPECT_EQ(back->rgb, frame.rgb);
    EXPECT_EQ(ChunkTypes(EncodeFramesPng({frame}, 0)), (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
}

// The run-time writes its screenshots through our own PNG writer.
TEST(PictureFrames, ReadsTheRunTimesScreenshotFormat) {
    const RgbFrame frame = Gradient(9, 4, 11);
    const std::optional<RgbFrame> back = DecodeRgbPng(EncodePng(9, 4, PngPixels::Rgb, frame.rgb.data()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rgb, frame.rgb);
}

TEST(PictureFrames, ALoopHasEveryFrameInSequenceAndShowsTheFirstWithoutAnimation) {
    const std::vector<RgbFrame> frames = {Gradient(8, 6, 0), Gradient(8, 6, 1), Gradient(8, 6, 2)};
    const std::string png = EncodeFramesPng(frames, 83);
    std::vector<std::uint32_t> sequence;
    // The first frame's pixels sit in IDAT, where a reader without animation looks; later ones go
    // into fdAT. Three fcTL and two fdAT share one count, hence 0 to 4.
    EXPECT_EQ(ChunkTypes(png, &sequence), (std::vector<std::string>{"IHDR", "acTL", "fcTL", "IDAT", "fcTL", "fdAT", "fcTL", "fdAT", "IEND"}));
    EXPECT_EQ(sequence, (std::vector<std::uint32_t>{0, 1, 2, 3, 4}));
    const std::optional<RgbFrame> first = DecodeRgbPng(png);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->rgb, frames[0].rgb);
}

TEST(PictureFrames, RefusesWhatIsNoEightBitRgbPicture) {
    const std::string good = EncodeFramesPng({Gradient(4, 4, 0)}, 0);
    std::string grey = good;
    // Signature 8, length and type 8, then width, height and bit depth 9: byte 25.
    grey[8 + 8 + 9] = 0;  // IHDR's colour type
    std::string cut = good.substr(0, good.size() / 2);
    for (const std::string& bad : {std::string(), std::string("GIF89a"), grey, cut})
        EXPECT_FALSE(DecodeRgbPng(bad)) << bad.size() << " bytes";
}

TEST(PictureFrames, ShrinkingAveragesTheBlockEachPixelCovers) {
    RgbFrame frame{4, 2, {}};
    // Two 2x2 blocks: one of 0, 10, 20, 30 in every channel, one all 200.
    const std::uint8_t left[] = {0, 10, 20, 30};
    for (std::int32_t y = 0; y < 2; ++y)
        for (std::int32_t x = 0; x < 4; ++x)
            for (int c = 0; c < 3; ++c)
                frame.rgb.push_back(x < 2 ? left[y * 2 + x] : 200);
    // The left block gives (0 + 10 + 20 + 30) / 4 = 15.
    const RgbFrame small = Shrunk(frame, 2, 1);
    EXPECT_EQ(small.rgb, (std::vector<std::uint8_t>{15, 15, 15, 200, 200, 200}));
}

}  // namespace
