#pragma once

#include <cstdint>
#include <string_view>

namespace Platform {

// Turns a name the game looks something up by ("_BaseColor", "Swing") into an int once, so the
// per-frame calls compare numbers. FNV-1a: the same name gives the same number in every run, on
// every platform, so the numbers can be kept in constants.
constexpr int HashName(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

}  // namespace Platform
