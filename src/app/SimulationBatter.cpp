#include "app/SimulationBatter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "match/Ball.h"
#include "match/Match.h"
#include "platform/Engine.h"
#include "platform/PortableMath.h"

namespace Crashyard {

namespace {

constexpr double Millisecond = 0.001;
// Every tap aims at the middle of the perfect window.
constexpr float AimProgress = 1.0f - Ball::PerfectInterval / 2.0f;

// In [0, 1), 53 random bits.
double Uniform(Platform::Random& random) {
    const double high = static_cast<double>(random.NextUInt32() >> 5);
    const double low = static_cast<double>(random.NextUInt32() >> 6);
    return (high * 67108864.0 + low) / 9007199254740992.0;
}

}  // namespace

const std::vector<BatterSkill>& BatterSkillPresets() {
    static const std::vector<BatterSkill> presets = {
        {"novice", 0.0, 90.0, 350.0, 60.0},
        {"casual", 0.0, 60.0, 300.0, 50.0},
        {"skilled", 0.0, 35.0, 250.0, 40.0},
        {"expert", 0.0, 18.0, 200.0, 30.0},
    };
    return presets;
}

std::optional<BatterSkill> FindBatterSkill(std::string_view name) {
    for (const BatterSkill& skill : BatterSkillPresets()) {
        if (skill.name == name) {
            return skill;
        }
    }
    return std::nullopt;
}

double NormalDraw(Platform::Random& random, double mean, double sd) {
    // Marsaglia's polar method.
    double u = 0.0;
    double s = 0.0;
    do {
        u = 2.0 * Uniform(random) - 1.0;
        const double v = 2.0 * Uniform(random) - 1.0;
        s = u * u + v * v;
    } while (s >= 1.0 || s == 0.0);
    return mean + sd * u * std::sqrt(-2.0 * Platform::NaturalLog(s) / s);
}

SimulationBatter::SimulationBatter(BatterSkill skill, std::uint64_t seed)
    : skill_(std::move(skill)), random_(seed) {}

void SimulationBatter::StartMatch() {
    ball_.Reset();
    pitch_ = -1;
    tapPending_ = false;
}

void SimulationBatter::BeforeStep(Platform::Engine& engine, const Match& match) {
    Ball* ball = match.PitchedPlayerBall();
    if (ball != nullptr && ball->IsFlyingToBatter() &&
        (ball != ball_.Get() || match.BallCount() != pitch_)) {
        ball_ = Platform::Ref<Ball>(ball);
        pitch_ = match.BallCount();
        PlanTap(engine, *ball);
    }
    if (!tapPending_) {
        return;
    }
    const double now = engine.GetTime().unscaledTime;
    if (ball != nullptr && ball == ball_.Get() && ball->IsTrickBallRevealed() &&
        now + reaction_ <= tapAt_) {
        // The bomb is on screen, seen a reaction time before the tap was due: the thumb stays
        // still. (The first frame that showed it decides; later frames only come later.)
        tapPending_ = false;
        return;
    }
    if (tapAt_ <= now + engine.FixedStep()) {
        // A tap planned for a moment already gone (a huge early error) lands at once.
        engine.Input().AddPress(std::max(tapAt_, now));
        tapPending_ = false;
    }
}

void SimulationBatter::PlanTap(Platform::Engine& engine, const Ball& ball) {
    // Both draws for every ball, so one ball's kind never shifts the next ball's draws.
    const double error = NormalDraw(random_, skill_.errorMeanMs, skill_.errorSdMs) * Millisecond;
    reaction_ =
        std::max(MinReactionSeconds,
                 NormalDraw(random_, skill_.reactionMeanMs, skill_.reactionSdMs) * Millisecond);
    const std::optional<double> aim = ball.GameTimeAtProgress(AimProgress);
    tapPending_ = aim.has_value();
    if (aim) {
        tapAt_ = engine.UnscaledTimeAt(*aim) + error;
    }
}

}  // namespace Crashyard
