#pragma once

#include <string>
#include <string_view>

namespace Crashyard {

// The text with every ill-formed UTF-8 sequence (a stray byte, a cut-off character, an
// overlong or surrogate form) replaced by U+FFFD, one replacement per maximal ill-formed part,
// as the Unicode standard recommends. Valid text comes back unchanged.
std::string ReplaceInvalidUtf8(std::string_view text);

}  // namespace Crashyard
