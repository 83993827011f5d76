#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

// Encodes 8-bit RGBA pixels (rows from the top) as a PNG file; used for screenshots.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba);
bool WritePng(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& rgba);

}  // namespace Platform
