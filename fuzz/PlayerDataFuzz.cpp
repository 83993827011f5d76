// Feeds arbitrary bytes to everything the game reads at start-up: the player's file and the
// legacy store. Nothing may crash, and whatever a load accepts must come back unchanged from the
// next save and load.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "flow/PlayerData.h"
#include "flow/PlayerDataJson.h"
#include "platform/LegacyPreferences.h"
#include "platform/Log.h"
#include "platform/Utf8.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

// A loaded record, saved and loaded again, is the same record, and nothing in it needs repair.
void CheckSavedAgain(const Crashyard::PlayerData& record) {
    const Crashyard::PlayerDataReading again =
        Crashyard::ParsePlayerData(Crashyard::SerializePlayerData(record));
    Require(again.record.has_value() && !again.Repaired());
    Require(*again.record == record);
}

void FuzzPlayerFile(std::string_view text) {
    const Crashyard::PlayerDataReading reading = Crashyard::ParsePlayerData(text);
    if (!reading.record) {
        Require(!reading.problem.empty());
        return;
    }
    CheckSavedAgain(*reading.record);
    Require(!reading.record->ToString().empty());
}

// Any bytes typed as a name are stored as valid text and saved without loss.
void FuzzName(std::string_view bytes) {
    Crashyard::PlayerData record;
    record.Name = Platform::Utf8::ReplaceInvalid(bytes);
    Require(Platform::Utf8::ReplaceInvalid(record.Name) == record.Name);
    CheckSavedAgain(record);
}

void FuzzLegacyStore(std::string_view text) {
    const Platform::LegacyPreferences preferences = Platform::LegacyPreferences::Parse(text);
    static_cast<void>(preferences.GetInt("characterkey", 0));
    static_cast<void>(preferences.GetFloat("Coins", 0.0f));
    static_cast<void>(preferences.GetString("username", "Player"));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::Log::SetConsoleEnabled(false);  // a broken legacy store logs on every input
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    FuzzPlayerFile(bytes);
    FuzzName(bytes);
    FuzzLegacyStore(bytes);
    return 0;
}
