#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// Reading the player's files and the server's settings, where any value may be missing, of the
// wrong type or out of range after a hand edit or an old version: each reader gives an empty
// optional then, and never throws. Every helper works with nlohmann::json and with
// nlohmann::ordered_json (which keeps the keys in the order they were written).
namespace Platform {

// Deeper than any file of the game's goes. Copying a document, comparing it or writing it back
// takes one level of the stack per level of nesting, so a deeper one is refused before it is
// built: a file nested a hundred thousand levels deep would otherwise crash the game.
inline constexpr int MaxJsonNesting = 64;

// Whether arrays and objects in the text nest deeper than `limit`; exact for valid JSON, which
// is all the parser accepts afterwards.
inline bool NestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (escaped) {
            escaped = false;
        } else if (inString) {
            escaped = c == '\\';
            inString = c != '"';
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                return true;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// The document, or empty when the text is not valid JSON (broken, truncated, bad UTF-8) or nests
// deeper than MaxJsonNesting.
template <typename Json = nlohmann::json>
std::optional<Json> ParseJson(std::string_view text) {
    // JSON never holds a raw NUL, but the parser stops reading at one and would take
    // "{...}\0garbage" as a whole document.
    if (text.find('\0') != std::string_view::npos || NestsDeeperThan(text, MaxJsonNesting)) {
        return std::nullopt;
    }
    try {
        Json parsed = Json::parse(text, nullptr, false);
        if (parsed.is_discarded()) {
            return std::nullopt;
        }
        return parsed;
    } catch (...) {
        // parse() without exceptions can still run out of memory.
        return std::nullopt;
    }
}

// The value as a 32-bit integer. Only integer numbers count: 2.0 is a float and is refused, as
// the game never writes whole numbers that way. The range is checked before converting.
template <typename Json>
std::optional<std::int32_t> AsInt32(const Json& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.template get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(number);
    }
    if (value.is_number_integer()) {
        const auto number = value.template get<std::int64_t>();
        if (number < std::numeric_limits<std::int32_t>::min() ||
            number > std::numeric_limits<std::int32_t>::max()) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(number);
    }
    return std::nullopt;
}

// The member `key` of `object`, or nullptr when `object` is not an object or has no such key.
template <typename Json>
const Json* FindMember(const Json& object, std::string_view key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(key);
    return found != object.end() ? &*found : nullptr;
}

template <typename Json>
std::optional<std::int32_t> ReadInt32(const Json& object, std::string_view key) {
    const Json* member = FindMember(object, key);
    return member != nullptr ? AsInt32(*member) : std::nullopt;
}

template <typename Json>
std::optional<bool> ReadBool(const Json& object, std::string_view key) {
    const Json* member = FindMember(object, key);
    if (member == nullptr || !member->is_boolean()) {
        return std::nullopt;
    }
    return member->template get<bool>();
}

template <typename Json>
std::optional<std::string> ReadString(const Json& object, std::string_view key) {
    const Json* member = FindMember(object, key);
    if (member == nullptr || !member->is_string()) {
        return std::nullopt;
    }
    return member->template get<std::string>();
}

// An array whose every element is a 32-bit integer; one bad element makes the whole list empty,
// so a caller never works with half a list.
template <typename Json>
std::optional<std::vector<std::int32_t>> ReadInt32List(const Json& object, std::string_view key) {
    const Json* member = FindMember(object, key);
    if (member == nullptr || !member->is_array()) {
        return std::nullopt;
    }
    std::vector<std::int32_t> values;
    values.reserve(member->size());
    for (const Json& element : *member) {
        const std::optional<std::int32_t> value = AsInt32(element);
        if (!value) {
            return std::nullopt;
        }
        values.push_back(*value);
    }
    return values;
}

// One line with no spaces. Text that is not valid UTF-8 (a name typed on an odd keyboard) is
// written with U+FFFD in place of the bad bytes instead of throwing.
template <typename Json>
std::string DumpCompact(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace Platform
