#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Coroutine.h"
#include "platform/Ref.h"
#include "platform/Time.h"

namespace Platform {

class Behaviour;

// Runs the timed sequences of every behaviour. Each waits for one thing; the engine's passes
// resume the ones whose wait is over. A sequence never resumes in the frame it suspended in,
// except for an end-of-frame wait, which resumes at the end of that same frame.
class CoroutineRunner {
public:
    CoroutineRunner() = default;
    ~CoroutineRunner();
    CoroutineRunner(const CoroutineRunner&) = delete;
    CoroutineRunner& operator=(const CoroutineRunner&) = delete;

    Coroutine Start(Behaviour& owner, Task task, const Time& now);
    void Stop(Coroutine coroutine);
    void StopAll(const Behaviour& owner);
    void StopEverything();

    // Game-time, unscaled-time, next-frame and condition waits.
    void ResumeDue(const Time& now);
    void ResumeEndOfFrame(const Time& now);

    std::size_t RunningCount() const;

private:
    struct Entry {
        std::uint64_t id = 0;
        const Behaviour* ownerIdentity = nullptr;
        Ref<Behaviour> owner;
        Task::Handle root;
        Task::Handle leaf;
        WaitKind wait = WaitKind::None;  // what the leaf waits for, copied at its suspension
        double resumeAt = 0.0;
        std::uint64_t suspendedFrame = 0;
        std::uint64_t suspendedStamp = 0;
        bool running = false;
        bool stopped = false;
    };

    bool IsDue(const Entry& entry, const Time& now) const;
    void SetWait(Entry& entry, WaitKind wait);
    // By index: a step may start new sequences, which can move the entries in memory.
    void Drive(std::size_t index, const Time& now);
    void Finish(Entry& entry);
    void Compact();

    // Kept side by side for a quick pass; their places change only in Compact, between passes.
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 0;
    std::uint64_t endOfFrameStamp_ = 0;
    std::size_t endOfFrameWaiters_ = 0;
    int passDepth_ = 0;
    bool hasFinished_ = false;  // an entry awaits removal by Compact
};

}  // namespace Platform
