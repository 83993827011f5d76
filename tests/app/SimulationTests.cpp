/*
 * Tests the balance simulation from its parts up to the command. The simulated ladder is played
 * side by side with the real game controller, the random draws are checked against their
 * statistics, and the workers against lost or misplaced jobs. Whole runs then check that results
 * depend on the seed and not on the worker count, and that better skill pays off. Last come the
 * command's output files and its argument parsing.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/SimulateCommand.h"
#include "app/SimulationBatter.h"
#include "app/SimulationGames.h"
#include "app/SimulationLadder.h"
#include "app/SimulationWorkers.h"
#include "common/FreshInstall.h"
#include "common/GameControllerScene.h"
#include "flow/GameController.h"
#include "match/CharacterData.h"
#include "match/GameplayData.h"
#include "match/MatchData.h"
#include "platform/Engine.h"
#include "platform/HeadlessDriver.h"
#include "platform/Random.h"
#include "platform/Storage.h"

namespace Crashyard::Testing {
namespace {

// --- the ladder, next to the game controller's -----------------------------------------------

// The real game controller with its interface and services but no match: both it and the
// simulation's ladder are handed the same results, and must agree on every next game.
class LadderAgainstGameControllerTest : public ::testing::Test {
protected:
    // The controller needs two seconds to start up before the first game is asked of it.
    void SetUp() override {
        engine_ = std::make_unique<Platform::Engine>();
        LoadGameControllerScene(*engine_, "City/Test", game_);
        RunFor(2.0);
    }

    void RunFor(double seconds) { Platform::HeadlessDriver(*engine_).RunFor(seconds); }

    // Plays a ladder game on both, 'W' won, 'D' drawn, 'L' lost, and then the bonus game it
    // earned, if any.
    void Play(char outcome) {
        // The outcome of a bonus game does not come from the ladder string; it is always played as
        // a win.
        PlayGame(outcome);
        // A failed ASSERT inside PlayGame returns only from PlayGame, so the failure has to be
        // looked for here before going on.
        if (!HasFatalFailure() && ladder_.IsBonusGameDue()) {
            PlayGame('W');
        }
    }

    // Plays one game on both sides. It compares the game each has chosen, hands both the same
    // result, and compares where that leaves them. Any mismatch ends the game early, with the
    // trace of outcomes so far in the message.
    void PlayGame(char outcome) {
        GameController& game = *game_;
        // Read before the result is handed in, as GameFinished can change it.
        const bool bonusGame = ladder_.IsBonusGameDue();
        const std::shared_ptr<const GameplayData> expected = ladder_.NextGame(player_);
        // A bonus game is already under way here, because OfferDeclined at the end of the previous
        // game started it.
        if (!bonusGame) {
            game.StartGame(false);
        }
        RunFor(2.5);
        // Noted before the checks, so that the last letter of the trace is the game that failed.
        // The string WWWL leaves the trace WWWBL.
        trace_ += bonusGame ? 'B' : outcome;
        const std::shared_ptr<const GameplayData> actual = game.CurrentGameplayData();
        ASSERT_EQ(actual->IsBonusGame, expected->IsBonusGame) << trace_;
        ASSERT_EQ(actual->Round, expected->Round) << trace_;
        auto result = std::make_shared<MatchData>();
        result->Round = actual->Round;
        result->IsBonusGame = actual->IsBonusGame;
        // A win is 50 to 25, a draw 25 all and a loss 25 to 50. A bonus game is 50 to 0.
        result->PlayerScore = outcome == 'W' ? 50 : 25;
        result->BotScore = bonusGame ? 0 : outcome == 'L' ? 50 : 25;
        // The controller and the ladder receive the same object's values, so a difference
        // afterwards can only come from their rules.
        game.MatchFinished(result);
        ladder_.GameFinished(*result);
        ASSERT_EQ(game.CurrentRound(), ladder_.CurrentRound()) << trace_;
        if (bonusGame) {
            // A bonus game is left by its own button and offers no further game to compare, so it
            // ends here.
            game.BonusGameContinueButtonPressed();
            return;
        }
        // Leaving the result screen starts the bonus game the round has earned.
        game.OfferDeclined();
        ASSERT_EQ(game.CurrentGameplayData()->IsBonusGame, ladder_.IsBonusGameDue()) << trace_;
    }

    // Declared first and so destroyed last, after the engine that may still use the player's
    // files.
    FreshInstall freshInstall_;
    std::unique_ptr<Platform::Engine> engine_;
    Platform::Ref<GameController> game_;
    SimulationLadder ladder_;
    std::shared_ptr<CharacterData> player_ = std::make_shared<CharacterData>();
    // Every game played since the test began, with a space between ladders, shown when something
    // differs.
    std::string trace_;
};

TEST_F(LadderAgainstGameControllerTest, RoundsBonusGamesAndRestartsFollowTheGame) {
    player_->Type = Data::CharacterType::Blue;
    // Each a whole ladder: bonus games after rounds 3 and 5, a loss and a draw back to round 1,
    // round 9 won and lost, both starting again.
    const char* ladders[] = {"WWWL", "WWWWWD", "WWWWWWWWW", "WWWWWWWWL", "WL", "D"};
    // Both sides carry on from one string to the next without a reset. Each string therefore has
    // to end in a way that brings them back to the start, or the next would begin in the wrong
    // round.
    for (const char* outcomes : ladders) {
        for (const char* outcome = outcomes; *outcome != '\0'; ++outcome) {
            Play(*outcome);
            // Stops the whole test at the first mismatch, since the two sides would disagree on
            // everything after it.
            if (HasFatalFailure()) {
                return;
            }
        }
        EXPECT_TRUE(ladder_.IsAtStart()) << trace_;
        EXPECT_EQ(game_->CurrentRound(), 0) << trace_;
        trace_ += ' ';
    }
}

// --- the batter's dice ---------------------------------------------------------------------

TEST(SimulationBatterTest, NormalDrawsHaveTheirMeanAndSpread) {
    // The fixed seed makes the draws the same on every run, so the tolerances below cannot fail by
    // chance now and then.
    Platform::Random random(11);
    constexpr int Draws = 40000;
    double sum = 0.0;
    double squares = 0.0;
    int beyondTwoSd = 0;
    for (int draw = 0; draw < Draws; ++draw) {
        const double value = NormalDraw(random, 30.0, 60.0);
        sum += value;
        squares += value * value;
        // Two standard deviations of 60 are 120, measured from the mean of 30, so this counts
        // values below -90 or above 150.
        beyondTwoSd += std::fabs(value - 30.0) > 120.0 ? 1 : 0;
    }
    const double mean = sum / Draws;
    // With 40000 draws the mean itself strays by about 60 / 200 = 0.3, so 1.5 leaves five times
    // that.
    EXPECT_NEAR(mean, 30.0, 1.5);
    // The spread comes from the mean of the squares less the square of the mean, which needs no
    // second pass over the draws.
    EXPECT_NEAR(std::sqrt(squares / Draws - mean * mean), 60.0, 1.5);
    // 4.55% of a normal distribution lies beyond two standard deviations.
    EXPECT_NEAR(static_cast<double>(beyondTwoSd) / Draws, 0.0455, 0.005);
}

// --- whole runs ------------------------------------------------------------------------------

TEST(SimulationWorkersTest, HandBackEveryJobInItsPlaceAndTellWhenOneFails) {
    // Gives each job a result that tells its index, so a tally put in the wrong place shows up.
    // Job 4 must come back with 40 games.
    const SimulationJobRunner numbered = [](std::size_t index, const std::function<void()>& done) {
        SimulationTally tally;
        tally.games = static_cast<std::int64_t>(index) * 10;
        done();
        return tally;
    };
    // Nine jobs for three workers, so each worker cannot have just one.
    const SimulationWorkerRun run = RunSimulationWorkers(9, 3, numbered);
    ASSERT_TRUE(run.tallies.has_value()) << run.error;
    ASSERT_EQ(run.tallies->size(), 9u);
    for (std::size_t index = 0; index < 9; ++index) {
        EXPECT_EQ((*run.tallies)[index].games, static_cast<std::int64_t>(index) * 10);
    }

    // Exits on job 4 without any cleanup. That the test itself survives shows the jobs run in
    // processes other than this one.
    const SimulationJobRunner dying = [&](std::size_t index, const std::function<void()>& done) {
        if (index == 4) {
            ::_exit(3);  // as a worker that crashed
        }
        return numbered(index, done);
    };
    const SimulationWorkerRun failed = RunSimulationWorkers(9, 3, dying);
    // One lost job voids the whole run: no partial tallies are handed back, only the error.
    EXPECT_FALSE(failed.tallies.has_value());
    EXPECT_EQ(failed.error, "a worker did not finish its games");
}

class SimulationRunTest : public ::testing::Test {
protected:
    // Reports a failed run through EXPECT, since this returns a value and so cannot use ASSERT.
    SimulationReport Run(const SimulationSettings& settings) {
        const SimulationOutcome outcome = RunSimulation(settings);
        EXPECT_TRUE(outcome.report.has_value()) << outcome.error;
        return outcome.report.value_or(SimulationReport{});
    }

    FreshInstall freshInstall_;
};

// The same settings are run twice with only the worker count changed, and the CSV texts must match
// to the letter. That holds only if no random draw depends on which worker plays a job or when.
TEST_F(SimulationRunTest, TheReportDependsOnTheSeedAloneNotOnTheWorkers) {
    SimulationSettings settings;
    settings.skills = {*FindBatterSkill("novice"), *FindBatterSkill("expert")};
    settings.tables = {Data::DataSetType::Easy, Data::DataSetType::Normal,
                       Data::DataSetType::Advanced};
    settings.matches = 40;
    settings.seed = 7;
    settings.workers = 1;
    const std::string alone = FormatSimulationCsv(Run(settings));
    settings.workers = 2;
    const SimulationReport report = Run(settings);
    EXPECT_EQ(FormatSimulationCsv(report), alone);
    // Two empty reports would also be equal, so this makes sure games were played.
    EXPECT_GE(report.Games(), 40);
}

TEST(SimulationPlanTest, EveryShareOfGamesHasASeedOfItsOwnFromTheRunsSeed) {
    const std::vector<Data::DataSetType> tables = {Data::DataSetType::Easy,
                                                   Data::DataSetType::Advanced};
    const std::vector<SimulationJob> jobs = PlanSimulationJobs(3, tables, 1000, 7);
    // The jobs' games must add up to exactly what was asked for. Since 1000 does not divide evenly
    // by 3, a share that was simply rounded down would lose some.
    std::int64_t games = 0;
    std::set<std::uint64_t> seeds;
    for (const SimulationJob& job : jobs) {
        games += job.games;
        seeds.insert(job.seed);
    }
    EXPECT_EQ(games, 1000);
    // A set drops duplicates, so equal sizes mean that no two jobs share a seed. Two that did
    // would repeat the same draws.
    EXPECT_EQ(seeds.size(), jobs.size());
    const std::vector<SimulationJob> otherRun = PlanSimulationJobs(3, tables, 1000, 8);
    ASSERT_EQ(otherRun.size(), jobs.size());
    // Another run seed has to change the jobs' seeds but not how the games are split.
    EXPECT_NE(otherRun[0].seed, jobs[0].seed);
}

TEST_F(SimulationRunTest, AnExpertGoesFurtherThanANovice) {
    SimulationSettings settings;
    settings.skills = {*FindBatterSkill("novice"), *FindBatterSkill("expert")};
    settings.tables = {Data::DataSetType::Advanced};
    settings.matches = 120;
    settings.workers = 2;
    const SimulationReport report = Run(settings);
    // The first index follows the order of the skills in the settings, the second that of the
    // tables.
    const SimulationTally& novice = report.ladders[0][0];
    const SimulationTally& expert = report.ladders[1][0];
    // Rates over no games would compare nothing, so both must have played round 1.
    ASSERT_GT(novice.rounds[0].Games(), 0);
    ASSERT_GT(expert.rounds[0].Games(), 0);
    // Equal rates are allowed in the first round; over the whole ladder the expert has to be
    // strictly better.
    EXPECT_GE(expert.rounds[0].WinRate(), novice.rounds[0].WinRate());
    EXPECT_GT(expert.LadderResults().WinRate(), novice.LadderResults().WinRate());
    // Compares champions per ladder without dividing, as the two may have played different numbers
    // of ladders. With 3 champions in 10 ladders against 1 in 12, it is 3 * 12 = 36 against 1 * 10
    // = 10.
    EXPECT_GT(expert.champions * novice.ladders, novice.champions * expert.ladders);
    EXPECT_EQ(novice.unfinishedGames + expert.unfinishedGames, 0);
}

// A file that cannot be opened gives an empty text, which the checks on its content then catch.
std::string ReadWhole(const std::string& path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST_F(SimulationRunTest, TheCommandPrintsTheTablesAndWritesTheCsvAndTheChart) {
    // Both files go into the test's own install directory, so nothing is written to where the
    // tests were started.
    const std::string csv = Platform::JoinPath(freshInstall_.Path(), "balance.csv");
    const std::string svg = Platform::JoinPath(freshInstall_.Path(), "balance.svg");
    const ParsedCommandLine parsed =
        ParseCommandLine({"simulate", "--matches", "20", "--skill", "casual", "--skill", "expert",
                          "--table", "normal", "--workers", "2", "--csv", csv, "--svg", svg});
    ASSERT_TRUE(parsed.options) << parsed.error;
    testing::internal::CaptureStdout();
    const int status = RunSimulate(*parsed.options);
    // Taken before any check, so that a failure is printed and not captured.
    const std::string text = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    EXPECT_NE(text.find("casual: timing error +0 ± 60 ms, reaction 300 ± 50 ms"),
              std::string::npos);
    EXPECT_NE(text.find("expert: timing error"), std::string::npos);
    EXPECT_NE(text.find("coins per hour"), std::string::npos);

    std::istringstream lines(ReadWhole(csv));
    std::string line;
    std::vector<std::string> rows;
    while (std::getline(lines, line)) {
        rows.push_back(line);
    }
    // A header; per skill 9 rounds, a summary and the challenge.
    ASSERT_EQ(rows.size(), 1u + 2u * 11u);
    // Row 0 is the header, rows 1 to 9 are casual's rounds, 10 the summary and 11 the challenge.
    // The expert's rows follow from 12 to 22.
    EXPECT_TRUE(rows[0].starts_with("skill,table,round,games,wins"));
    EXPECT_TRUE(rows[1].starts_with("casual,Normal,1,"));
    EXPECT_TRUE(rows[10].starts_with("casual,Normal,all,"));
    EXPECT_TRUE(rows[11].starts_with("casual,challenge,,"));

    const std::string chart = ReadWhole(svg);
    EXPECT_TRUE(chart.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\""));
    EXPECT_NE(chart.find("Normal bots"), std::string::npos);
    EXPECT_NE(chart.find("<polyline"), std::string::npos);
    // The closing tag shows that the chart was written to its end.
    EXPECT_TRUE(chart.ends_with("</svg>\n"));
}

// --- the command line ------------------------------------------------------------------------

struct SimulateArguments {
    // The words as typed after the program's name, beginning with the command.
    std::vector<std::string> arguments;
    const char* error;  // empty: accepted
};

// The refused values mark the limits: no matches, no workers, a negative spread, a value that is
// no number and a mean too far out. A spread of 0 and a negative mean error are accepted, since a
// batter may be perfectly steady or swing early.
TEST(SimulateCommandLineTest, AcceptsTheModelAndRefusesWhatCannotBePlayed) {
    const SimulateArguments cases[] = {
        {{"simulate"}, ""},
        {{"simulate", "--matches", "500", "--skill", "novice", "--skill", "expert", "--table",
          "easy", "--seed", "3", "--workers", "4", "--csv", "a.csv", "--svg", "a.svg"},
         ""},
        {{"simulate", "--error-mean", "-12.5", "--error-sd", "40", "--reaction-mean", "280",
          "--reaction-sd", "0"},
         ""},
        {{"simulate", "--matches", "0"}, "--matches needs"},
        {{"simulate", "--matches", "ten"}, "--matches needs"},
        {{"simulate", "--skill", "pro"}, "--skill needs one of novice, casual, skilled, expert"},
        {{"simulate", "--skill"}, "--skill needs"},
        {{"simulate", "--table", "hard"}, "--table needs easy, normal or advanced"},
        {{"simulate", "--error-sd", "-5"}, "--error-sd needs milliseconds"},
        {{"simulate", "--reaction-mean", "nan"}, "--reaction-mean needs milliseconds"},
        {{"simulate", "--error-mean", "20000"}, "--error-mean needs milliseconds"},
        {{"simulate", "--workers", "0"}, "--workers needs"},
        {{"simulate", "--csv", ""}, "--csv needs a file name"},
    };
    for (const SimulateArguments& c : cases) {
        const ParsedCommandLine parsed = ParseCommandLine(c.arguments);
        // Prints the whole argument list, so a failing case can be told from the others.
        const std::string shown = ::testing::PrintToString(c.arguments);
        if (std::string(c.error).empty()) {
            ASSERT_TRUE(parsed.options) << shown << ": " << parsed.error;
            EXPECT_EQ(parsed.options->command, LaunchOptions::Command::Simulate) << shown;
        } else {
            EXPECT_FALSE(parsed.options) << shown;
            // Only the beginning is compared, which names the option at fault.
            EXPECT_TRUE(parsed.error.starts_with(c.error)) << shown << ": " << parsed.error;
        }
    }
}

// Single figures are laid over a skill. With a skill named, the rest stay that skill's; with none
// named, the rest are casual's and the result is called custom.
TEST(SimulateCommandLineTest, ModelOptionsReplaceTheFiguresOfTheSkillsOrMakeACustomOne) {
    const ParsedCommandLine withSkill =
        ParseCommandLine({"simulate", "--skill", "expert", "--error-sd", "25"});
    ASSERT_TRUE(withSkill.options);
    const SimulationSettings expert = SimulationSettingsFrom(*withSkill.options);
    ASSERT_EQ(expert.skills.size(), 1u);
    EXPECT_EQ(expert.skills[0].name, "expert");
    EXPECT_EQ(expert.skills[0].errorSdMs, 25.0);
    EXPECT_EQ(expert.skills[0].reactionMeanMs, FindBatterSkill("expert")->reactionMeanMs);
    // No table was named, so all three are played.
    EXPECT_EQ(expert.tables.size(), 3u);

    const ParsedCommandLine alone = ParseCommandLine({"simulate", "--reaction-mean", "500"});
    ASSERT_TRUE(alone.options);
    const SimulationSettings custom = SimulationSettingsFrom(*alone.options);
    ASSERT_EQ(custom.skills.size(), 1u);
    EXPECT_EQ(custom.skills[0].name, "custom");
    EXPECT_EQ(custom.skills[0].reactionMeanMs, 500.0);
    EXPECT_EQ(custom.skills[0].errorSdMs, FindBatterSkill("casual")->errorSdMs);

    const ParsedCommandLine none = ParseCommandLine({"simulate"});
    ASSERT_TRUE(none.options);
    // With neither a skill nor a figure given, all four built-in skills are simulated.
    EXPECT_EQ(SimulationSettingsFrom(*none.options).skills.size(), 4u);
}

}  // namespace
}  // namespace Crashyard::Testing
