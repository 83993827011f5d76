#pragma once

#include <cstdint>
#include <cstring>

namespace Platform {

// A float's bits as a word, for telling floats apart exactly, bit for bit.
inline std::uint32_t FloatBits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace Platform
