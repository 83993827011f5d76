#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/gl/GlState.h"

namespace Platform::Gl {

// How steady the window's frames are: each frame's time (from one frame shown to the next, what
// the player sees) and its work (the part spent stepping the game and drawing, not waiting),
// with the draws of the latest frame. Kept in fixed bins, so a session of hours takes no more
// memory than one of seconds.
class FrameStats {
public:
    void Add(double frameSeconds, double workSeconds, const FrameCounts& counts);

    std::uint64_t Frames() const { return frames_; }
    // Of every frame so far, to the bins' tenth of a millisecond.
    double FrameTimePercentile(double fraction) const;
    double WorkPercentile(double fraction) const;
    // The stutters a player notices: the longest frame, and how many frames stayed on screen
    // longer than one and a half refreshes of a 60 Hz display, so at least one was skipped.
    double LongestFrame() const { return longestFrame_; }
    std::uint64_t SkippedRefreshes() const { return skippedRefreshes_; }
    static constexpr double SkippedRefreshSeconds = 1.5 / 60.0;

    // One line for the overlay: the recent frame time and work, draw calls and triangles.
    std::string OverlayText() const;
    // The median, 99th percentile, longest frame and skips of the session, for the log at the
    // end.
    std::string Summary() const;

private:
    static constexpr double BinSeconds = 0.0001;
    static constexpr std::size_t BinCount = 2500;  // the last holds 250 ms and longer
    using Histogram = std::array<std::uint32_t, BinCount>;
    static void Count(Histogram& histogram, double seconds);
    double Percentile(const Histogram& histogram, double fraction) const;

    Histogram frameTimes_{};
    Histogram work_{};
    std::uint64_t frames_ = 0;
    double longestFrame_ = 0.0;
    std::uint64_t skippedRefreshes_ = 0;
    // Recent figures, smoothed so the overlay can be read.
    double recentFrameTime_ = 0.0;
    double recentWork_ = 0.0;
    FrameCounts lastCounts_;
};

}  // namespace Platform::Gl
