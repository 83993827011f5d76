/*
 * Loads the old store in one pass: the file is read under a size limit, parsed as JSON, and each
 * section is converted into its own typed map. Bad input shrinks the result instead of failing: an
 * unusable document gives an empty store, a section that is no object is skipped whole, and a bad
 * entry is dropped alone. Afterwards the getters only search the maps.
 */
#include "platform/LegacyPreferences.h"

#include <cmath>
#include <limits>
#include <optional>

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Storage.h"

namespace Platform {

namespace {

void LogLeftOut(std::string_view section, const std::string& key) {
    Log::Error("LegacyPreferences: the entry \"" + key + "\" of \"" + std::string(section) +
               "\" has a value of another type; it is left out");
}

// A number the old store could have held as a float; converting anything larger would be
// undefined.
std::optional<float> AsFloat(const nlohmann::json& value) {
    // Whole numbers pass as well, so 3 in "floats" reads as 3.0.
    if (!value.is_number()) {
        return std::nullopt;
    }
    const double number = value.get<double>();
    // The range is checked while the value is still a double: 1e39 fits a double but not a float,
    // and is refused here before the cast.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(number);
}

// Fills one map from one section. The converter decides what counts as the section's type by
// returning empty for the rest, so the loop is the same for all three sections.
template <typename Value, typename Convert>
void ReadSection(const nlohmann::json& document, std::string_view section,
                 std::map<std::string, Value, std::less<>>& into, Convert convert) {
    const nlohmann::json* entries = FindMember(document, section);
    // A section may be absent, which is no error and logs nothing.
    if (entries == nullptr) {
        return;
    }
    if (!entries->is_object()) {
        Log::Error("LegacyPreferences: \"" + std::string(section) +
                   "\" is not an object; it is left out");
        return;
    }
    for (const auto& [key, value] : entries->items()) {
        // Tests whether the optional holds a value, not the value itself, so 0, 0.0 and an empty
        // string are kept.
        if (const std::optional<Value> converted = convert(value)) {
            into.emplace(key, *converted);
        } else {
            LogLeftOut(section, key);
        }
    }
}

}  // namespace

LegacyPreferences LegacyPreferences::Load(FileSystem& fileSystem, const std::string& directory) {
    const std::string path = JoinPath(directory, FileName);
    const FsResult<std::string> read = ReadFile(fileSystem, path, ReadLimits{MaxFileBytes});
    if (!read) {
        return {};  // no older install, or unreadable (ReadFile logged that)
    }
    return Parse(read.Value());
}

LegacyPreferences LegacyPreferences::Parse(std::string_view text) {
    const std::optional<nlohmann::json> document = ParseJson(text);
    // Valid JSON such as a bare list or number is refused here as well, since sections can only be
    // members of an object.
    if (!document || !document->is_object()) {
        Log::Error("LegacyPreferences: the store is not a JSON object; reading it as empty");
        return {};
    }
    LegacyPreferences preferences;
    ReadSection(*document, "ints", preferences.ints_,
                [](const nlohmann::json& value) { return AsInt32(value); });
    ReadSection(*document, "floats", preferences.floats_, AsFloat);
    ReadSection(*document, "strings", preferences.strings_,
                [](const nlohmann::json& value) -> std::optional<std::string> {
                    if (!value.is_string()) {
                        return std::nullopt;
                    }
                    return value.get<std::string>();
                });
    return preferences;
}

// The default comes back both for an unknown key and for one stored under another type: with
// "Coins" only in "floats", GetInt("Coins", 5) gives 5.
std::int32_t LegacyPreferences::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto found = ints_.find(key);
    return found != ints_.end() ? found->second : defaultValue;
}

float LegacyPreferences::GetFloat(std::string_view key, float defaultValue) const {
    const auto found = floats_.find(key);
    return found != floats_.end() ? found->second : defaultValue;
}

std::string LegacyPreferences::GetString(std::string_view key,
                                         const std::string& defaultValue) const {
    const auto found = strings_.find(key);
    return found != strings_.end() ? found->second : defaultValue;
}

// Looks through all three sections, so true does not promise that a particular getter will find
// the key.
bool LegacyPreferences::HasKey(std::string_view key) const {
    return ints_.contains(key) || floats_.contains(key) || strings_.contains(key);
}

}  // namespace Platform
