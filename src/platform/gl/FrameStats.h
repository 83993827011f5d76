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

    // One line for the overlay: the recent frame time and work, draw calls and triangles.
    std::string OverlayText() const;
    // The median and 99th percentile of the session, for the log at the end.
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
    // Recent figures, smoothed so the overlay can be read.
    double recentFrameTime_ = 0.0;
    double recentWork_ = 0.0;
    FrameCounts lastCounts_;
};

}  // namespace Platform::Gl
