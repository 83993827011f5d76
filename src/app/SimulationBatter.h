#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Random.h"
#include "platform/Ref.h"

namespace Platform {
class Engine;
}

namespace Crashyard {

class Ball;
class Match;

// How a human batter taps: the timing error of a tap against the middle of the perfect window,
// and the reaction time it takes to hold back a tap once a ball shows its bomb, each drawn per
// ball from a normal distribution (milliseconds).
struct BatterSkill {
    std::string name;
    double errorMeanMs = 0.0;
    double errorSdMs = 0.0;
    double reactionMeanMs = 0.0;
    double reactionSdMs = 0.0;
};

// novice, casual, skilled and expert: a phone player's timing spread from a first try to a
// practised thumb.
const std::vector<BatterSkill>& BatterSkillPresets();
std::optional<BatterSkill> FindBatterSkill(std::string_view name);

// A normal draw from the game's dice. The logarithm it needs is computed here from the exact
// operations, so a seed gives the same taps on every machine (the C library picks CPU-specific
// variants of log).
double NormalDraw(Platform::Random& random, double mean, double sd);

// Plays the player's side of a match like a person: for each ball pitched to the player it plans
// one tap at the middle of the perfect window plus its error, lets a bomb go by when it showed
// itself at least a reaction time before the planned tap, and hands the press to the frame
// that covers its moment. Called before every step of the engine.
class SimulationBatter {
public:
    // The least time a person needs to react to what they see.
    static constexpr double MinReactionSeconds = 0.1;

    SimulationBatter(BatterSkill skill, std::uint64_t seed);

    // Forgets the ball of the previous match.
    void StartMatch();
    void BeforeStep(Platform::Engine& engine, const Match& match);

private:
    void PlanTap(Platform::Engine& engine, const Ball& ball);

    BatterSkill skill_;
    Platform::Random random_;
    Platform::Ref<Ball> ball_;
    std::int32_t pitch_ = -1;
    bool tapPending_ = false;
    double tapAt_ = 0.0;     // unscaled time
    double reaction_ = 0.0;  // seconds
};

}  // namespace Crashyard
