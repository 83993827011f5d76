/*
 * Pins the random generator's exact 32-bit draws for given seeds, then checks reseeding, the
 * shared global generator and the ranges built on the draws. Whole-number ranges leave out their
 * upper bound, while float ranges can return both bounds. The generators are seeded with fixed
 * numbers, so the statistical checks repeat exactly from run to run.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <vector>

#include "platform/Random.h"

namespace Platform {
namespace {

// Seeds whose first draw is the lowest and the highest of the 2^24 float steps.
constexpr std::uint64_t kSeedDrawingLowest = 3054910;
// Both seeds belong to the sequence pinned below; a change to the seeding or to the float
// conversion means searching for new ones.
constexpr std::uint64_t kSeedDrawingHighest = 19333426;

// Moves the caller's generator on by count draws, so a second call continues the sequence unless
// it is reseeded first.
std::vector<std::uint32_t> FirstDraws(Random& random, int count) {
    std::vector<std::uint32_t> draws;
    draws.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        draws.push_back(random.NextUInt32());
    }
    return draws;
}

TEST(Random, GivesTheReferenceSequenceOfXoshiro128StarStarSeededBySplitMix64) {
    // Pinned so that a recorded match replays the same on every platform and compiler.
    struct Case {
        std::uint64_t seed;
        std::vector<std::uint32_t> draws;
    };
    const std::vector<Case> cases = {
        {1, {0x650941ba, 0x54d30301, 0x25d2f321, 0x3fabdca9}},
        {0, {0xdec9045d, 0x9a089d75, 0xab77d362, 0xc3e16405}},
        {12345, {0x89f4befd, 0x94e95a78, 0x7a8293bc, 0xf0f3ccf8}},
    };
    for (const Case& c : cases) {
        Random random(c.seed);
        EXPECT_EQ(FirstDraws(random, 4), c.draws) << "seed " << c.seed;
    }
}

TEST(Random, ReseedingRestartsTheSequenceAndTheGlobalDefaultsToSeedOne) {
    Random random(7);
    const std::vector<std::uint32_t> first = FirstDraws(random, 16);
    random.Seed(7);
    EXPECT_EQ(FirstDraws(random, 16), first);
    Random other(8);
    EXPECT_NE(FirstDraws(other, 16), first);

    Random::SetGlobalSeed(7);
    EXPECT_EQ(FirstDraws(Random::Global(), 16), first);
    // The global generator is shared by the whole process, so it goes back to the default seed;
    // matching Random(1) shows which seed that is.
    Random::SetGlobalSeed(Random::kDefaultSeed);
    Random seedOne(1);
    EXPECT_EQ(Random::Global().NextUInt32(), seedOne.NextUInt32());
}

TEST(Random, WholeNumberRangeCoversEveryValueButTheUpperBound) {
    struct Case {
        int min;
        int max;
    };
    for (const Case c : {Case{3, 7}, Case{-3, -1}, Case{-2, 3}, Case{0, 1}}) {
        Random random(42);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int value = random.Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
            seen.insert(value);
        }
        // The bounds -2 and 3 must give -2, -1, 0, 1 and 2, which is 3 - (-2) = 5 different
        // values.
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << c.min << ".." << c.max;
    }
}

TEST(Random, WholeNumberRangeThatIsEmptyGivesItsLowerBound) {
    Random random(1);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(INT_MAX, INT_MIN), INT_MAX);
}

// The span here is 2^32 - 1, more than an int can hold, so max - min in plain int arithmetic would
// overflow.
TEST(Random, WholeNumberRangeSpanningAllIntsStaysBelowTheUpperBound) {
    Random random(3);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        const int value = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
        sawNegative = sawNegative || value < 0;
        sawPositive = sawPositive || value > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(Random, WholeNumberRangeIsNotBiasedTowardsLowValues) {
    // With a plain modulo of 32 random bits, values below 2^30 would come up half again as often
    // as the rest of this span, and the lower half would win about 56% of the draws.
    Random random(11);
    const int span = 3 << 29;  // 1.5 * 2^30, still an int
    int lowerHalf = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        lowerHalf += random.Range(0, span) < span / 2 ? 1 : 0;
    }
    // The band is 9000 to 11000 out of 20000 draws; the biased 56% would come to about 11250 and
    // fail.
    EXPECT_NEAR(lowerHalf, draws / 2.0, draws / 20.0);
}

TEST(Random, FloatDrawsReachBothBoundsExactly) {
    Random lowest(kSeedDrawingLowest);
    EXPECT_EQ(lowest.Value(), 0.0f);
    Random highest(kSeedDrawingHighest);
    EXPECT_EQ(highest.Value(), 1.0f);

    // Value() has used up the first draw, so the seed is set again to get the extreme draw back.
    lowest.Seed(kSeedDrawingLowest);
    EXPECT_EQ(lowest.Range(0.1f, 0.7f), 0.1f);
    highest.Seed(kSeedDrawingHighest);
    EXPECT_EQ(highest.Range(0.1f, 0.7f), 0.7f);
    // Here min + (max - min) comes to 0 in float arithmetic, not 0.3.
    highest.Seed(kSeedDrawingHighest);
    // Floats near 1e7 are a whole unit apart, so max - min loses the 0.3; the bound must be
    // returned exactly all the same.
    EXPECT_EQ(highest.Range(-1e7f, 0.3f), 0.3f);
}

TEST(Random, FloatDrawsStayBetweenTheBoundsInEitherOrder) {
    Random random(5);
    for (int i = 0; i < 10000; ++i) {
        const float value = random.Range(-1.5f, 2.25f);
        ASSERT_GE(value, -1.5f);
        ASSERT_LE(value, 2.25f);
        // Reversed float bounds still give a value between them, whereas a reversed whole-number
        // range gives its first argument.
        const float reversed = random.Range(4.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 4.0f);
        const float unit = random.Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

}  // namespace
}  // namespace Platform
