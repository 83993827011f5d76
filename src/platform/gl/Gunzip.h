#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Platform::Gl {

// What a gzip file held before it was compressed (its first member); empty when the bytes are
// not a whole gzip member whose unpacked length matches its trailer.
std::vector<std::uint8_t> Gunzip(std::span<const std::uint8_t> packed);

}  // namespace Platform::Gl
