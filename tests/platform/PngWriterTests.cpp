/*
 * Encodes a tiny RGBA image and picks the PNG bytes apart at fixed offsets, with zlib undoing the
 * compression. The other test passes a pixel buffer that is too short and a width of zero, and
 * expects an empty result for both.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

#include "platform/sdl/PngWriter.h"

namespace {
std::uint32_t ReadBigEndian(const std::uint8_t* at) {
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) |
           (std::uint32_t{at[2]} << 8) | std::uint32_t{at[3]};
}
}  // namespace

TEST(PngWriter, EncodesPixelsThatDecodeBackUnchanged) {
    const int width = 3;
    const int height = 2;
    std::vector<std::uint8_t> rgba(width * height * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) {
        rgba[i] = static_cast<std::uint8_t>(i * 7);
    }
    const std::vector<std::uint8_t> png = Platform::Sdl::EncodePng(width, height, rgba);
    // The signature takes 8 bytes and the IHDR chunk 25, so the next chunk's length sits at 33,
    // its name at 37 and its data at 41.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
    EXPECT_EQ(std::memcmp(png.data() + 12, "IHDR", 4), 0);
    EXPECT_EQ(ReadBigEndian(png.data() + 16), 3u);
    EXPECT_EQ(ReadBigEndian(png.data() + 20), 2u);

    const std::uint32_t idatLength = ReadBigEndian(png.data() + 33);
    ASSERT_EQ(std::memcmp(png.data() + 37, "IDAT", 4), 0);
    // Each row is one filter byte and 3 * 4 colour bytes, so two rows take 26.
    std::vector<std::uint8_t> raw((width * 4 + 1) * height);
    uLongf rawSize = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &rawSize, png.data() + 41, idatLength), Z_OK);
    ASSERT_EQ(rawSize, raw.size());
    for (int y = 0; y < height; ++y) {
        EXPECT_EQ(raw[y * (width * 4 + 1)], 0);  // no filter
        EXPECT_EQ(std::memcmp(&raw[y * (width * 4 + 1) + 1], &rgba[y * width * 4], width * 4), 0);
    }
    // The closing chunk has no data: its name and a 4-byte checksum end the file.
    EXPECT_EQ(std::memcmp(png.data() + png.size() - 8, "IEND", 4), 0);
}

TEST(PngWriter, RefusesPixelsThatDoNotFitTheSize) {
    EXPECT_TRUE(Platform::Sdl::EncodePng(4, 4, std::vector<std::uint8_t>(10)).empty());
    EXPECT_TRUE(Platform::Sdl::EncodePng(0, 4, {}).empty());
}
