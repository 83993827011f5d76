/*
 * Splits a number of simulated games into seeded jobs and plays a job to a tally of its results.
 * PlanSimulationJobs gives each skill its ladder and challenge shares, which AddJobs cuts into
 * jobs. PlaySimulationJob sets up an engine and a match scene for one job and hands both to a
 * JobPlayer, which plays either ladders or challenges on that same match. Each game runs through
 * PlayGame, which steps the engine until the match reports a result or the frame limit is reached.
 */
#include "app/SimulationGames.h"

#include <algorithm>
#include <memory>

#include "app/MatchScene.h"
#include "app/SimulationLadder.h"
#include "flow/DataUtility.h"
#include "match/BotChallengeData.h"
#include "match/CharacterData.h"
#include "match/GameplayData.h"
#include "match/Match.h"
#include "match/MatchData.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"

namespace Crashyard {

namespace {

using Platform::Engine;

constexpr const char* SimulationSceneName = "Simulation";
// A match with its count-in and a last ball in the air is over within a minute; one still on
// after five has hung.
constexpr double MaxSecondsPerGame = 300.0;

// Scrambles a number so that neighbouring inputs give unrelated outputs. Each step can be undone,
// so two different inputs never share an output; the unsigned sums and products are meant to wrap.
std::uint64_t SplitMix64(std::uint64_t value) {
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

// `total` split into `parts` shares that differ by at most one, the larger ones first.
std::int64_t Share(std::int64_t total, std::int64_t parts, std::int64_t index) {
    // 10 games in 3 parts come out as 4, 3 and 3.
    return total / parts + (index < total % parts ? 1 : 0);
}

void AddJobs(std::vector<SimulationJob>& jobs, SimulationJob cell, std::int64_t games,
             std::uint64_t seed) {
    // Rounded up: 250 games make (250 + 99) / 100 = 3 jobs of 84, 83 and 83. Zero games still make
    // one job, and the next lines give it one game.
    const std::int64_t count = std::max<std::int64_t>(1, (games + GamesPerJob - 1) / GamesPerJob);
    for (std::int64_t index = 0; index < count; ++index) {
        cell.games = std::max<std::int64_t>(1, Share(games, count, index));
        // The position in the whole list goes into the seed, so jobs of equal cells still differ,
        // and the same plan gives the same seeds again.
        cell.seed = SplitMix64(seed ^ SplitMix64(jobs.size() + 1));
        jobs.push_back(cell);
    }
}

struct PlayedGame {
    std::shared_ptr<const MatchData> result;  // empty when the match never ended
    std::int64_t frames = 0;
    std::int64_t pitches = 0;
};

PlayedGame PlayGame(Engine& engine, Match& match, SimulationBatter& batter,
                    std::shared_ptr<const GameplayData> game) {
    PlayedGame played;
    // Subscribed before the match starts, so its result can't be missed. The handler writes to a
    // local variable, so it has to be unsubscribed before this function returns.
    const auto subscription = match.MatchFinished.Subscribe(
        [&played](const std::shared_ptr<const MatchData>& result) { played.result = result; });
    match.InitializeMatch(std::move(game));
    match.StartMatch();
    batter.StartMatch();
    // The time limit in fixed steps: a step of 1/64 s would allow 300 * 64 = 19200 frames.
    const auto maxFrames = static_cast<std::int64_t>(MaxSecondsPerGame / engine.FixedStep());
    while (!played.result && played.frames < maxFrames) {
        batter.BeforeStep(engine, match);
        engine.StepFixed();
        ++played.frames;
    }
    match.MatchFinished.Unsubscribe(subscription);
    played.pitches = match.BallCount();
    // The next game is played on the same match, so both endings clear up after themselves.
    if (played.result) {
        match.RemoveEndCharacter();
    } else {
        match.StopMatch();
    }
    return played;
}

class JobPlayer {
public:
    // Keeps references, also to `gameDone`, so whatever is passed in has to outlive the player.
    JobPlayer(Engine& engine, Match& match, SimulationBatter& batter,
              const std::function<void()>& gameDone)
        : engine_(engine), match_(match), batter_(batter), gameDone_(gameDone) {
        const Platform::Ref<DataUtility> store = DataUtility::Instance();
        player_ = std::make_shared<CharacterData>(store ? store->PlayerData : PlayerData{});
    }

    void PlayLadders(std::int64_t games) {
        SimulationLadder ladder;
        // Bonus and unfinished games count towards `games` too. Once the number is reached, the
        // loop goes on until the current ladder is over, so a job can play more than it was asked
        // for.
        while (tally_.games < games || !ladder.IsAtStart()) {
            const std::shared_ptr<const GameplayData> game = ladder.NextGame(player_);
            const PlayedGame played = Play(game);
            if (!played.result) {
                ladder = SimulationLadder{};  // like a match left for the menu
                continue;
            }
            const MatchData& result = *played.result;
            // Moves the ladder on, so it has to come before IsAtStart is asked below.
            ladder.GameFinished(result);
            // Bonus games pay into this sum as well; `bonusCoins` is a part of it, not an
            // addition.
            tally_.ladderCoins += result.GainedCoin();
            tally_.ladderFrames += played.frames;
            if (result.IsBonusGame) {
                ++tally_.bonusGames;
                tally_.bonusCoins += result.GainedCoin();
                continue;
            }
            tally_.playerBalls += played.pitches;
            tally_.perfectHits += result.PerfectBrokenWindowCount;
            tally_.normalHits += result.NormalBrokenWindowCount;
            // Keeps the index below within the array, from 0 to 8.
            const int round = std::clamp(result.Round, 1, SimulationTally::Rounds);
            tally_.rounds[static_cast<std::size_t>(round - 1)].Count(result);
            if (result.DidPlayerWin() && game->IsFinalRound()) {
                ++tally_.champions;
            }
            // Back at the start after a finished match means that this match ended the ladder.
            if (ladder.IsAtStart()) {
                ++tally_.ladders;
            }
        }
    }

    // Taken from the menu before a ladder has begun (round 0), so no bonus game follows a win.
    void PlayChallenges(std::int64_t games) {
        while (tally_.games < games) {
            auto game = std::make_shared<GameplayData>();
            game->PlayerData = player_;
            game->BotData = std::make_shared<CharacterData>(CharacterData::GetChallengeBotData());
            game->BotChallengeData =
                std::make_shared<BotChallengeData>(BotChallengeData::GetChallengeLevelData());
            const PlayedGame played = Play(game);
            if (played.result) {
                tally_.challenges.Count(*played.result);
            }
        }
    }

    const SimulationTally& Tally() const { return tally_; }

private:
    // Every game of a job passes through here, so the count and the callback also cover games that
    // never ended.
    PlayedGame Play(std::shared_ptr<const GameplayData> game) {
        PlayedGame played = PlayGame(engine_, match_, batter_, std::move(game));
        ++tally_.games;
        if (!played.result) {
            ++tally_.unfinishedGames;
        }
        if (gameDone_) {
            gameDone_();
        }
        return played;
    }

    Engine& engine_;
    Match& match_;
    SimulationBatter& batter_;
    const std::function<void()>& gameDone_;
    std::shared_ptr<CharacterData> player_;
    SimulationTally tally_;
};

}  // namespace

std::vector<SimulationJob> PlanSimulationJobs(std::size_t skillCount,
                                              const std::vector<Data::DataSetType>& tables,
                                              std::int64_t matches, std::uint64_t seed) {
    std::vector<SimulationJob> jobs;
    // Without tables there are no jobs at all, not even challenges.
    if (skillCount == 0 || tables.empty()) {
        return jobs;
    }
    const auto skills = static_cast<std::int64_t>(skillCount);
    const auto tableCount = static_cast<std::int64_t>(tables.size());
    for (std::int64_t skill = 0; skill < skills; ++skill) {
        const std::int64_t games = Share(matches, skills, skill);
        // For 2 skills, 3 tables and 1000 matches, each skill gets 500 games: 50 challenges and
        // 450 ladder games, 150 per table. That makes two jobs of 75 for each table and one
        // challenge job.
        const std::int64_t challenges = std::max<std::int64_t>(1, games / ChallengeShareDivisor);
        const std::int64_t ladderGames = std::max<std::int64_t>(0, games - challenges);
        SimulationJob cell;
        cell.skill = static_cast<std::size_t>(skill);
        for (std::int64_t table = 0; table < tableCount; ++table) {
            cell.table = tables[static_cast<std::size_t>(table)];
            AddJobs(jobs, cell, Share(ladderGames, tableCount, table), seed);
        }
        // The cell still holds the last table; an empty one marks the job as challenges.
        cell.table.reset();
        AddJobs(jobs, cell, challenges, seed);
    }
    return jobs;
}

SimulationTally PlaySimulationJob(const SimulationJob& job, const BatterSkill& skill,
                                  const std::function<void()>& gameDone) {
    Engine engine(Platform::EngineOptions{job.seed});
    Platform::Ref<Match> match;
    engine.Scenes().Register(SimulationSceneName,
                             Platform::SceneRecipe{[&match](Engine& e, Platform::Scene& scene) {
                                 match = Platform::Ref<Match>(&BuildMatchScene(e, scene));
                             }});
    engine.Scenes().LoadMainScene(SimulationSceneName);
    engine.StepFixed();
    // The recipe fills in `match` when it runs, so it is looked at only after the scene has been
    // loaded and stepped once.
    if (!match) {
        Platform::Log::Error("The simulation's match scene has no match");
        return {};
    }
    // Scrambled once more, so the batter does not start from the same seed as the engine and the
    // games.
    SimulationBatter batter(skill, SplitMix64(job.seed));
    JobPlayer player(engine, *match, batter, gameDone);
    // Whatever the set-up drew, the games draw from the job's own seed.
    Platform::Random::SetGlobalSeed(job.seed);
    if (job.table) {
        // Has to be set before the first ladder game, whose bot and chances come from the selected
        // table.
        BotChallengeData::SetSelectedDataSetType(*job.table);
        player.PlayLadders(job.games);
    } else {
        player.PlayChallenges(job.games);
    }
    return player.Tally();
}

}  // namespace Crashyard
