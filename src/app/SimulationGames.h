#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "app/SimulationBatter.h"
#include "app/SimulationTally.h"
#include "match/DataSetType.h"

namespace Crashyard {

// A share of a simulation that one engine plays from a fresh start: ladders against one bot
// table, or challenge games. Its figures depend on its seed only, so jobs can be played in any
// process and any order.
struct SimulationJob {
    std::size_t skill = 0;                   // index into the run's skills
    std::optional<Data::DataSetType> table;  // empty: challenge games
    std::int64_t games = 0;  // at least this many; the ladder under way is played to its end
    std::uint64_t seed = 0;
};

// Of every ten games of a skill, one is a challenge; the rest are ladders, shared evenly among
// the bot tables.
inline constexpr std::int64_t ChallengeShareDivisor = 10;
// Games of one job: few enough to keep every worker busy to the end of a run, and enough that
// the ladder a job plays to its end adds only a few games to its share.
inline constexpr std::int64_t GamesPerJob = 100;

std::vector<SimulationJob> PlanSimulationJobs(std::size_t skillCount,
                                              const std::vector<Data::DataSetType>& tables,
                                              std::int64_t matches, std::uint64_t seed);

// Plays a job headless on the real match scene, on the fixed step; `gameDone` hears of every
// game played.
SimulationTally PlaySimulationJob(const SimulationJob& job, const BatterSkill& skill,
                                  const std::function<void()>& gameDone = {});

}  // namespace Crashyard
