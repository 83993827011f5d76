#pragma once

#include <array>
#include <cstdint>

namespace Platform {

// The game's dice: xoshiro128** seeded through splitmix64, with our own mappings to ranges, so a
// seed gives the same match on every platform and compiler (the standard distributions are not
// pinned down and differ between libraries).
class Random {
public:
    // Headless runs without a seed are still reproducible.
    static constexpr std::uint64_t kDefaultSeed = 1;

    explicit Random(std::uint64_t seed = kDefaultSeed);

    void Seed(std::uint64_t seed);

    // 32 uniformly random bits.
    std::uint32_t NextUInt32();

    // A whole number in [minInclusive, maxExclusive), each equally likely; minInclusive when the
    // range is empty.
    int Range(int minInclusive, int maxExclusive);
    // A number between the bounds, both of them included; either order of bounds works.
    float Range(float minInclusive, float maxInclusive);
    // A number in [0, 1], both ends included.
    float Value();
    // Moves on as if `draws` of the draws above had been made and their numbers thrown away.
    void Skip(int draws);

    // The instance the game draws from when no other is given.
    static Random& Global();
    static void SetGlobalSeed(std::uint64_t seed);

private:
    std::array<std::uint32_t, 4> state_{};
};

}  // namespace Platform
