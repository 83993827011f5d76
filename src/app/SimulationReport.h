#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/SimulationBatter.h"
#include "app/SimulationTally.h"
#include "match/DataSetType.h"

namespace Crashyard {

// The balance figures of a simulation, per batter skill and bot table.
struct SimulationReport {
    std::vector<BatterSkill> skills;
    std::vector<Data::DataSetType> tables;
    std::vector<std::vector<SimulationTally>> ladders;  // [skill][table]
    std::vector<SimulationTally> challenges;            // [skill]
    std::uint64_t seed = 0;
    double secondsPerFrame = 0.0;

    std::int64_t Games() const;
    double PlayHours(const SimulationTally& tally) const;
    double CoinsPerHour(const SimulationTally& tally) const;
};

const char* TableName(Data::DataSetType table);

// The tables printed on the terminal.
std::string FormatSimulationText(const SimulationReport& report);
// One line per round, skill and table, a summary line per skill and table, and a line per
// skill for the challenge.
std::string FormatSimulationCsv(const SimulationReport& report);
// The win rate per round, a line per skill and a panel per bot table.
std::string FormatSimulationSvg(const SimulationReport& report);

}  // namespace Crashyard
