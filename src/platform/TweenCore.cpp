#include "platform/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Platform::Detail {

namespace {
// Frame times are floats; a tween whose end lies within this of the time run counts as ended,
// so sixty frames of 1/60 s finish a one-second tween on the sixtieth frame.
constexpr double EndTolerance = 1e-6;
}  // namespace

TweenCore::TweenCore(float seconds) : duration(std::max(0.0f, seconds)) {}

void TweenCore::SetLoops(int count, LoopType type) {
    loops = count < 0 ? -1 : std::max(1, count);
    loopType = type;
}

void TweenCore::BindTarget(const Lifetime& target) {
    targetAddress_ = &target;
    targetAlive_ = target.LifeToken();
}

bool TweenCore::IsTargeting(const Lifetime& target) const {
    return targetAddress_ == &target && targetAlive_.Alive();
}

bool TweenCore::TargetGone() const {
    return targetAddress_ != nullptr && !targetAlive_.Alive();
}

double TweenCore::Span() const {
    return static_cast<double>(delay) +
           static_cast<double>(duration) * static_cast<double>(std::max(1, loops));
}

void TweenCore::Advance(double dt) {
    if (!IsAlive() || paused) {
        return;
    }
    const double next = position_ + std::max(0.0, dt);
    if (!IsEndless() && next + EndTolerance >= Span()) {
        Goto(Span());
        Complete();
        return;
    }
    Goto(next);
}

void TweenCore::Goto(double position) {
    const double end = IsEndless() ? std::numeric_limits<double>::max() : Span();
    position_ = std::clamp(position, 0.0, end);
    if (position_ < delay) {
        if (started_) {
            RenderLoop(0, 0.0);  // a sequence ran back to before this tween began
            shownLoop_ = 0;
        }
        return;
    }
    if (!started_) {
        started_ = true;
        Capture();
    }
    const double local = position_ - delay;
    int loop = 0;
    double fraction = 1.0;
    if (duration > 0.0f) {
        const double loopLength = duration;
        loop = static_cast<int>(std::min(std::floor(local / loopLength),
                                         static_cast<double>(std::numeric_limits<int>::max())));
        fraction = (local - loop * loopLength) / loopLength;
        if (!IsEndless() && loop >= loops) {
            loop = loops - 1;
            fraction = 1.0;
        }
    } else if (!IsEndless()) {
        loop = loops - 1;
    }
    if (loop != shownLoop_) {
        // The loop that was left is shown at its far end first, so a sequence inside it
        // passes every tween it holds.
        RenderLoop(shownLoop_, loop > shownLoop_ ? 1.0 : 0.0);
        shownLoop_ = loop;
    }
    RenderLoop(loop, fraction);
}

void TweenCore::RenderLoop(int loop, double fraction) {
    const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    Render(static_cast<float>(backwards ? 1.0 - fraction : fraction));
}

void TweenCore::Render(float fraction) {
    Apply(ApplyEase(ease, fraction));
}

void TweenCore::Kill(bool complete) {
    if (!IsAlive()) {
        return;
    }
    if (complete) {
        if (IsEndless()) {
            Goto(std::max(position_, static_cast<double>(delay)));
            RenderLoop(0, 1.0);
        } else {
            Goto(Span());
        }
        Complete();
        return;
    }
    killed_ = true;
    OnKilled();
}

int TweenCore::KillTweensOf(const Lifetime& target, bool complete) {
    if (!IsAlive() || !IsTargeting(target)) {
        return 0;
    }
    Kill(complete);
    return 1;
}

void TweenCore::Complete() {
    completed_ = true;
    OnCompleted();
    if (onComplete) {
        // Moved out first: the call may start tweens, kill this one or drop its handle.
        const std::function<void()> call = std::move(onComplete);
        onComplete = nullptr;
        call();
    }
}

}  // namespace Platform::Detail
