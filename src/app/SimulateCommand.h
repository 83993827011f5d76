#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/SimulationBatter.h"
#include "app/SimulationReport.h"
#include "match/DataSetType.h"

namespace Crashyard {

struct SimulationSettings {
    std::vector<BatterSkill> skills;
    std::vector<Data::DataSetType> tables;
    std::int64_t matches = 10000;
    std::uint64_t seed = 1;
    int workers = 1;
};

struct SimulationOutcome {
    std::optional<SimulationReport> report;
    std::string error;  // set when there is no report
};

// Plays the games of the settings over the workers and adds their figures up in a fixed order,
// so the report depends on the seed alone. `progress` hears of the games played so far.
SimulationOutcome RunSimulation(const SimulationSettings& settings,
                                const std::function<void(std::int64_t)>& progress = {});

// The skills and tables a command line asks for.
SimulationSettings SimulationSettingsFrom(const LaunchOptions& options);

// `crashyard simulate`: prints the balance report; writes its CSV and SVG when asked. Shows a
// progress bar on standard error when that is a terminal.
int RunSimulate(const LaunchOptions& options);

}  // namespace Crashyard
