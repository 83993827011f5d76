#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Texture.h"

using Platform::ColorRgba;
using Platform::Texture;

namespace {

// A 2×2 picture painted in `colour`, counting its paintings in `paintings`.
std::shared_ptr<Texture> Deferred(ColorRgba colour, int& paintings) {
    return Texture::Deferred("Deferred", 2, 2, [colour, &paintings](Texture& texture) {
        ++paintings;
        texture.Fill(colour);
    });
}

TEST(DeferredTexture, IsPaintedOnceWhenItsPixelsAreFirstNeeded) {
    int paintings = 0;
    const std::shared_ptr<Texture> picture = Deferred({1, 0, 0, 1}, paintings);
    EXPECT_EQ(picture->width, 2);  // its size is known before it is painted
    EXPECT_FALSE(picture->IsPainted());
    EXPECT_EQ(paintings, 0);
    EXPECT_EQ(picture->GetPixel(1, 1).r, 1.0f);
    EXPECT_EQ(picture->Pixels().size(), 16u);
    EXPECT_TRUE(picture->IsPainted());
    EXPECT_EQ(paintings, 1);
    EXPECT_GT(picture->version, 0u);  // a backend uploads what it painted
}

TEST(DeferredTexture, IdleTimePaintsTheOldestFirstUntilTimeIsUp) {
    Texture::PaintDeferred([] { return true; });  // what earlier tests left
    int paintings = 0;
    const auto first = Deferred({1, 0, 0, 1}, paintings);
    auto gone = Deferred({0, 1, 0, 1}, paintings);
    const auto third = Deferred({0, 0, 1, 1}, paintings);
    gone.reset();  // nobody needs it: skipped
    int turns = 1;
    EXPECT_TRUE(Texture::PaintDeferred([&turns] { return turns-- > 0; }));
    EXPECT_TRUE(first->IsPainted());
    EXPECT_FALSE(third->IsPainted());
    EXPECT_FALSE(Texture::PaintDeferred([] { return true; }));
    EXPECT_TRUE(third->IsPainted());
    EXPECT_EQ(paintings, 2);
}

}  // namespace
