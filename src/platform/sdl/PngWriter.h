#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform::Sdl {

// Encodes 8-bit RGBA pixels (rows from the top) as a PNG file: the pictures the desktop game
// writes (screenshots, the offscreen tests, the desktop entry's icon).
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba);
bool WritePng(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& rgba);

}  // namespace Platform::Sdl
