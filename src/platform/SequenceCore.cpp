/*
 * Plays several tweens as one by mapping the sequence's eased progress to a time on a shared
 * timeline. Adding a tween or an interval grows end_, and duration follows it. Each render moves
 * from the last time to the new one and brings the entries touched on the way to their own local
 * time. Being killed or completed is passed on to the entries.
 */
#include "platform/SequenceCore.h"

#include <algorithm>

#include "platform/Log.h"

namespace Platform::Detail {

SequenceCore::SequenceCore() : TweenCore(0.0f) {
    ease = Ease::Linear;
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
    // Taken before Insert moves end_. After appending 2 s and then 1 s, lastStart_ is 2, so a
    // joined 3 s tween also starts at 2 and end_ becomes 5.
    const double start = end_;
    if (!Insert(tween, start)) {
        return false;
    }
    lastStart_ = start;
    return true;
}

bool SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
    return Insert(tween, lastStart_);
}

void SequenceCore::AppendInterval(float seconds) {
    end_ += std::max(0.0f, seconds);
    duration = static_cast<float>(end_);
}

bool SequenceCore::Insert(const std::shared_ptr<TweenCore>& tween, double start) {
    if (!tween || !tween->IsAlive()) {
        Log::Error("A sequence was given a tween that has ended; give it a new one");
        return false;
    }
    if (tween.get() == this || tween->IsNested() || tween->IsStarted()) {
        Log::Error("A sequence takes a tween before its first frame and only once; make a new one");
        return false;
    }
    // Unlike the cases above, the tween is still accepted; its loops are cut before Span() is read
    // for the timeline.
    if (tween->IsEndless()) {
        Log::Error("A sequence cannot hold an endless tween; it plays its first loop only");
        tween->loops = 1;
    }
    tween->MarkNested();
    Entry entry{tween, start, tween->Span(), false};
    end_ = std::max(end_, start + entry.span);
    duration = static_cast<float>(end_);
    entries_.push_back(std::move(entry));
    return true;
}

bool SequenceCore::TargetGone() const {
    if (TweenCore::TargetGone()) {
        return true;
    }
    // A sequence whose every tween has lost its object has nothing left to show.
    bool anyBound = false;
    for (const Entry& entry : entries_) {
        if (!entry.tween->TargetGone()) {
            return false;
        }
        anyBound = true;
    }
    // False for a sequence without tweens, so one made of intervals alone does not count as gone.
    return anyBound;
}

int SequenceCore::KillTweensOf(const Lifetime& target, bool complete) {
    if (!IsAlive()) {
        return 0;
    }
    if (IsTargeting(target)) {
        Kill(complete);
        return 1;
    }
    int killed = 0;
    for (Entry& entry : entries_) {
        killed += entry.tween->KillTweensOf(target, complete);
    }
    return killed;
}

void SequenceCore::Render(float fraction) {
    const double to = static_cast<double>(ApplyEase(ease, fraction)) * end_;
    if (to >= time_) {
        MoveForward(time_, to);
    } else {
        MoveBackward(time_, to);
    }
    time_ = to;
}

void SequenceCore::MoveForward(double from, double to) {
    for (Entry& entry : entries_) {
        // Both bounds are inclusive and a tween jumped over still counts: a step from 1 to 4 shows
        // one lying at 2 to 3 at its end and calls its onComplete. wasAtEnd prevents a second call
        // when the next step touches it again.
        if (entry.start > to || entry.start + entry.span < from) {
            continue;
        }
        const bool wasAtEnd = entry.atEnd;
        Show(entry, to);
        if (entry.atEnd && !wasAtEnd && entry.tween->onComplete) {
            entry.tween->onComplete();
        }
    }
}

void SequenceCore::MoveBackward(double from, double to) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->start > from || it->start + it->span < to) {
            continue;
        }
        // Clears atEnd on a tween drawn back from its end, so its onComplete runs again on the
        // next way forward.
        Show(*it, to);
    }
}

void SequenceCore::Show(Entry& entry, double time) {
    TweenCore& tween = *entry.tween;
    if (!tween.IsAlive()) {
        return;  // killed on its own, or its object is gone
    }
    const double local = std::clamp(time - entry.start, 0.0, entry.span);
    tween.Goto(local);
    entry.atEnd = local >= entry.span;
}

void SequenceCore::OnKilled() {
    for (Entry& entry : entries_) {
        entry.tween->Kill(false);
    }
}

void SequenceCore::OnCompleted() {
    for (Entry& entry : entries_) {
        entry.tween->MarkCompleted();
    }
}

}  // namespace Platform::Detail
