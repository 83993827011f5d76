/*
 * Places pictures on a PicturePage and checks where they land, when they have to be written and
 * when their room is given to others. Place returns nothing if there is no room, or else a spot
 * and a flag saying whether the texels must be written. BeginFrame separates the frames: room used
 * in a frame is not handed on before the next one, as draws already gathered may still read it.
 * Purge clears out pictures that nobody holds any more. The tests make and drop shared pointers to
 * play the part of the font cache.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gl/PicturePage.h"

using Platform::Texture;
using Platform::TexturePtr;
using Platform::Gl::PicturePage;

namespace {

// Each call makes a new texture, so two pictures of the same size are still different pictures to
// the page.
TexturePtr Picture(int width, int height) {
    return std::make_shared<Texture>("Text", width, height);
}

PicturePage::Spot SpotOf(PicturePage& page, const TexturePtr& picture) {
    // If there is no room, this records a failure and returns an empty spot instead of reading an
    // empty optional, so the test goes on. The write flag is dropped.
    const std::optional<PicturePage::Placed> placed = page.Place(picture);
    EXPECT_TRUE(placed.has_value());
    return placed ? placed->spot : PicturePage::Spot{};
}

// The spot with its gutter: what filtering may read of the page for it.
struct Area {
    // Right and bottom lie one past the last texel, so right minus left is the width.
    int left, top, right, bottom;
};
Area WithGutter(const PicturePage::Spot& spot) {
    constexpr int G = PicturePage::Gutter;
    return {spot.x - G, spot.y - G, spot.x + spot.width + G, spot.y + spot.height + G};
}

bool Overlap(const Area& a, const Area& b) {
    // The comparisons are strict, so areas that only touch do not overlap: one ending at 5 and
    // another starting at 5 are apart.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(PicturePage, PicturesOfManySizesLieOnThePageApartWithTheirGuttersAndStayPut) {
    PicturePage page(128);
    const std::vector<std::pair<int, int>> sizes{{40, 12}, {100, 12}, {7, 30},  {3, 3},
                                                 {126, 9}, {60, 13},  {20, 31}, {1, 1}};
    std::vector<TexturePtr> pictures;
    std::vector<PicturePage::Spot> spots;
    for (const auto& [width, height] : sizes) {
        pictures.push_back(Picture(width, height));
        const std::optional<PicturePage::Placed> placed = page.Place(pictures.back());
        ASSERT_TRUE(placed.has_value()) << width << "x" << height;
        EXPECT_TRUE(placed->write);
        EXPECT_EQ(placed->spot.width, width);
        EXPECT_EQ(placed->spot.height, height);
        spots.push_back(placed->spot);
    }
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const Area area = WithGutter(spots[i]);
        EXPECT_GE(area.left, 0);
        EXPECT_GE(area.top, 0);
        EXPECT_LE(area.right, page.Size());
        EXPECT_LE(area.bottom, page.Size());
        // Looks only at the earlier spots, which compares each pair once and never a spot with
        // itself.
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(Overlap(area, WithGutter(spots[j]))) << i << " and " << j;
        }
    }
    page.BeginFrame();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const std::optional<PicturePage::Placed> again = page.Place(pictures[i]);
        ASSERT_TRUE(again.has_value());
        EXPECT_FALSE(again->write);  // already written
        EXPECT_EQ(again->spot, spots[i]);
    }
}

TEST(PicturePage, PicturesTooLargeForThePageAreLeftToTheirOwnTexture) {
    PicturePage page(128);
    // With its gutter on both sides the picture needs 129 texels, one more than the page is wide;
    // the 126 below fills the 128 exactly.
    EXPECT_FALSE(page.Place(Picture(127, 10)).has_value());  // no room for its gutter
    EXPECT_FALSE(page.Place(Picture(10, page.TallestPicture() + 1)).has_value());
    EXPECT_FALSE(page.Place(nullptr).has_value());
    EXPECT_TRUE(page.Place(Picture(126, page.TallestPicture())).has_value());
    // The refused pictures left no entry. The placed one still counts although its pointer is
    // already gone, since nothing has purged the page.
    EXPECT_EQ(page.PictureCount(), 1);
}

TEST(PicturePage, TheRoomOfAFreedPictureGoesToAnotherOnlyInALaterFrame) {
    PicturePage page(128);
    TexturePtr timer = Picture(30, 14);
    const PicturePage::Spot first = SpotOf(page, timer);
    timer.reset();  // the font cache forgot it; a draw gathered this frame may still read it
    // The purge forgets the picture at once, but its room stays closed until BeginFrame, which the
    // two placements below tell apart.
    page.Purge();
    const TexturePtr sameFrame = Picture(30, 14);
    EXPECT_NE(SpotOf(page, sameFrame), first);
    page.BeginFrame();
    const TexturePtr nextFrame = Picture(30, 14);
    EXPECT_EQ(SpotOf(page, nextFrame), first);
    // The timer is no longer counted; the two left are the pictures placed in the same frame and
    // in the next one.
    EXPECT_EQ(page.PictureCount(), 2);
}

TEST(PicturePage, ARepaintedPictureIsWrittenAgainWhereItIsOrElsewhereIfDrawnThisFrame) {
    PicturePage page(128);
    const TexturePtr label = Picture(20, 10);
    const PicturePage::Spot spot = SpotOf(page, label);
    page.BeginFrame();
    label->Touch();
    std::optional<PicturePage::Placed> placed = page.Place(label);
    ASSERT_TRUE(placed.has_value());
    EXPECT_TRUE(placed->write);
    EXPECT_EQ(placed->spot, spot);  // nothing drew it yet this frame
    label->Touch();  // repainted after being drawn: the first draw still reads the old texels
    placed = page.Place(label);
    ASSERT_TRUE(placed.has_value());
    EXPECT_TRUE(placed->write);
    EXPECT_NE(placed->spot, spot);
    // Without another Touch the texels at the new spot are up to date, so nothing is written.
    EXPECT_FALSE(page.Place(label)->write);
    // Moving the picture replaced its entry and did not add a second one.
    EXPECT_EQ(page.PictureCount(), 1);
}

TEST(PicturePage, AFullPageLetsGoOfWhatTheLastFrameDidNotDrawAtTheNextFrame) {
    PicturePage page(64);
    std::vector<TexturePtr> shown;  // drawn every frame
    std::vector<TexturePtr> old;    // drawn once, still held by the font cache
    for (int i = 0; i < 4; ++i) {
        // With its gutter this picture is 64 by 8, the full width of the page, so no two lie side
        // by side and at most eight fit.
        shown.push_back(Picture(62, 6));
        SpotOf(page, shown.back());
    }
    // Fills the rest of the page. The loop ends at the first picture refused, which is not added
    // to the old ones.
    for (TexturePtr picture = Picture(62, 6); page.Place(picture); picture = Picture(62, 6)) {
        old.push_back(picture);
    }
    ASSERT_FALSE(old.empty());
    page.BeginFrame();
    std::vector<PicturePage::Spot> shownSpots;
    shownSpots.reserve(shown.size());
    // Draws only the shown pictures in this frame, which leaves the old ones as those the page may
    // let go.
    for (const TexturePtr& picture : shown) {
        shownSpots.push_back(SpotOf(page, picture));
    }
    const TexturePtr newcomer = Picture(62, 6);
    // Running out of room here is what makes the next BeginFrame drop the pictures this frame did
    // not draw.
    EXPECT_FALSE(page.Place(newcomer).has_value());  // no room this frame: its own texture
    page.BeginFrame();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Making room must not move pictures that are still being drawn.
        EXPECT_EQ(SpotOf(page, shown[i]), shownSpots[i]);
    }
    EXPECT_TRUE(page.Place(newcomer).has_value());
    const std::optional<PicturePage::Placed> comesBack = page.Place(old.front());
    ASSERT_TRUE(comesBack.has_value());
    EXPECT_TRUE(comesBack->write);  // dropped, so written again
}

TEST(PicturePage, ShelvesEmptiedAtTheBottomTakePicturesOfAnotherHeight) {
    PicturePage page(64);
    std::vector<TexturePtr> small;
    for (TexturePtr picture = Picture(62, 4); page.Place(picture); picture = Picture(62, 4)) {
        small.push_back(picture);
    }
    const TexturePtr tall = Picture(30, page.TallestPicture());
    EXPECT_FALSE(page.Place(tall).has_value());
    // The order matters: the pictures must lose their last owner before the purge can find them,
    // and the room opens only with the new frame.
    small.clear();
    page.Purge();
    page.BeginFrame();
    // No height in use means the low shelves themselves are gone, not just emptied, so a tall
    // picture can start a new one.
    EXPECT_EQ(page.HeightInUse(), 0);
    EXPECT_TRUE(page.Place(tall).has_value());
}

// A long match: the clock's text changes every second, the font cache lets each go a couple of
// seconds after it was last drawn, and the window purges every ten seconds. The page keeps
// room for every text and holds no more than a purge's worth of them.
TEST(PicturePage, AMatchClockTickingForAnHourNeitherFillsThePageNorGrowsIt) {
    constexpr int FramesPerSecond = 60;
    constexpr int FramesForgotten = 120;
    constexpr int FramesBetweenPurges = 600;
    PicturePage page;
    const TexturePtr scoreboard = Picture(200, 30);
    struct Cached {
        TexturePtr picture;
        int lastDrawn;
    };
    std::deque<Cached> fontCache;
    int mostPictures = 0;
    int mostHeight = 0;
    int mostHeightInTheFirstMinute = 0;
    // An hour at 60 frames a second is 216000 frames, with 3600 clock texts.
    for (int frame = 0; frame < 3600 * FramesPerSecond; ++frame) {
        page.BeginFrame();
        // Frame 0 adds the first text, so the cache is not empty when its back is read below.
        if (frame % FramesPerSecond == 0) {
            fontCache.push_back({Picture(52, 22), frame});
        }
        fontCache.back().lastDrawn = frame;
        ASSERT_TRUE(page.Place(fontCache.back().picture).has_value()) << frame;
        ASSERT_TRUE(page.Place(scoreboard).has_value()) << frame;
        // A text last drawn in frame 59 goes in frame 180, as 121 is more than 120. The newest was
        // drawn this frame, so the loop stops before the cache is empty.
        while (frame - fontCache.front().lastDrawn > FramesForgotten) {
            fontCache.pop_front();
        }
        // Comes after the cache has let go, so texts forgotten in this very frame are purged too.
        if (frame % FramesBetweenPurges == 0) {
            page.Purge();
        }
        mostPictures = std::max(mostPictures, page.PictureCount());
        mostHeight = std::max(mostHeight, page.HeightInUse());
        if (frame < 60 * FramesPerSecond) {
            mostHeightInTheFirstMinute = mostHeight;
        }
    }
    // Works out to 14: the scoreboard, the 12 texts that begin during 720 frames, and one more for
    // the text at the edge of that span.
    EXPECT_LE(mostPictures, 1 + (FramesBetweenPurges + FramesForgotten) / FramesPerSecond + 1);
    // The first minute already spans several purges, so the page has reached its full height by
    // then, and any later growth would mean that room is being lost.
    EXPECT_EQ(mostHeight, mostHeightInTheFirstMinute);
    EXPECT_LE(mostHeight, page.Size() / 4);
}

}  // namespace
