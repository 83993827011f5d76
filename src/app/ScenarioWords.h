#pragma once

#include <string_view>

namespace Crashyard {

// The words of a scenario line, for the file's reader and the expectations' parser alike.
inline std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Splits off the first word; `rest` keeps what follows, trimmed.
inline std::string_view TakeWord(std::string_view& rest) {
    rest = Trim(rest);
    const std::size_t end = rest.find_first_of(" \t");
    const std::string_view word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : Trim(rest.substr(end));
    return word;
}

}  // namespace Crashyard
