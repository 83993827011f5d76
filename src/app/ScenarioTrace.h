#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Ref.h"

namespace Platform {
class Engine;
}

namespace Crashyard {

class Match;

// What the game did during a scenario, one JSON object per entry, in the order it happened:
// {"t":1.25,"type":"event","backend":"events","kind":"design","name":"ScreenVisit:MainMenu",...}
// `t` is the simulated time since the scenario began, across relaunches. Entry types: launch,
// step, step-failed, log, event, screen, overlay, save, score, match, expect,
// end (docs/scenarios.md).
//
// Log lines arrive as they are written. The analytics journals and the player's file are read
// after every frame from the data directory, so whatever wrote them, at whatever point of the
// launch, is seen; the data directory's path in texts reads "$DATA", so a trace does not depend
// on where the scenario ran.
class ScenarioTrace : public Platform::Lifetime {
public:
    using Entry = nlohmann::ordered_json;
    using Sink = std::function<void(const std::string& line)>;

    explicit ScenarioTrace(std::string dataDirectory, Sink sink = {});
    ~ScenarioTrace();
    ScenarioTrace(const ScenarioTrace&) = delete;
    ScenarioTrace& operator=(const ScenarioTrace&) = delete;

    void SetTime(double seconds) { seconds_ = seconds; }
    // Appends an entry of `type` with the given fields after "t" and "type".
    void Record(std::string_view type, Entry fields = Entry::object());

    // Takes the files as they lie now as already seen (before a launch, after seeding them).
    void TakeFilesAsSeen();
    void TakePlayerFileAsSeen();
    // After a frame: new journal lines, a changed player file, a match not yet listened to
    // (`engine` is null once the game has ended).
    void Poll(Platform::Engine* engine);

    const std::vector<Entry>& Entries() const { return entries_; }
    // Expectations look at the entries from here on.
    std::size_t MarkIndex() const { return mark_; }
    void Mark() { mark_ = entries_.size(); }

    std::vector<std::string> Lines() const;
    std::string Anonymised(std::string text) const;

private:
    void ReadJournal(const std::string& fileName, const char* backend);
    void ReadPlayerFile();
    void WatchMatch(Platform::Engine& engine);
    void WatchOverlays(Platform::Engine& engine);
    void RecordJournalLine(const std::string& line, const char* backend);

    std::string dataDirectory_;
    Sink sink_;
    double seconds_ = 0.0;
    std::vector<Entry> entries_;
    std::size_t mark_ = 0;
    int logListener_ = 0;
    std::map<std::string, std::uintmax_t> journalOffsets_;
    std::string playerFile_;
    Platform::Ref<Match> watchedMatch_;
    std::map<std::string, bool> overlaysShown_;
};

}  // namespace Crashyard
