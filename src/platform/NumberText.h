#pragma once

#include <charconv>
#include <concepts>
#include <optional>
#include <string_view>

namespace Platform {

// The decimal number spelt by the whole of `text`, as the game's files, settings and command
// line write one: an optional '-', digits, and for a double a fraction, an exponent, "inf" or
// "nan". Spaces, a '+' or hexadecimal do not count. Empty when anything else is there or the
// number does not fit its type.
std::optional<double> ParseDouble(std::string_view text);

template <class Number>
requires std::integral<Number> || std::same_as<Number, double> std::optional<Number> ParseNumber(
    std::string_view text) {
    if constexpr (std::same_as<Number, double>) {
        return ParseDouble(text);
    } else {
        Number value{};
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        if (error != std::errc() || stop != end) {
            return std::nullopt;
        }
        return value;
    }
}

}  // namespace Platform
