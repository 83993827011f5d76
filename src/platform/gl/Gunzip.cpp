#include "platform/gl/Gunzip.h"

#include <stb_image.h>

#include <cstdlib>
#include <memory>

namespace Platform::Gl {

namespace {
constexpr std::size_t GzipHeaderSize = 10;
constexpr std::size_t GzipTrailerSize = 8;  // CRC-32, then the unpacked length modulo 2^32
constexpr std::uint8_t FlagHeaderCrc = 0x02;
constexpr std::uint8_t FlagExtra = 0x04;
constexpr std::uint8_t FlagName = 0x08;
constexpr std::uint8_t FlagComment = 0x10;
// More than any font the game ships: a trailer claiming more is a cut or foreign file, whose
// last bytes are no length at all, and is not worth an allocation of that size.
constexpr std::uint32_t MaxUnpackedBytes = 64u << 20;

// Where the deflate stream starts after the header and its optional fields; 0 when the bytes
// are no gzip member.
std::size_t DeflateStart(std::span<const std::uint8_t> packed) {
    constexpr std::uint8_t Deflate = 8;
    if (packed.size() < GzipHeaderSize + GzipTrailerSize || packed[0] != 0x1f ||
        packed[1] != 0x8b || packed[2] != Deflate) {
        return 0;
    }
    const std::uint8_t flags = packed[3];
    std::size_t at = GzipHeaderSize;
    if ((flags & FlagExtra) != 0 && at + 2 <= packed.size()) {
        at += 2 + (packed[at] | (packed[at + 1] << 8));
    }
    for (std::uint8_t zeroEnded : {FlagName, FlagComment}) {
        if ((flags & zeroEnded) != 0) {
            while (at < packed.size() && packed[at] != 0) {
                ++at;
            }
            ++at;
        }
    }
    if ((flags & FlagHeaderCrc) != 0) {
        at += 2;
    }
    return at + GzipTrailerSize <= packed.size() ? at : 0;
}

std::uint32_t TrailerLength(std::span<const std::uint8_t> packed) {
    const std::uint8_t* length = packed.data() + packed.size() - 4;
    return static_cast<std::uint32_t>(length[0] | (length[1] << 8) | (length[2] << 16)) |
           (static_cast<std::uint32_t>(length[3]) << 24);
}

struct StbFree {
    void operator()(char* memory) const { std::free(memory); }
};
}  // namespace

std::vector<std::uint8_t> Gunzip(std::span<const std::uint8_t> packed) {
    const std::size_t start = DeflateStart(packed);
    if (start == 0) {
        return {};
    }
    const std::uint32_t expected = TrailerLength(packed);
    if (expected == 0 || expected > MaxUnpackedBytes || packed.size() > MaxUnpackedBytes) {
        return {};
    }
    int unpackedLength = 0;
    const std::unique_ptr<char, StbFree> unpacked(stbi_zlib_decode_malloc_guesssize_headerflag(
        reinterpret_cast<const char*>(packed.data() + start),
        static_cast<int>(packed.size() - start - GzipTrailerSize), static_cast<int>(expected),
        &unpackedLength, 0));
    if (!unpacked || static_cast<std::uint32_t>(unpackedLength) != expected) {
        return {};
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(unpacked.get());
    return {bytes, bytes + unpackedLength};
}

}  // namespace Platform::Gl
