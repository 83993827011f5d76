#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/gl/FontRasterizer.h"
#include "platform/gl/Gunzip.h"

namespace {

using Platform::Gl::Gunzip;

std::vector<std::uint8_t> ShippedFont() {
    std::ifstream file(Platform::Gl::FontRasterizer::FindFontFile(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

TEST(Gunzip, TheShippedFontUnpacksToATrueTypeFile) {
    const std::vector<std::uint8_t> packed = ShippedFont();
    ASSERT_FALSE(packed.empty());
    const std::vector<std::uint8_t> font = Gunzip(packed);
    ASSERT_GT(font.size(), packed.size());
    EXPECT_EQ((std::vector<std::uint8_t>{font.begin(), font.begin() + 4}),
              (std::vector<std::uint8_t>{0, 1, 0, 0}));
}

// A download cut short, a file that is not gzip, or one whose trailer disagrees with what it
// unpacks to gives no font at all rather than a font with glyphs missing.
TEST(Gunzip, ACutOrForeignOrMislabelledFileUnpacksToNothing) {
    const std::vector<std::uint8_t> packed = ShippedFont();
    ASSERT_FALSE(packed.empty());
    std::vector<std::uint8_t> cut = packed;
    cut.resize(packed.size() / 2);
    std::vector<std::uint8_t> foreign = packed;
    foreign[0] = 'P';
    std::vector<std::uint8_t> mislabelled = packed;
    mislabelled[mislabelled.size() - 4] ^= 1;
    std::vector<std::uint8_t> boastful = packed;  // claims to unpack to 4 GiB
    std::fill(boastful.end() - 4, boastful.end(), 0xff);
    for (const auto& bytes : {cut, foreign, mislabelled, boastful, std::vector<std::uint8_t>{}}) {
        EXPECT_TRUE(Gunzip(bytes).empty());
    }
}

}  // namespace
