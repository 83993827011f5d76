#pragma once

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

// Figures the benchmarks share: a steady clock and the middle of a set of samples, which a
// loaded machine's odd slow sample does not move.
namespace BenchFigures {

inline double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Seconds of processor time this thread has used: work done, whatever else the machine runs.
inline double ThreadCpuTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Seconds of processor time the whole process has used, the driver's threads with it: the work
// of a frame drawn in software, which a loaded machine stretches in time but not in amount.
inline double ProcessCpuTime() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

inline double Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) {
        return 0.0;
    }
    std::sort(samples.begin(), samples.end());
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    return samples[at];
}

inline double Median(std::vector<double> samples) {
    return Percentile(std::move(samples), 0.5);
}

}  // namespace BenchFigures
