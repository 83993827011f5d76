#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/SimulationTally.h"

namespace Crashyard {

// Plays job `index`; calls `gameDone` after every game.
using SimulationJobRunner =
    std::function<SimulationTally(std::size_t index, const std::function<void()>& gameDone)>;

struct SimulationWorkerRun {
    std::optional<std::vector<SimulationTally>> tallies;  // in job order; empty on failure
    std::string error;
};

// Plays `jobCount` jobs over `workers` processes forked from this one (the engine allows one per
// process), each taking the next job not yet taken and leaving its tally in memory shared with
// this process; with one worker, here. Every process keeps the player's files in a scratch data
// directory of its own. `progress` hears of the games played so far, about ten times a second.
SimulationWorkerRun RunSimulationWorkers(std::size_t jobCount, int workers,
                                         const SimulationJobRunner& runJob,
                                         const std::function<void(std::int64_t)>& progress = {});

// One per processor online.
int DefaultSimulationWorkers();

}  // namespace Crashyard
