#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Platform {

// UTF-8 for the UI's texts: the typed text of a frame, a player's name, a label. Ill-formed
// sequences (a stray continuation byte, a cut-off character, an overlong form, a surrogate, a
// value past U+10FFFF) are dropped whole, so an edit never leaves half a character behind.
class Utf8 {
public:
    static std::u32string Decode(std::string_view text);
    static std::string Encode(std::u32string_view codePoints);
    static void Append(std::string& text, char32_t codePoint);

    // Number of well-formed code points.
    static std::size_t Length(std::string_view text);
};

}  // namespace Platform
