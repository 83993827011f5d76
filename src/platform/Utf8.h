#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Platform {

// UTF-8 for the game's texts: the typed text of a frame, a player's name, a label. A sequence is
// well formed as Unicode defines it (no stray continuation byte, no cut-off character, no
// overlong form, no surrogate, nothing past U+10FFFF); an ill-formed one is taken in its maximal
// parts, each of which is dropped by Decode and replaced by U+FFFD by ReplaceInvalid, so an edit
// never leaves half a character behind and a saved name is always valid.
class Utf8 {
public:
    static std::u32string Decode(std::string_view text);
    static std::string Encode(std::u32string_view codePoints);
    static void Append(std::string& text, char32_t codePoint);
    static std::string ReplaceInvalid(std::string_view text);

    // Number of well-formed code points.
    static std::size_t Length(std::string_view text);
};

}  // namespace Platform
