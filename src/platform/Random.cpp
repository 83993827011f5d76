#include "platform/Random.h"

#include <algorithm>

namespace Platform {

namespace {

constexpr std::uint32_t kUnitSteps = (1u << 24) - 1;

std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr std::uint32_t RotateLeft(std::uint32_t value, int shift) {
    return (value << shift) | (value >> (32 - shift));
}

}  // namespace

Random::Random(std::uint64_t seed) {
    Seed(seed);
}

void Random::Seed(std::uint64_t seed) {
    std::uint64_t mixer = seed;
    const std::uint64_t low = SplitMix64(mixer);
    const std::uint64_t high = SplitMix64(mixer);
    state_ = {static_cast<std::uint32_t>(low), static_cast<std::uint32_t>(low >> 32),
              static_cast<std::uint32_t>(high), static_cast<std::uint32_t>(high >> 32)};
    // An all-zero state would only ever give zeros.
    if (state_ == std::array<std::uint32_t, 4>{}) {
        state_[0] = 1;
    }
}

std::uint32_t Random::NextUInt32() {
    const std::uint32_t result = RotateLeft(state_[1] * 5, 7) * 9;
    const std::uint32_t shifted = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= shifted;
    state_[3] = RotateLeft(state_[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const std::uint32_t span =
        static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Lemire's multiply-and-reject: no modulo bias, and usually no division at all.
    std::uint64_t product = std::uint64_t{NextUInt32()} * span;
    if (static_cast<std::uint32_t>(product) < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (static_cast<std::uint32_t>(product) < threshold) {
            product = std::uint64_t{NextUInt32()} * span;
        }
    }
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(product >> 32));
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float unit = Value();
    // The ends exactly, however the arithmetic below rounds.
    if (unit == 0.0f) {
        return minInclusive;
    }
    if (unit == 1.0f) {
        return maxInclusive;
    }
    // Two statements, so no compiler fuses them into one multiply-add: that would round
    // differently on some processors and change the game between platforms.
    const float offset = (maxInclusive - minInclusive) * unit;
    const float result = minInclusive + offset;
    return std::clamp(result, std::min(minInclusive, maxInclusive),
                      std::max(minInclusive, maxInclusive));
}

float Random::Value() {
    // 24 bits fill a float's mantissa exactly, so every step is representable and the top one
    // is exactly 1.
    return static_cast<float>(NextUInt32() >> 8) / static_cast<float>(kUnitSteps);
}

void Random::Skip(int draws) {
    for (int i = 0; i < draws; ++i) {
        NextUInt32();
    }
}

Random& Random::Global() {
    static Random global(kDefaultSeed);
    return global;
}

void Random::SetGlobalSeed(std::uint64_t seed) {
    Global().Seed(seed);
}

}  // namespace Platform
