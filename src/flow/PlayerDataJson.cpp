#include "flow/PlayerDataJson.h"

#include <cstdint>

#include "platform/Json.h"

namespace Crashyard {

namespace {

// Written in the record's order. Read into sorted keys: an ordered object looks its keys up one
// by one, so a file of a hundred thousand keys the game does not know would load in quadratic
// time.
using WrittenJson = nlohmann::ordered_json;
using ReadJson = nlohmann::json;

// Every field under its key, in the file's order: the one list both directions follow.
template <class Record, class Visitor>
void VisitFields(Record& record, Visitor&& visit) {
    visit("Name", record.Name);
    visit("SelectedSkin", record.SelectedSkin);
    visit("UnlockedSkins", record.UnlockedSkins);
    visit("SelectedBat", record.SelectedBat);
    visit("UnlockedBats", record.UnlockedBats);
    visit("CurrentCoin", record.CurrentCoin);
    visit("IsAudioOn", record.IsAudioOn);
    visit("IsVibrationOn", record.IsVibrationOn);
    visit("HighScore", record.HighScore);
    visit("CurrentRound", record.CurrentRound);
    visit("TotalWins", record.TotalWins);
    visit("TotalDraws", record.TotalDraws);
    visit("TotalLosses", record.TotalLosses);
    visit("ProgressWinCount", record.ProgressWinCount);
    visit("NextProgressReward", record.NextProgressReward);
    visit("IsTimingTickOn", record.IsTimingTickOn);
}

// Fields newer than the first saves: a save from before them lacks their keys, and is whole.
bool AddedLater(std::string_view key) {
    return key == "IsTimingTickOn";
}

std::optional<std::string> ReadField(const ReadJson& object, std::string_view key,
                                     const std::string&) {
    return Platform::ReadString(object, key);
}
std::optional<std::int32_t> ReadField(const ReadJson& object, std::string_view key, std::int32_t) {
    return Platform::ReadInt32(object, key);
}
std::optional<bool> ReadField(const ReadJson& object, std::string_view key, bool) {
    return Platform::ReadBool(object, key);
}
std::optional<std::vector<std::int32_t>> ReadField(const ReadJson& object, std::string_view key,
                                                   const std::vector<std::int32_t>&) {
    return Platform::ReadInt32List(object, key);
}

}  // namespace

std::string SerializePlayerData(const PlayerData& record) {
    WrittenJson object = WrittenJson::object();
    VisitFields(record, [&](const char* key, const auto& value) { object[key] = value; });
    return Platform::DumpCompact(object);
}

PlayerDataReading ParsePlayerData(std::string_view text) {
    PlayerDataReading reading;
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        reading.bytesAfterTheObject = true;
        text = text.substr(0, nul);
    }
    if (Platform::NestsDeeperThan(text, Platform::MaxJsonNesting)) {
        reading.problem = "it nests deeper than any save";
        return reading;
    }
    const std::optional<ReadJson> document = Platform::ParseJson<ReadJson>(text);
    if (!document) {
        reading.problem = "it is not valid JSON";
        return reading;
    }
    if (!document->is_object()) {
        reading.problem = "it is not a JSON object";
        return reading;
    }
    PlayerData record;
    bool anyUsable = false;
    VisitFields(record, [&](const char* key, auto& field) {
        if (!document->contains(key)) {
            if (!AddedLater(key)) {
                reading.missingKeys.emplace_back(key);
            }
        } else if (auto value = ReadField(*document, key, field)) {
            field = std::move(*value);
            anyUsable = true;
        } else {
            reading.unusableKeys.emplace_back(key);
        }
    });
    if (!anyUsable) {
        reading.problem = "it holds none of the player's fields";
        return reading;
    }
    reading.record = std::move(record);
    return reading;
}

}  // namespace Crashyard
