#include "platform/sdl/FramePacer.h"

#include <chrono>
#include <thread>

namespace Platform::Sdl {

namespace {
// A frame the GPU takes longer than this for is given up waiting on: the window stays responsive
// on a driver that never signals.
constexpr GLuint64 LongestGpuWaitNs = 250'000'000;

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

FramePacer::FramePacer(double refreshPeriod) : limiter_(refreshPeriod) {}

FramePacer::~FramePacer() {
    if (inFlight_ != nullptr) {
        glDeleteSync(inFlight_);
    }
}

void FramePacer::WaitForGpu(GLsync frame) {
    glClientWaitSync(frame, GL_SYNC_FLUSH_COMMANDS_BIT, LongestGpuWaitNs);
    glDeleteSync(frame);
}

void FramePacer::FrameShown() {
    GLsync shown = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (inFlight_ != nullptr) {
        WaitForGpu(inFlight_);
    }
    inFlight_ = shown;
    const double wait = limiter_.FrameShown(Now());
    if (wait > 0.0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
}

}  // namespace Platform::Sdl
