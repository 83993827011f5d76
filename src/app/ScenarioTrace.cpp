/*
 * Turns what a running game logs, writes to disk and shows into a list of timed JSON entries. Log
 * lines come through a listener that lives as long as the object; the rest is gathered by Poll,
 * which compares files, overlays and the current match with what it remembered before. All of it
 * ends in Record, which stamps the time last given to SetTime, so the caller sets the time before
 * polling. TakeFilesAsSeen belongs before the game starts writing, or older contents would be
 * reported as new.
 */
#include "app/ScenarioTrace.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <utility>

#include "flow/DataUtility.h"
#include "match/Match.h"
#include "platform/Engine.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/sdk/LocalCloudAnalytics.h"
#include "platform/sdk/LocalEventAnalytics.h"
#include "platform/sdk/ServiceHost.h"

namespace Crashyard {

namespace {

constexpr std::string_view ScreenVisitPrefix = "ScreenVisit:";
constexpr const char* DataDirectoryToken = "$DATA";

const char* LevelName(Platform::LogLevel level) {
    switch (level) {
        case Platform::LogLevel::Info:
            return "info";
        case Platform::LogLevel::Warning:
            return "warning";
        case Platform::LogLevel::Error:
            return "error";
    }
    return "info";
}

// Milliseconds are enough to place an entry, and keep the trace readable.
double Rounded(double seconds) {
    // For example, 1.23456 becomes 1234.56, rounds to 1235 and is stored as 1.235.
    return std::round(seconds * 1000.0) / 1000.0;
}

// A file that is missing or cannot be opened gives an empty string, which ReadPlayerFile relies on
// to notice a removed save.
std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

const char* ResultOf(const MatchData& data) {
    // Equal scores are settled first, because DidPlayerWin can only answer yes or no.
    if (data.PlayerScore == data.BotScore) {
        return "tie";
    }
    return data.DidPlayerWin() ? "win" : "loss";
}

}  // namespace

ScenarioTrace::ScenarioTrace(std::string dataDirectory, Sink sink)
    : dataDirectory_(std::move(dataDirectory)), sink_(std::move(sink)) {
    // Added in the body, when the directory and the sink are already set, since the callback uses
    // both. It holds this, so the destructor has to remove it.
    logListener_ = Platform::Log::AddListener([this](const Platform::LogLine& line) {
        Record("log", {{"level", LevelName(line.level)}, {"text", Anonymised(line.text)}});
    });
}

ScenarioTrace::~ScenarioTrace() {
    Platform::Log::RemoveListener(logListener_);
}

void ScenarioTrace::Record(std::string_view type, Entry fields) {
    Entry entry = {{"t", Rounded(seconds_)}, {"type", type}};
    for (auto& [key, value] : fields.items()) {
        // Fields keep the order they were given in; one named "t" or "type" would replace the
        // value set above.
        entry[key] = std::move(value);
    }
    entries_.push_back(std::move(entry));
    // The sink gets the entry after it is stored, in the same compact form that Lines returns.
    if (sink_) {
        sink_(Platform::DumpCompact(entries_.back()));
    }
}

std::string ScenarioTrace::Anonymised(std::string text) const {
    // An empty search text matches at every position, so the loop below would keep inserting the
    // token without end.
    if (dataDirectory_.empty()) {
        return text;
    }
    for (std::size_t at = text.find(dataDirectory_); at != std::string::npos;
         at = text.find(dataDirectory_, at)) {
        text.replace(at, dataDirectory_.size(), DataDirectoryToken);
        // Going on behind the token keeps it from being searched itself. With the directory
        // /tmp/x, "/tmp/x/save" becomes "$DATA/save" and the search resumes at the slash.
        at += std::string_view(DataDirectoryToken).size();
    }
    return text;
}

std::vector<std::string> ScenarioTrace::Lines() const {
    std::vector<std::string> lines;
    lines.reserve(entries_.size());
    for (const Entry& entry : entries_) {
        lines.push_back(Platform::DumpCompact(entry));
    }
    return lines;
}

void ScenarioTrace::TakeFilesAsSeen() {
    std::error_code error;
    for (const char* name : {Platform::Sdk::LocalEventAnalytics::FileName,
                             Platform::Sdk::LocalCloudAnalytics::FileName}) {
        const std::filesystem::path path = std::filesystem::path(dataDirectory_) / name;
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        // On an error file_size returns the largest possible value, and an offset like that would
        // hide all later lines. Zero means a journal created later is read from its start.
        journalOffsets_[name] = error ? 0 : size;
    }
    TakePlayerFileAsSeen();
}

// Keeps the whole text and not just its size, because a rewritten save can differ and still have
// the same length.
void ScenarioTrace::TakePlayerFileAsSeen() {
    playerFile_ =
        ReadWhole(std::filesystem::path(dataDirectory_) / DataUtility::PlayerDataFileName);
}

// The files are read even without an engine, so what the game wrote while ending is still
// recorded.
void ScenarioTrace::Poll(Platform::Engine* engine) {
    ReadJournal(Platform::Sdk::LocalEventAnalytics::FileName, "events");
    ReadJournal(Platform::Sdk::LocalCloudAnalytics::FileName, "cloud");
    ReadPlayerFile();
    if (engine != nullptr) {
        WatchMatch(*engine);
        WatchOverlays(*engine);
    }
}

void ScenarioTrace::ReadJournal(const std::string& fileName, const char* backend) {
    const std::filesystem::path path = std::filesystem::path(dataDirectory_) / fileName;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // A reference into the map, so moving it forward below is what the next poll starts from.
    std::uintmax_t& offset = journalOffsets_[fileName];
    if (error || size <= offset) {
        return;
    }
    // Binary mode keeps the bytes counted below in step with the file size and the seek position.
    std::ifstream file(path, std::ios::binary);
    file.seekg(static_cast<std::streamoff>(offset));
    std::string line;
    // Only whole lines: one still being written is read on the next poll.
    while (std::getline(file, line) && !file.eof()) {
        // The one added is for the newline. With "{}" and a newline followed by a lone "{", the
        // offset goes from 0 to 3; the "{" ends at the end of the file, so it is left for later.
        offset += line.size() + 1;
        RecordJournalLine(line, backend);
    }
}

void ScenarioTrace::RecordJournalLine(const std::string& line, const char* backend) {
    // Parsing without exceptions gives a discarded value for bad text. Valid JSON that is not an
    // object is also recorded as unreadable, as the code below needs keys.
    const Entry event = Entry::parse(line, nullptr, false);
    if (event.is_discarded() || !event.is_object()) {
        Record("event", {{"backend", backend}, {"unreadable", Anonymised(line)}});
        return;
    }
    Entry fields = {{"backend", backend}};
    for (const auto& [key, value] : event.items()) {
        fields[key] = value;
    }
    Record("event", std::move(fields));
    const std::string name = event.value("name", std::string());
    // A screen visit gives two entries: "ScreenVisit:Shop" in the events journal is recorded as an
    // event and then as screen "Shop". The cloud journal adds no screen entry, so a visit reported
    // to both counts once.
    if (std::string_view(backend) == "events" && name.starts_with(ScreenVisitPrefix)) {
        Record("screen", {{"name", name.substr(ScreenVisitPrefix.size())}});
    }
}

void ScenarioTrace::ReadPlayerFile() {
    std::string content =
        ReadWhole(std::filesystem::path(dataDirectory_) / DataUtility::PlayerDataFileName);
    if (content == playerFile_) {
        return;
    }
    playerFile_ = std::move(content);
    const Entry parsed = Entry::parse(playerFile_, nullptr, false);
    // Tested before the parse result, because empty text is discarded by the parser too and would
    // be taken for a broken save.
    if (playerFile_.empty()) {
        Record("save", {{"removed", true}});
    } else if (parsed.is_discarded()) {
        Record("save", {{"text", playerFile_}});
    } else {
        Record("save", {{"content", parsed}});
    }
}

// The services' own screens over the game: the ad, the rating prompt and the leaderboard.
void ScenarioTrace::WatchOverlays(Platform::Engine& engine) {
    // Looked up, never made: a scene without services stays without them.
    Platform::Sdk::ServiceHost* host = engine.FindObjectOfType<Platform::Sdk::ServiceHost>();
    if (host == nullptr) {
        return;
    }
    const std::pair<const char*, bool> overlays[] = {
        {"ad", host->Ads().Visible()},
        {"rating", host->RatingPrompt().Visible()},
        {"leaderboard", host->Leaderboard().Visible()}};
    for (const auto& [name, visible] : overlays) {
        // A name not seen before starts as false, so an overlay that is hidden at first makes no
        // entry.
        bool& shown = overlaysShown_[name];
        if (shown != visible) {
            shown = visible;
            Record("overlay", {{"name", name}, {"shown", visible}});
        }
    }
}

void ScenarioTrace::WatchMatch(Platform::Engine& engine) {
    Match* match = engine.FindObjectOfType<Match>();
    // Without the comparison each poll would subscribe again and one score change would be
    // recorded several times. A different match, as after a rematch or relaunch, is subscribed
    // anew.
    if (match == nullptr || watchedMatch_ == match) {
        return;
    }
    watchedMatch_ = Platform::Ref<Match>(match);
    match->PlayerScoreChanged.Subscribe(*this, [this](std::int32_t score) {
        Record("score", {{"side", "player"}, {"score", score}});
    });
    match->BotScoreChanged.Subscribe(*this, [this](std::int32_t score) {
        Record("score", {{"side", "bot"}, {"score", score}});
    });
    match->MatchFinished.Subscribe(*this, [this](const std::shared_ptr<const MatchData>& data) {
        // A match can finish without data; it is recorded with a null result so that its end still
        // shows in the trace.
        if (!data) {
            Record("match", {{"result", nullptr}});
            return;
        }
        Record("match", {{"round", data->Round},
                         {"bonus", data->IsBonusGame},
                         {"challenge", data->IsChallengeGame},
                         {"player", data->PlayerName},
                         {"bot", data->BotName},
                         {"playerScore", data->PlayerScore},
                         {"botScore", data->BotScore},
                         {"result", ResultOf(*data)},
                         {"gainedCoin", data->GainedCoin()}});
    });
}

}  // namespace Crashyard
