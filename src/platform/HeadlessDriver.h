#pragma once

#include <cstdint>

namespace Platform {

class Engine;

// Runs the engine without a window on its fixed step, as tests, the scenario runner and
// `crashyard play --headless` do. The same seed and step give the same run, bit for bit.
class HeadlessDriver {
public:
    explicit HeadlessDriver(Engine& engine) : engine_(engine) {}

    // Steps whole fixed frames until `seconds` of simulated time have passed (unscaled: a paused
    // game keeps running frames). Returns the number of frames run.
    std::uint64_t RunFor(double seconds);
    void RunFrames(std::uint64_t frames);

private:
    Engine& engine_;
};

}  // namespace Platform
