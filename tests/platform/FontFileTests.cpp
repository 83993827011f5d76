#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/gl/FontRasterizer.h"

namespace {

using Platform::Gl::FontRasterizer;
namespace fs = std::filesystem;

// An unpacked or installed game (bin/crashyard beside share/crashyard/fonts) finds its own font
// before the source tree it was built from, which a packaged game's machine does not have.
TEST(FontFile, AnInstalledGameLooksNextToItselfThenInItsDataFolderThenInTheSourceTree) {
    const std::vector<fs::path> candidates =
        FontRasterizer::FontFileCandidates("/opt/unpacked/usr/bin");
    ASSERT_EQ(candidates.size(), 3u);
    EXPECT_EQ(candidates[0], "/opt/unpacked/usr/bin/assets/fonts/DejaVuSans-Bold.ttf.gz");
    EXPECT_EQ(candidates[1], "/opt/unpacked/usr/share/crashyard/fonts/DejaVuSans-Bold.ttf.gz");
    EXPECT_TRUE(fs::is_regular_file(candidates[2])) << candidates[2];

    EXPECT_EQ(FontRasterizer::FontFileCandidates({}), std::vector<fs::path>{candidates[2]})
        << "without the executable's folder only the source tree is left";
}

}  // namespace
