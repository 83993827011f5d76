/*
 * Turns a span of simulated seconds into a count of fixed steps and runs them back to back.
 */
#include "platform/HeadlessDriver.h"

#include <cmath>

#include "platform/Engine.h"

namespace Platform {

std::uint64_t HeadlessDriver::RunFor(double seconds) {
    // Written negated so that NaN is refused too.
    if (!(seconds > 0.0)) {
        return 0;
    }
    const double step = engine_.FixedStep();
    // Part of a step rounds up, so 2.5 steps run 3, while the 1e-9 keeps a quotient like
    // 5.0000000001 at 5.
    const auto frames = static_cast<std::uint64_t>(std::llround(std::ceil(seconds / step - 1e-9)));
    RunFrames(frames);
    return frames;
}

void HeadlessDriver::RunFrames(std::uint64_t frames) {
    for (std::uint64_t i = 0; i < frames; ++i) {
        engine_.StepFixed();
    }
}

}  // namespace Platform
