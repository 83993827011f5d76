/*
 * Steps coroutines forward frame by frame. Start drives a new sequence to its first wait; after
 * that ResumeDue and ResumeEndOfFrame hand the entries whose wait is over to Drive, which resumes
 * the innermost coroutine and notes its next wait. Stopping and ending both go through Finish,
 * which marks the entry and frees its frames, and Compact drops marked entries. Steps can start or
 * stop sequences themselves, so passDepth_ holds Compact back until the outermost pass is over and
 * indices stay good.
 */
#include "platform/CoroutineRunner.h"

#include <algorithm>

#include "platform/Behaviour.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace Platform {

namespace {
// Sums of fixed steps land a hair below the whole seconds they add up to.
constexpr double TimeTolerance = 1e-9;

void ReportFailure(Task::Handle handle) {
    if (!handle.promise().failure) {
        return;
    }
    try {
        std::rethrow_exception(handle.promise().failure);
    } catch (const std::exception& error) {
        Log::Error(std::string("A timed sequence failed: ") + error.what());
    } catch (...) {
        Log::Error("A timed sequence failed");
    }
}
}  // namespace

CoroutineRunner::~CoroutineRunner() {
    StopEverything();
}

// Takes the coroutine frame over from the task, so that Finish destroys it. The returned handle
// may name a sequence that already ended in its first step; stopping it then does nothing.
Coroutine CoroutineRunner::Start(Behaviour& owner, Task task, const Time& now) {
    Entry entry;
    entry.id = ++nextId_;
    entry.ownerIdentity = &owner;
    entry.owner = Ref<Behaviour>(&owner);
    entry.root = task.Release();
    entry.leaf = entry.root;
    ++owner.runningCoroutines_;
    const Coroutine handle{entry.id};
    entries_.push_back(std::move(entry));
    ++passDepth_;
    Drive(entries_.size() - 1, now);  // runs up to its first wait, like any started sequence
    --passDepth_;
    Compact();
    return handle;
}

// Ids count up from 1, so an empty handle, with id 0, matches no entry.
void CoroutineRunner::Stop(Coroutine coroutine) {
    for (Entry& entry : entries_) {
        if (entry.id == coroutine.id && !entry.stopped) {
            Finish(entry);
        }
    }
    Compact();
}

void CoroutineRunner::StopAll(const Behaviour& owner) {
    if (owner.runningCoroutines_ == 0) {
        return;
    }
    for (Entry& entry : entries_) {
        if (entry.ownerIdentity == &owner && !entry.stopped) {
            Finish(entry);
        }
    }
    Compact();
}

void CoroutineRunner::StopEverything() {
    for (Entry& entry : entries_) {
        if (!entry.stopped) {
            Finish(entry);
        }
    }
    Compact();
}

std::size_t CoroutineRunner::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const Entry& entry) { return !entry.stopped; }));
}

bool CoroutineRunner::IsDue(const Entry& entry, const Time& now) const {
    if (entry.suspendedFrame >= now.frameCount) {
        return false;
    }
    switch (entry.wait) {
        case WaitKind::GameSeconds:
            // A wait due at 3.0 is over at 2.9999999995, because the tolerance brings that to
            // 3.0000000005.
            return now.gameTime + TimeTolerance >= entry.resumeAt;
        case WaitKind::UnscaledSeconds:
            return now.unscaledTime + TimeTolerance >= entry.resumeAt;
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Until: {
            const auto& until = entry.leaf.promise().until;
            return !until || until();
        }
        case WaitKind::EndOfFrame:
        case WaitKind::Child:
        case WaitKind::None:
            return false;
    }
    return false;
}

void CoroutineRunner::ResumeDue(const Time& now) {
    ++passDepth_;
    // Sequences started during the pass are appended past this count; Start has already run their
    // first step.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& entry = entries_[i];
        // Hidden or destroyed owners have stopped their sequences already (Engine::StopAll).
        if (!entry.stopped && !entry.running && IsDue(entry, now)) {
            Drive(i, now);
        }
    }
    --passDepth_;
    Compact();
}

void CoroutineRunner::ResumeEndOfFrame(const Time& now) {
    ++endOfFrameStamp_;
    if (endOfFrameWaiters_ == 0) {
        return;
    }
    ++passDepth_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& entry = entries_[i];
        // The stamp tells waits made before this pass from those made in it. A wait noted at stamp
        // 4 resumes when the pass raises the stamp to 5; if the sequence then waits for the end of
        // frame again, it is noted at 5 and left for the next pass.
        if (!entry.stopped && !entry.running && entry.wait == WaitKind::EndOfFrame &&
            entry.suspendedStamp < endOfFrameStamp_) {
            Drive(i, now);
        }
    }
    --passDepth_;
    Compact();
}

// Every later change of entry.wait goes through here, so endOfFrameWaiters_ matches the entries
// waiting for the end of a frame and their pass can be skipped at zero.
void CoroutineRunner::SetWait(Entry& entry, WaitKind wait) {
    if (entry.wait == WaitKind::EndOfFrame) {
        --endOfFrameWaiters_;
    }
    if (wait == WaitKind::EndOfFrame) {
        ++endOfFrameWaiters_;
    }
    entry.wait = wait;
}

void CoroutineRunner::Drive(std::size_t index, const Time& now) {
    entries_[index].running = true;
    SetWait(entries_[index], WaitKind::None);
    for (;;) {
        Task::Handle leaf = entries_[index].leaf;
        leaf.promise().wait = WaitKind::None;
        leaf.resume();
        Entry& entry = entries_[index];
        if (entry.stopped) {
            break;  // stopped from inside itself: freed below, now that it is suspended
        }
        if (leaf.done()) {
            // A failed child is only logged: nothing is thrown into its parent, which goes on as
            // if the child had ended normally.
            ReportFailure(leaf);
            Task::Handle parent = leaf.promise().parent;
            if (!parent) {
                break;  // the whole sequence ended
            }
            parent.promise().child = {};
            entry.leaf = parent;  // the parent goes on at once, in the same frame
            continue;
        }
        if (leaf.promise().wait == WaitKind::Child) {
            entry.leaf = leaf.promise().child;
            continue;  // the child runs at once up to its first wait
        }
        entry.suspendedFrame = now.frameCount;
        entry.suspendedStamp = endOfFrameStamp_;
        // At game time 10.0, a wait of 1.5 game seconds gives a resumeAt of 11.5. Waits without a
        // time get a value too, but IsDue does not read it for them.
        const double base =
            leaf.promise().wait == WaitKind::UnscaledSeconds ? now.unscaledTime : now.gameTime;
        entry.resumeAt = base + leaf.promise().seconds;
        SetWait(entry, leaf.promise().wait);
        entry.running = false;
        return;
    }
    Entry& entry = entries_[index];
    entry.running = false;
    Finish(entry);
}

// Can be called twice for one entry. A sequence stopped from inside its own step is marked and
// counted off its owner at once, but a running coroutine must not be destroyed, so Drive calls
// again when the step has suspended, and that call frees the frames.
void CoroutineRunner::Finish(Entry& entry) {
    if (!entry.stopped) {
        entry.stopped = true;
        hasFinished_ = true;
        SetWait(entry, WaitKind::None);
        if (Behaviour* owner = entry.owner.Get()) {
            --owner->runningCoroutines_;
        }
    }
    if (entry.running) {
        return;  // Drive frees it once the running step has suspended
    }
    if (entry.root) {
        // Destroying the root frame destroys the children it is awaiting, too.
        entry.root.destroy();
        entry.root = {};
        entry.leaf = {};
    }
}

void CoroutineRunner::Compact() {
    if (passDepth_ > 0 || !hasFinished_) {
        return;
    }
    hasFinished_ = false;
    std::erase_if(entries_, [](const Entry& entry) { return entry.stopped && !entry.running; });
}

}  // namespace Platform
