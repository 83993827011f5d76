#pragma once

#include <cstddef>
#include <vector>

namespace Platform::Sdl {

// Keeps frames to the display's rate when the display does not hold them back itself: no vsync
// (the offscreen driver, a display that ignores the swap interval). A game that draws as fast
// as it can there heats the phone and floods the driver for frames nobody sees.
//
// Until it knows, it watches: frames shown much faster than the display's rate mean nothing
// holds them back, and from then on each frame waits for its turn. Frames held back by vsync
// are never delayed, since a wait would make them miss their turn at the display.
class FrameLimiter {
public:
    // `period`: seconds between two of the display's refreshes.
    explicit FrameLimiter(double period);

    // A frame was shown at `now` (seconds on a steady clock); returns how long to wait before
    // the next one begins.
    double FrameShown(double now);
    bool Limiting() const { return limiting_; }
    double Period() const { return period_; }

private:
    // Frames watched before deciding, and how much faster than the display they must come.
    static constexpr std::size_t FramesWatched = 30;
    static constexpr double FasterThanTheDisplay = 0.75;

    double period_;
    bool limiting_ = false;
    bool shownBefore_ = false;
    double lastShown_ = 0.0;
    double nextStart_ = 0.0;
    std::vector<double> intervals_;
};

}  // namespace Platform::Sdl
