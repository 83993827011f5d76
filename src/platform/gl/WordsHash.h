#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace Platform::Gl {

// Hashes words that stand for floats bit for bit, for finding the corners and edges of a mesh
// that are one and the same (FNV-1a over the words).
struct WordsHash {
    template <std::size_t N>
    std::size_t operator()(const std::array<std::uint32_t, N>& words) const {
        std::uint64_t hash = 14695981039346656037ull;
        for (const std::uint32_t word : words) {
            hash = (hash ^ word) * 1099511628211ull;
        }
        return static_cast<std::size_t>(hash);
    }
};

}  // namespace Platform::Gl
