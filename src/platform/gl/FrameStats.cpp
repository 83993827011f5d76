/*
 * Files each frame's time and work into a histogram of equal bins and reads percentiles back by
 * walking the bins from the shortest. Beside them it keeps running averages for the overlay, so
 * the overlay follows recent frames while the summary covers the whole session. Both texts turn
 * seconds into milliseconds as they are written.
 */
#include "platform/gl/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Platform::Gl {

namespace {
// How much of the overlay's figure each new frame makes up: about the last half second.
constexpr double RecentWeight = 1.0 / 30.0;
}  // namespace

void FrameStats::Count(Histogram& histogram, double seconds) {
    // A negative time counts as zero, and the cap is applied while the bin is still a double,
    // since casting one too large for the integer would be undefined. A frame of 16.67 ms lands in
    // bin 166, read back as 16.65 ms.
    const double bin = std::floor(std::max(0.0, seconds) / BinSeconds);
    ++histogram[static_cast<std::size_t>(std::min(bin, static_cast<double>(BinCount - 1)))];
}

void FrameStats::Add(double frameSeconds, double workSeconds, const FrameCounts& counts) {
    Count(frameTimes_, frameSeconds);
    Count(work_, workSeconds);
    longestFrame_ = std::max(longestFrame_, frameSeconds);
    skippedRefreshes_ += frameSeconds > SkippedRefreshSeconds ? 1 : 0;
    // The first frame counts in full, so the averages start at its figures instead of climbing
    // from zero. This relies on frames_ being raised only at the end.
    const double weight = frames_ == 0 ? 1.0 : RecentWeight;
    recentFrameTime_ += (frameSeconds - recentFrameTime_) * weight;
    recentWork_ += (workSeconds - recentWork_) * weight;
    lastCounts_ = counts;
    ++frames_;
}

double FrameStats::Percentile(const Histogram& histogram, double fraction) const {
    if (frames_ == 0) {
        return 0.0;
    }
    // The sample at this rank, in order from the shortest, and the middle of its bin.
    const auto rank = static_cast<std::uint64_t>(
        std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(frames_)));
    std::uint64_t seen = 0;
    for (std::size_t bin = 0; bin + 1 < BinCount; ++bin) {
        seen += histogram[bin];
        // A fraction of 0 gives rank 0, which even an empty first bin would meet; raising it to 1
        // finds the shortest frame instead. With 5 frames, 0.5 gives rank 3, the third shortest.
        if (seen >= std::max<std::uint64_t>(rank, 1)) {
            return (static_cast<double>(bin) + 0.5) * BinSeconds;
        }
    }
    return static_cast<double>(BinCount) * BinSeconds;  // the last bin: this long or longer
}

double FrameStats::FrameTimePercentile(double fraction) const {
    return Percentile(frameTimes_, fraction);
}

double FrameStats::WorkPercentile(double fraction) const {
    return Percentile(work_, fraction);
}

std::string FrameStats::OverlayText() const {
    char text[128];
    std::snprintf(text, sizeof(text), "%.1f ms (work %.1f)  %d draws  %lld triangles",
                  recentFrameTime_ * 1e3, recentWork_ * 1e3, lastCounts_.drawCalls,
                  static_cast<long long>(lastCounts_.triangles));
    return text;
}

std::string FrameStats::Summary() const {
    char text[256];
    std::snprintf(text, sizeof(text),
                  "Frame times over %llu frames: median %.1f ms, 99th percentile %.1f ms, "
                  "longest %.1f ms, %llu over %.0f ms "
                  "(work: median %.1f ms, 99th percentile %.1f ms)",
                  static_cast<unsigned long long>(frames_), FrameTimePercentile(0.5) * 1e3,
                  FrameTimePercentile(0.99) * 1e3, longestFrame_ * 1e3,
                  static_cast<unsigned long long>(skippedRefreshes_), SkippedRefreshSeconds * 1e3,
                  WorkPercentile(0.5) * 1e3, WorkPercentile(0.99) * 1e3);
    return text;
}

}  // namespace Platform::Gl
