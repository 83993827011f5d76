#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/MatchScene.h"
#include "match/Ball.h"
#include "match/BotChallengeData.h"
#include "match/CharacterData.h"
#include "match/GameplayData.h"
#include "match/Match.h"
#include "platform/DataDirectory.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"

namespace {

using Crashyard::Ball;
using Crashyard::Match;

// A good player: of every ten balls that are no bomb, five perfect, four good and one swung
// at too early; bombs are let by.
class Player {
public:
    void Tap(Platform::Engine& engine, const Match& match) {
        const Ball* ball = match.PitchedPlayerBall();
        if (ball == nullptr || !ball->IsFlyingToBatter() || ball->IsTrickBall()) {
            return;
        }
        if (match.BallCount() != pitch_) {
            pitch_ = match.BallCount();
            const int kind = (ball_++) % 10;
            tapAt_ = kind < 5 ? 0.97f : kind < 9 ? 0.82f : 0.4f;
        }
        if (tapAt_ > 0.0f && ball->CurrentBallProgressToHitPoint() >= tapAt_) {
            engine.Input().AddPress(engine.GetTime().unscaledTime);
            tapAt_ = -1.0f;
        }
    }

private:
    int pitch_ = 0;
    int ball_ = 0;
    float tapAt_ = -1.0f;
};

std::shared_ptr<Crashyard::GameplayData> Round(int round) {
    auto gameplay = std::make_shared<Crashyard::GameplayData>();
    gameplay->PlayerData = std::make_shared<Crashyard::CharacterData>();
    gameplay->PlayerData->Name = "Bench";
    gameplay->PlayerData->Type = Crashyard::Data::CharacterType::Ninja;
    gameplay->BotData = std::make_shared<Crashyard::CharacterData>(
        Crashyard::CharacterData::GetRandomBotData(gameplay->PlayerData->Type));
    gameplay->BotChallengeData = std::make_shared<Crashyard::BotChallengeData>(round);
    gameplay->Round = round;
    return gameplay;
}

// Plays one match to its end on the fixed step; returns the frames it took.
std::uint64_t PlayMatch(Platform::Engine& engine, Match& match) {
    bool finished = false;
    const auto subscription = match.MatchFinished.Subscribe(
        [&finished](const std::shared_ptr<const Crashyard::MatchData>&) { finished = true; });
    match.InitializeMatch(Round(8));
    match.StartMatch();
    std::uint64_t frames = 0;
    Player player;
    while (!finished && frames < 10000) {
        player.Tap(engine, match);
        engine.StepFixed();
        ++frames;
    }
    match.MatchFinished.Unsubscribe(subscription);
    match.RemoveEndCharacter();
    return frames;
}

// The match scene alone (no menu, UI or city): one whole 30-second match, headless at 60 frames
// a second, with the game's own templates: four animated characters, balls with trails, windows
// breaking with their effects.
void BM_MatchSceneAloneHeadless(benchmark::State& state) {
    std::string directory =
        (std::filesystem::temp_directory_path() / "match-bench-XXXXXX").string();
    if (::mkdtemp(directory.data()) == nullptr) {
        state.SkipWithError("no temporary directory");
        return;
    }
    Platform::DataDirectory::SetOverride(directory);
    Platform::Log::SetConsoleEnabled(false);
    {
        Platform::Engine engine;
        Platform::Ref<Match> match;
        engine.Scenes().Register(
            "MatchBench", Platform::SceneRecipe{[&match](Platform::Engine& e, Platform::Scene& s) {
                match = Platform::Ref<Match>(&Crashyard::BuildMatchScene(e, s));
            }});
        engine.Scenes().LoadMainScene("MatchBench");
        engine.StepFixed();
        PlayMatch(engine, *match);  // fills the object pool

        std::uint64_t frames = 0;
        for (auto _ : state) {
            frames += PlayMatch(engine, *match);
        }
        const double simulatedSeconds = static_cast<double>(frames) * engine.FixedStep();
        state.counters["frames_per_match"] =
            static_cast<double>(frames) / static_cast<double>(state.iterations());
        // Simulated seconds per wall-clock second: how much faster than real time.
        state.counters["realtime_factor"] =
            benchmark::Counter(simulatedSeconds, benchmark::Counter::kIsRate);
    }
    Platform::Log::SetConsoleEnabled(true);
    Platform::DataDirectory::ClearOverride();
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
}

BENCHMARK(BM_MatchSceneAloneHeadless)->Unit(benchmark::kMillisecond);

}  // namespace
