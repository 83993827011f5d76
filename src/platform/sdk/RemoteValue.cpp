/*
 * Converts the text of a setting to a number or a flag at the time it is read; text that does not
 * convert gives 0 or false, not an error.
 */
#include "platform/sdk/RemoteValue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <optional>
#include <string_view>

#include "platform/NumberText.h"

namespace Platform::Sdk {

namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

std::int64_t RemoteValue::LongValue() const {
    std::string_view text = Trimmed(text_);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    // Whole numbers are tried first, because a double cannot hold every integer above 2^53
    // exactly.
    if (const std::optional<std::int64_t> whole = ParseNumber<std::int64_t>(text)) {
        return *whole;
    }
    if (const std::optional<double> number = ParseNumber<double>(text);
        number && std::isfinite(*number)) {
        // 2^63 is the first double past the range, on both sides of zero.
        constexpr double kLimit = 9223372036854775808.0;
        // The fraction is cut towards zero: "2.9" gives 2 and "-2.9" gives -2.
        const double truncated = std::trunc(*number);
        // Casting a double outside the integer's range is undefined in C++, so such a value falls
        // through to 0.
        if (truncated > -kLimit && truncated < kLimit) {
            return static_cast<std::int64_t>(truncated);
        }
    }
    return 0;
}

bool RemoteValue::BooleanValue() const {
    // Trimmed and lowered first, so " Yes " matches "yes".
    std::string lower(Trimmed(text_));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::array<std::string_view, 6> kTrue{"1", "true", "t", "yes", "y", "on"};
    return std::find(kTrue.begin(), kTrue.end(), lower) != kTrue.end();
}

}  // namespace Platform::Sdk
