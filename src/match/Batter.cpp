#include "match/Batter.h"

#include <algorithm>

#include "match/Ball.h"
#include "match/BotChallengeData.h"
#include "match/Character.h"
#include "platform/Engine.h"
#include "platform/Haptics.h"
#include "platform/Random.h"

namespace Crashyard {

namespace {

// A chance in tenths holds when a draw from 1 to 10 is at most it.
bool ChanceHolds(std::int32_t tenths) {
    return Platform::Random::Global().Range(1, 11) <= tenths;
}

}  // namespace

void Batter::Awake() {
    character = Platform::Ref<Character>(GetBehaviour<Character>());
    if (character) {
        character->UseAsBatter();
    }
}

void Batter::SetAsBot(const BotChallengeData& botChallengeData) {
    isBot = true;
    botHitPercentage = botChallengeData.HitPercentage;
    botPerfectPercentage = botChallengeData.PerfectPercentage;
    botStrikePercentage = botChallengeData.StrikePercentage;
    isChallengeBot = botChallengeData.IsChallengeBot;
}

void Batter::ToggleBatting(bool toggle) {
    isBattingEnabled = toggle;
}

void Batter::Update() {
    if (!isBattingEnabled || isBot) {
        return;
    }
    const Platform::Engine& engine = GetEngine();
    // A frozen match takes no swing: while it is paused the taps belong to its popup.
    if (engine.GetTime().timeScale <= 0.0f) {
        return;
    }
    for (const Platform::Press& press : engine.Input().presses) {
        // A tap on a button, a popup or any other widget is the screen's, not a swing.
        if (press.takenByUi) {
            continue;
        }
        const double at = engine.GameTimeAt(press.time);
        if (latestBatTime < 0.0f || static_cast<float>(at) - latestBatTime > BattingCooldown) {
            SwingBatAt(at);
        }
    }
}

void Batter::SwingBat() {
    SwingBatAt(GetEngine().GetTime().gameTime);
}

void Batter::SwingBatAt(double gameTime) {
    latestBatTime = static_cast<float>(gameTime);
    Ball* ball = spawnedBall.Get();
    const bool hits = ball != nullptr && ball->IsBallInHittableAreaAt(gameTime);
    if (character) {
        if (hits) {
            // The bat is shown at the ball on the frame the hit counts.
            const double sinceContact = GetEngine().GetTime().gameTime - gameTime;
            character->PlayHittingSwing(static_cast<float>(std::max(0.0, sinceContact)));
        } else {
            character->PlaySwingAnimation();
        }
    }
    if (hits) {
        ball->BallHitAt(isBot, gameTime);
    } else if (ball != nullptr && !isBot) {
        ReportMiss(*ball, gameTime);
    }
    if (!isBot) {
        Platform::Haptics::HeavyImpact();
    }
}

void Batter::ReportMiss(const Ball& ball, double gameTime) {
    if (!ball.IsFlyingToBatter()) {
        return;
    }
    const float progress = ball.ProgressAt(gameTime);
    if (progress < 1.0f - Ball::HitInterval) {
        SwingMissed.Raise(MissedSwing::Early);
    } else if (progress > 1.0f) {
        SwingMissed.Raise(MissedSwing::Late);
    }
}

void Batter::BallSpawnedByOpponent(Ball& ball) {
    spawnedBall = Platform::Ref<Ball>(&ball);
    ++spawnedBallCount;
    ball.BattingSuccessful.Subscribe(this, &Batter::HitTheBall);
    ball.BallThrown.Subscribe(this, &Batter::PitcherThrownBall);
}

void Batter::HitTheBall(bool /*isPerfect*/, bool isTrickBall) {
    if (!isTrickBall) {
        return;
    }
    if (character) {
        character->PlayFailAnimation();
    }
    Platform::Haptics::Failure();
}

void Batter::PitcherThrownBall() {
    Ball* ball = spawnedBall.Get();
    if (!isBot || ball == nullptr) {
        return;
    }
    botActionCompleted = false;
    ball->DistanceToHitProgressChanged.Subscribe(this, &Batter::BallDistanceChanged);
    if (isChallengeBot) {
        DecideLikeChallengeBot(*ball);
    } else {
        DecideByChances();
    }
}

void Batter::DecideLikeChallengeBot(const Ball& ball) {
    // The challenge opponent never touches a bomb and hits everything else, perfectly from its
    // second ball on.
    willStrikeCurrentBall = false;
    if (ball.IsTrickBall()) {
        willHitCurrentBall = false;
        willHitPerfectCurrentBall = false;
        return;
    }
    willHitCurrentBall = true;
    willHitPerfectCurrentBall = spawnedBallCount != 1;
}

void Batter::DecideByChances() {
    // These bots cannot tell a bomb from a ball.
    willHitCurrentBall = ChanceHolds(botHitPercentage);
    willHitPerfectCurrentBall = false;
    willStrikeCurrentBall = false;
    if (willHitCurrentBall) {
        willHitPerfectCurrentBall = ChanceHolds(botPerfectPercentage);
        return;
    }
    willStrikeCurrentBall = ChanceHolds(botStrikePercentage);
    if (willStrikeCurrentBall) {
        requiredStrikeProgress =
            Platform::Random::Global().Range(MinStrikeProgress, MaxStrikeProgress);
    }
}

void Batter::BallDistanceChanged(float ballProgress) {
    if (botActionCompleted) {
        return;
    }
    bool swing = false;
    if (willHitCurrentBall) {
        const float threshold =
            willHitPerfectCurrentBall ? 1.0f - Ball::PerfectInterval : 1.0f - Ball::HitInterval;
        swing = ballProgress >= threshold;
    } else if (willStrikeCurrentBall) {
        // A miss must be a miss: the bot waits until the ball is out of reach.
        const Ball* ball = spawnedBall.Get();
        swing = ballProgress >= requiredStrikeProgress &&
                (ball == nullptr || !ball->IsBallInHittableArea());
    }
    if (swing) {
        botActionCompleted = true;
        SwingBat();
    }
}

void Batter::OnDespawn() {
    Reset();
}

void Batter::OnDestroy() {
    Reset();
}

void Batter::Reset() {
    if (Ball* ball = spawnedBall.Get(); isBot && ball != nullptr) {
        ball->DistanceToHitProgressChanged.Unsubscribe(this, &Batter::BallDistanceChanged);
    }
    isChallengeBot = false;
    isBot = false;
    isBattingEnabled = false;
    latestBatTime = -1.0f;
    spawnedBall.Reset();
    spawnedBallCount = 0;
    SwingMissed.UnsubscribeAll();
}

}  // namespace Crashyard
