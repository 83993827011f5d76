#pragma once

namespace Platform {

// The most fixed steps one window frame runs. After a stall (a dragged window, a debugger, a
// slow disk) the game drops the time past these instead of racing through a burst of catch-up
// steps that would freeze the window again.
constexpr int MostStepsPerFrame = 5;

// What one window frame does with the time since the last one.
struct FrameSteps {
    // The time not yet stepped, capped at MostStepsPerFrame steps: input of this frame is
    // stamped against it.
    double pending = 0.0;
    // The fixed steps to run now.
    int steps = 0;
    // What is left for the next frame, less than one step.
    double lag = 0.0;
};

// `lag` is what the last frame left, `elapsed` the time since it, `step` the fixed step.
constexpr FrameSteps StepsForFrame(double lag, double elapsed, double step) {
    FrameSteps frame;
    const double most = step * MostStepsPerFrame;
    frame.pending = lag + elapsed < most ? lag + elapsed : most;
    frame.lag = frame.pending;
    while (frame.lag >= step) {
        ++frame.steps;
        frame.lag -= step;
    }
    return frame;
}

}  // namespace Platform
