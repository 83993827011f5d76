#include "platform/sdl/FrameLimiter.h"

#include <algorithm>

namespace Platform::Sdl {

FrameLimiter::FrameLimiter(double period) : period_(period) {
    intervals_.reserve(FramesWatched);
}

double FrameLimiter::FrameShown(double now) {
    if (limiting_) {
        // Frames keep to a grid of the display's rate; one that ran late starts the grid anew
        // instead of hurrying the next ones to catch up.
        nextStart_ = std::max(nextStart_ + period_, now);
        return nextStart_ - now;
    }
    if (shownBefore_) {
        intervals_.push_back(now - lastShown_);
    }
    shownBefore_ = true;
    lastShown_ = now;
    if (intervals_.size() < FramesWatched) {
        return 0.0;
    }
    std::nth_element(intervals_.begin(), intervals_.begin() + FramesWatched / 2, intervals_.end());
    const double typical = intervals_[FramesWatched / 2];
    intervals_.clear();
    if (typical < period_ * FasterThanTheDisplay) {
        limiting_ = true;
        nextStart_ = now + period_;
        return period_;
    }
    return 0.0;
}

}  // namespace Platform::Sdl
