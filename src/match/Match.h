#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "match/GameplayData.h"
#include "match/MatchData.h"
#include "match/MissedSwing.h"
#include "match/PathInfo.h"
#include "platform/Behaviour.h"
#include "platform/Coroutine.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/RequiredWiring.h"
#include "platform/SceneObject.h"
#include "platform/Template.h"
#include "platform/Text3D.h"

namespace Crashyard {

class Ball;
class Batter;
class Building;
class Character;
class IMatchUi;
class Pitcher;
class Window;

// Runs one batting match at a time: sets up the building and the four characters (or the
// player and the gun of a bonus game), runs the clock, pitches to both batters at a steady
// cadence, scores hits, streaks and broken windows, crowns the leader, and ends the match when
// the time is up and no ball is left in play.
class Match final : public Platform::Behaviour {
public:
    // Scene data, with the code's defaults.
    Platform::Ref<Crashyard::Building> building;
    Platform::TemplatePtr bonusGameGunTemplate;
    Platform::TemplatePtr ballTemplate;
    Platform::Ref<Platform::SceneObject> Confetti;
    Platform::Ref<Platform::SceneObject> Firework;
    Platform::Ref<Platform::SceneObject> playerBatterSpot;
    Platform::Ref<Platform::SceneObject> playerPitcherSpot;
    Platform::Ref<Platform::SceneObject> botBatterSpot;
    Platform::Ref<Platform::SceneObject> botPitcherSpot;
    Platform::Ref<Platform::SceneObject> bonusGameGunSpot;
    Platform::Ref<Platform::SceneObject> endCharacterSpot;
    std::int32_t gameDuration = 30;
    float ballSpawnInterval = 3.0f;
    std::int32_t bonusGameDuration = 30;
    float bonusGameBallSpawnInterval = 1.5f;
    std::int32_t challengeModeDuration = 45;
    std::vector<PathInfo> pitcherBallPaths;
    std::vector<PathInfo> bonusGameBallPaths;
    Platform::Ref<Platform::SceneObject> CoinImage;
    Platform::Ref<Platform::Text3D> CoinText;

    static constexpr float GameStartDelay = 1.0f;
    static constexpr int TrickBallChance = 5;
    static constexpr int MinBatCountForTrickBall = 2;
    static constexpr std::int32_t NormalHitScoreIncrease = 25;
    static constexpr std::int32_t PerfectHitScoreIncrease = 50;
    static constexpr std::int32_t TrickBallHitScoreDecrease = 25;
    // The trail colour of balls shot at the player in a bonus game.
    static constexpr Platform::ColorRgba BonusGameTrailColor{0, 0.05f, 1, 1};

    Platform::Event<std::int32_t> PlayerScoreChanged;
    Platform::Event<std::int32_t> BotScoreChanged;
    Platform::Event<float> RemainingTimeChanged;
    Platform::Event<const std::shared_ptr<const Crashyard::MatchData>&> MatchFinished;

    // `uiController` is the game's UI; it answers the match through IMatchUi.
    void Initialize(Platform::Behaviour* gameController, Platform::Behaviour* uiController);
    void InitializeMatch(std::shared_ptr<const GameplayData> gameplayData);
    void StartMatch();
    // Abandons the running match: no result, no end character.
    void StopMatch();
    void PauseMatch(bool isPause);
    void RemoveEndCharacter();

    std::shared_ptr<const Crashyard::MatchData> MatchData() const { return matchData; }
    float RemainingTime() const { return static_cast<float>(GetMaxGameDuration()) - timeElapsed; }
    std::int32_t GameDuration() const { return gameDurationOfMatch; }

    bool IsMatchStarted() const { return isMatchStarted; }
    bool IsMatchFinished() const { return isMatchFinished; }
    std::int32_t BallCount() const { return ballCount; }
    // The balls in play: pitched to each side, and hit and on their way to a window.
    Ball* PitchedPlayerBall() const;
    Ball* PitchedBotBall() const;
    Ball* FlyingPlayerBall() const;
    Ball* FlyingBotBall() const;
    Character* PlayerBatterCharacter() const;
    Character* BotBatterCharacter() const;
    Platform::SceneObject* PlayerEndObject() const { return playerEndObject.Get(); }

    void Update() override;

private:
    std::int32_t GetMaxGameDuration() const { return gameDurationOfMatch; }
    std::int32_t ReadGameDuration(const GameplayData& gameplayData) const;
    IMatchUi* Ui() const;
    // The building and the spots every match stands on: an empty one logs once what to wire.
    Building* WiredBuilding();
    Platform::SceneObject* WiredSpot(const Platform::Ref<Platform::SceneObject>& spot,
                                     std::string_view name);
    Platform::TemplatePtr CharacterTemplate(Data::CharacterType type) const;
    void CreateCharacters();
    void CreateBonusGameCharacters(const Platform::TemplatePtr& playerTemplate);
    void CreateMatchCharacters(const Platform::TemplatePtr& playerTemplate);
    Batter* SpawnBatter(const Platform::TemplatePtr& characterTemplate,
                        const Platform::Ref<Platform::SceneObject>& spot,
                        std::string_view spotName);
    Pitcher* SpawnPitcher(const Platform::TemplatePtr& characterTemplate,
                          const Platform::Ref<Platform::SceneObject>& spot,
                          std::string_view spotName, Character* target);
    void ShowCoinCounter(bool shown);
    void ShowGainedCoin();
    Platform::Task CountIn();
    bool IsAnyBallInPlay() const;
    void FinishMatch();
    void PitchBalls();
    const PathInfo* PickPath(bool& isTrickBall);

    void BallSpawnedByPlayerPitcher(Ball& spawnedBall);
    void BallSpawnedByBotPitcher(Ball& spawnedBall);
    void PlayerHitSuccessful(bool isPerfect, bool isTrickBall);
    void PlayerHitFailed();
    void PlayerSwingMissed(MissedSwing missedSwing);
    void PlayerBallCrashedToWindow();
    void BotHitSuccessful(bool isPerfect, bool isTrickBall);
    void BotHitFailed();
    void BotBallCrashedToWindow();

    // One side of the building as its scoring sees it: the player's or the bot's score and
    // perfect streak, the ball pitched to its batter and the one it hit, the windows it aims at,
    // and the event that shows its score.
    struct Side {
        std::int32_t Crashyard::MatchData::*score;
        std::int32_t Crashyard::MatchData::*perfectStreak;
        Platform::Ref<Ball> Match::*pitchedBall;
        Platform::Ref<Ball> Match::*flyingBall;
        Window* (Building::*intactWindow)() const;
        Platform::Event<std::int32_t> Match::*scoreChanged;
        void (Match::*ballCrashedToWindow)();
        const char* noWindowError;
        // Only the player's hits count broken windows, show on the HUD and earn bonus coins.
        bool isPlayer;
    };
    static const Side PlayerSide;
    static const Side BotSide;
    void HitSuccessful(const Side& side, bool isPerfect, bool isTrickBall);
    void HitFailed(const Side& side);
    void BallCrashedToWindow(const Side& side);
    void ScoreChanged();
    void ShowEndCharacter();
    void RemoveCharacters();
    void RemoveBalls();
    void ReturnToPool(const Platform::Ref<Platform::SceneObject>& object);

    Platform::Ref<Platform::Behaviour> gameController;
    Platform::Ref<Platform::Behaviour> uiController;
    Platform::Ref<Batter> playerBatter;
    Platform::Ref<Batter> botBatter;
    Platform::Ref<Pitcher> playerPitcher;
    Platform::Ref<Pitcher> botPitcher;
    Platform::Ref<Character> playerBatterCharacter;
    Platform::Ref<Character> botBatterCharacter;
    Platform::Ref<Platform::SceneObject> playerEndObject;
    // The bot's skin when it is not the player's: its copies are let go at the match's end.
    Platform::TemplatePtr botOnlyTemplate;
    Platform::Ref<Ball> pitchedPlayerBall;
    Platform::Ref<Ball> pitchedBotBall;
    Platform::Ref<Ball> flyingPlayerBall;
    Platform::Ref<Ball> flyingBotBall;
    bool isMatchStarted = false;
    bool isMatchFinished = false;
    float timeElapsed = 0.0f;
    float currentBallSpawnInterval = 0.0f;
    std::int32_t ballCount = 0;
    float latestBallPitchTime = 0.0f;
    std::shared_ptr<Crashyard::MatchData> matchData;
    std::shared_ptr<const GameplayData> currentGameplayData;
    std::int32_t gameDurationOfMatch = 0;
    Platform::Coroutine countIn;
    Platform::RequiredWiring wiring{"Match"};
};

}  // namespace Crashyard
