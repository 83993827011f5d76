#pragma once

#include <GLES3/gl3.h>

#include "platform/sdl/FrameLimiter.h"

namespace Platform::Sdl {

// Paces the window's frames: at most one frame in flight, so the driver never queues frames
// without bound (a growing delay between a tap and its picture, and memory), and frames at the
// display's rate where vsync is absent.
class FramePacer {
public:
    // `refreshPeriod`: seconds between two of the display's refreshes.
    explicit FramePacer(double refreshPeriod);
    ~FramePacer();
    FramePacer(const FramePacer&) = delete;
    FramePacer& operator=(const FramePacer&) = delete;

    // After a frame is handed to the display: waits until the GPU has done the frame before it,
    // then, where nothing else holds frames back, until the next frame's turn.
    void FrameShown();
    double RefreshPeriod() const { return limiter_.Period(); }

private:
    void WaitForGpu(GLsync frame);

    GLsync inFlight_ = nullptr;
    FrameLimiter limiter_;
};

}  // namespace Platform::Sdl
