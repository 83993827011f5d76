/*
 * Runs the simulation from command line to written report. Options become settings, the settings
 * are planned into jobs, and workers play the jobs and return one tally per job. Those tallies are
 * summed into a report, which is printed and optionally saved. A failed run or a failed file write
 * gives exit code 1.
 */
#include "app/SimulateCommand.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/SimulationGames.h"
#include "app/SimulationWorkers.h"
#include "platform/Engine.h"

namespace Crashyard {

namespace {

constexpr int ProgressBarWidth = 40;

// Each share of games ends its ladder under way, so a run plays a few more games than asked
// for: the bar waits at 99% for those.
void ShowProgress(std::int64_t games, std::int64_t expected) {
    // 5000 of 10000 games give 50, which fills 20 of the 40 cells; 10050 games would give 100 and
    // are held at 99. An expected count of zero skips the division.
    const std::int64_t percent =
        expected > 0 ? std::min<std::int64_t>(99, games * 100 / expected) : 0;
    std::string bar(static_cast<std::size_t>(percent * ProgressBarWidth / 100), '#');
    bar.resize(ProgressBarWidth, '-');
    std::fprintf(stderr, "\r[%s] %3d%%  %lld games", bar.c_str(), static_cast<int>(percent),
                 static_cast<long long>(games));
    std::fflush(stderr);
}

bool WriteTextFile(const std::string& path, const std::string& content) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << content;
    // Closing flushes what is still buffered, so the check below also catches a write that fails
    // late, such as on a full disk.
    file.close();
    if (!file) {
        std::cerr << "crashyard: cannot write " << path << "\n";
        return false;
    }
    return true;
}

// Works on its own copy, so the caller's preset keeps its figures; an option that was not given
// leaves that figure alone.
BatterSkill WithModelOptions(BatterSkill skill, const LaunchOptions& options) {
    skill.errorMeanMs = options.errorMeanMs.value_or(skill.errorMeanMs);
    skill.errorSdMs = options.errorSdMs.value_or(skill.errorSdMs);
    skill.reactionMeanMs = options.reactionMeanMs.value_or(skill.reactionMeanMs);
    skill.reactionSdMs = options.reactionSdMs.value_or(skill.reactionSdMs);
    return skill;
}

}  // namespace

SimulationSettings SimulationSettingsFrom(const LaunchOptions& options) {
    SimulationSettings settings;
    settings.matches = options.matches;
    settings.seed = options.seed;
    settings.workers = options.workers > 0 ? options.workers : DefaultSimulationWorkers();
    const bool modelGiven =
        options.errorMeanMs || options.errorSdMs || options.reactionMeanMs || options.reactionSdMs;
    if (options.skills.empty() && modelGiven) {
        // A batter of its own, on the casual player's figures where none are given.
        BatterSkill custom = *FindBatterSkill("casual");
        custom.name = "custom";
        settings.skills.push_back(WithModelOptions(custom, options));
    } else if (options.skills.empty()) {
        settings.skills = BatterSkillPresets();
    }
    // Figures given along with names override those of each named preset. A name without a preset
    // is skipped.
    for (const std::string& name : options.skills) {
        if (const std::optional<BatterSkill> preset = FindBatterSkill(name)) {
            settings.skills.push_back(WithModelOptions(*preset, options));
        }
    }
    settings.tables = options.tables;
    if (settings.tables.empty()) {
        settings.tables = {Data::DataSetType::Easy, Data::DataSetType::Normal,
                           Data::DataSetType::Advanced};
    }
    return settings;
}

SimulationOutcome RunSimulation(const SimulationSettings& settings,
                                const std::function<void(std::int64_t)>& progress) {
    SimulationOutcome outcome;
    const std::vector<SimulationJob> jobs = PlanSimulationJobs(
        settings.skills.size(), settings.tables, settings.matches, settings.seed);
    // The callback holds references to the jobs and settings, which both outlive this call.
    const SimulationWorkerRun run = RunSimulationWorkers(
        jobs.size(), settings.workers,
        [&](std::size_t index, const std::function<void()>& gameDone) {
            const SimulationJob& job = jobs[index];
            return PlaySimulationJob(job, settings.skills[job.skill], gameDone);
        },
        progress);
    if (!run.tallies) {
        outcome.error = run.error;
        return outcome;
    }
    SimulationReport report;
    report.skills = settings.skills;
    report.tables = settings.tables;
    report.seed = settings.seed;
    report.secondsPerFrame = Platform::EngineOptions{}.fixedStep;
    report.ladders.assign(settings.skills.size(),
                          std::vector<SimulationTally>(settings.tables.size()));
    report.challenges.assign(settings.skills.size(), SimulationTally{});
    // Summing by job index, not by the order in which workers finish, keeps the totals
    // reproducible.
    for (std::size_t index = 0; index < jobs.size(); ++index) {
        const SimulationJob& job = jobs[index];
        const SimulationTally& tally = (*run.tallies)[index];
        // A job without a table counts towards its skill's challenges.
        if (!job.table) {
            report.challenges[job.skill] += tally;
            continue;
        }
        // The table's position in the settings is its column in the ladders, so the job's table
        // must come from that same list.
        const auto table = std::find(settings.tables.begin(), settings.tables.end(), *job.table);
        report.ladders[job.skill][static_cast<std::size_t>(table - settings.tables.begin())] +=
            tally;
    }
    outcome.report = std::move(report);
    return outcome;
}

int RunSimulate(const LaunchOptions& options) {
    const SimulationSettings settings = SimulationSettingsFrom(options);
    const bool showProgress = ::isatty(STDERR_FILENO) == 1;
    std::function<void(std::int64_t)> progress;
    if (showProgress) {
        progress = [&settings](std::int64_t games) { ShowProgress(games, settings.matches); };
    }
    const SimulationOutcome outcome = RunSimulation(settings, progress);
    if (showProgress) {
        // Blanks 64 columns, enough for the bar line with a game count of up to nine digits, and
        // returns the cursor to the start.
        std::fprintf(stderr, "\r%*s\r", ProgressBarWidth + 24, "");
    }
    if (!outcome.report) {
        std::cerr << "crashyard: the simulation failed: " << outcome.error << "\n";
        return 1;
    }
    std::cout << FormatSimulationText(*outcome.report);
    bool written = true;
    if (!options.csvFile.empty()) {
        written = WriteTextFile(options.csvFile, FormatSimulationCsv(*outcome.report)) && written;
    }
    if (!options.svgFile.empty()) {
        // The write stands left of the &&, so the SVG is still attempted after a failed CSV, and
        // either failure is remembered.
        written = WriteTextFile(options.svgFile, FormatSimulationSvg(*outcome.report)) && written;
    }
    return written ? 0 : 1;
}

}  // namespace Crashyard
