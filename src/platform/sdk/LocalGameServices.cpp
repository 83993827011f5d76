/*
 * Keeps the best score of each leaderboard in one JSON file and shows it on the leaderboard
 * overlay. Initialize signs in after a delay; until that succeeds, reporting and showing only log
 * a warning. Scores are not cached: each report or lookup reads the file again, so it follows the
 * current data directory.
 */
#include "platform/sdk/LocalGameServices.h"

#include <vector>

#include "platform/DataDirectory.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "platform/sdk/ServiceHost.h"
#include "platform/sdk/StandInFiles.h"
#include "platform/sdk/UtcTime.h"

namespace Platform::Sdk {

namespace {

// The boards as stored; a missing or broken file holds no scores.
nlohmann::json ReadBoards(const std::string& path) {
    // A file that cannot be read, as on the first run, gives an empty set without a warning; only
    // text that does not parse is logged.
    const FsResult<std::string> text = ReadFile(path, ReadLimits{LocalGameServices::MaxFileBytes});
    if (!text) {
        return nlohmann::json::object();
    }
    std::optional<nlohmann::json> boards = ParseLeaderboards(text.Value());
    if (!boards) {
        Log::Warning("\"" + path + "\" is not a set of leaderboards; it counts as empty");
        return nlohmann::json::object();
    }
    return std::move(*boards);
}

}  // namespace

std::string LocalGameServices::Path() const {
    return JoinPath(DataDirectory::Path(), FileName);
}

void LocalGameServices::Initialize() {
    if (signingIn_ || initialized_) {
        return;
    }
    signingIn_ = true;
    host_.Post(host_.Settings().gameServicesSignInSeconds, [this] {
        // Cleared on failure too, so a later Initialize can try again.
        signingIn_ = false;
        if (host_.Settings().gameServicesSignIn) {
            initialized_ = true;
        } else {
            Log::Warning("Game services: the sign-in failed");
        }
    });
}

void LocalGameServices::ReportScore(std::int64_t score, const std::string& leaderboard) {
    if (!initialized_) {
        Log::Warning("Game services: not signed in; dropped a score for " + leaderboard);
        return;
    }
    nlohmann::json boards = ReadBoards(Path());
    const std::optional<std::int64_t> best = BestScoreOn(boards, leaderboard);
    // An equal score changes nothing, so the stored time stays that of the first one: with 120
    // kept, 90 and 120 return here and 150 is written.
    if (best && *best >= score) {
        return;
    }
    boards[leaderboard] = {{"score", score}, {"updated", FormatUtc(host_.WallClock())}};
    // The whole set is written back, so the other boards read above are kept.
    WriteFileAtomic(Path(), DumpCompact(boards));
}

void LocalGameServices::ShowLeaderboard(const std::string& leaderboard) {
    if (!initialized_) {
        Log::Warning("Game services: not signed in; cannot show " + leaderboard);
        return;
    }
    std::vector<LeaderboardRow> rows;
    // The board has one row at most, the local player at rank 1; with no stored score it opens
    // empty.
    if (const std::optional<std::int64_t> best = BestScore(leaderboard)) {
        rows.push_back({1, playerName_.empty() ? UnnamedPlayer : playerName_, *best});
    }
    host_.Leaderboard().Open(leaderboard, std::move(rows));
}

// Needs no sign-in, unlike reporting and showing.
std::optional<std::int64_t> LocalGameServices::BestScore(const std::string& leaderboard) const {
    return BestScoreOn(ReadBoards(Path()), leaderboard);
}

}  // namespace Platform::Sdk
