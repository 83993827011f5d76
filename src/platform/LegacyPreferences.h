#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"

namespace Platform {

// The key-value preference store of an older install, read once to carry its player over. It is
// only ever read: nothing here writes, deletes or creates the file.
//
// It lives in the data directory as "legacy-preferences.json", one JSON object with up to three
// sections, each mapping keys to values of its type, as the old store kept them apart:
//   {"ints": {"20": 1, "characterkey": 2}, "floats": {"Coins": 12.7}, "strings": {"username":
//   "Ann"}}
// "ints" takes whole numbers in the 32-bit range, "floats" any number within the float range,
// "strings" text. An entry of another type is left out (and logged); a getter of one type never
// sees another section, like the old store. No file means an empty store; a file that cannot be
// read or parsed is logged and gives an empty store too, as does one larger than MaxFileBytes or
// anything but a regular file in its place.
class LegacyPreferences {
public:
    static constexpr std::string_view FileName = "legacy-preferences.json";
    // The old store held a few dozen short entries.
    static constexpr std::size_t MaxFileBytes = 64 * 1024;

    LegacyPreferences() = default;

    static LegacyPreferences Load(FileSystem& fileSystem, const std::string& directory);
    static LegacyPreferences Parse(std::string_view text);

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, const std::string& defaultValue) const;
    bool HasKey(std::string_view key) const;
    bool Empty() const { return ints_.empty() && floats_.empty() && strings_.empty(); }

private:
    std::map<std::string, std::int32_t, std::less<>> ints_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, std::string, std::less<>> strings_;
};

}  // namespace Platform
