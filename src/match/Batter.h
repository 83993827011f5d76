#pragma once

#include <cstdint>

#include "match/MissedSwing.h"
#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/Ref.h"

namespace Crashyard {

class Ball;
class BotChallengeData;
class Character;

// Makes a character swing at the balls pitched to it: the player's taps, with a cooldown, or
// the bot's decision for each ball, taken when the ball is thrown. A tap is judged at the moment
// it was made, wherever the ball was then, whichever frame gets to it.
class Batter final : public Platform::Behaviour {
public:
    static constexpr float BattingCooldown = 1.0f;
    static constexpr float MinStrikeProgress = 0.25f;
    static constexpr float MaxStrikeProgress = 0.9f;

    void SetAsBot(const BotChallengeData& botChallengeData);
    void ToggleBatting(bool toggle);
    // A ball was created for this batter in the opposing pitcher's hand.
    void BallSpawnedByOpponent(Ball& spawnedBall);

    // A swing of the player's at a ball on its way that was too early or too late to reach it.
    Platform::Event<MissedSwing> SwingMissed;

    bool IsBot() const { return isBot; }
    std::int32_t SpawnedBallCount() const { return spawnedBallCount; }

    void Awake() override;
    void Update() override;
    void OnDespawn() override;
    void OnDestroy() override;

private:
    void SwingBat();
    void SwingBatAt(double gameTime);
    void ReportMiss(const Ball& ball, double gameTime);
    void HitTheBall(bool isPerfect, bool isTrickBall);
    void PitcherThrownBall();
    void DecideLikeChallengeBot(const Ball& ball);
    void DecideByChances();
    void BallDistanceChanged(float ballProgress);
    void Reset();

    bool isBattingEnabled = false;
    float latestBatTime = -1.0f;
    Platform::Ref<Ball> spawnedBall;
    Platform::Ref<Character> character;
    bool isBot = false;
    std::int32_t botHitPercentage = 0;
    std::int32_t botPerfectPercentage = 0;
    std::int32_t botStrikePercentage = 0;
    bool isChallengeBot = false;
    std::int32_t spawnedBallCount = 0;
    bool willHitCurrentBall = false;
    bool willHitPerfectCurrentBall = false;
    bool willStrikeCurrentBall = false;
    float requiredStrikeProgress = 0.0f;
    bool botActionCompleted = false;
};

}  // namespace Crashyard
