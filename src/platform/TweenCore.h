#pragma once

#include <functional>
#include <memory>

#include "platform/Easing.h"
#include "platform/Ref.h"

namespace Platform {

class Lifetime;

// How a tween with several loops starts each new one: from its start again, or running back to
// where the previous loop began.
enum class LoopType { Restart, Yoyo };

namespace Detail {

// The timeline shared by every tween and sequence: a delay, then loops of `duration` seconds,
// each shown through Render. The manager advances it by the frame time; a sequence moves it to
// a place on its own timeline. The values tweened are the subclasses' business.
class TweenCore {
public:
    explicit TweenCore(float duration);
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings; a tween reads them as it runs, so set them before its first frame.
    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = DefaultEase;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool unscaled = false;
    bool paused = false;
    std::function<void()> onComplete;

    void SetLoops(int count, LoopType type);
    // The tween dies, silently, once `target` is gone.
    void BindTarget(const Lifetime& target);
    bool IsTargeting(const Lifetime& target) const;
    virtual bool TargetGone() const;

    bool IsAlive() const { return !killed_ && !completed_ && !TargetGone(); }
    bool IsStarted() const { return started_; }
    bool IsEndless() const { return loops < 0; }
    // Delay and every loop; meaningless for an endless tween.
    double Span() const;

    bool IsNested() const { return nested_; }
    void MarkNested() { nested_ = true; }
    // A sequence ended with its tweens still inside: they end with it.
    void MarkCompleted() { completed_ = true; }

    // Runs `dt` seconds on; at the end of the last loop it completes and calls onComplete.
    void Advance(double dt);
    // Puts the timeline at `position` seconds from its beginning (delay included) and shows it
    // there. The start value is read the first time the position passes the delay.
    void Goto(double position);
    // Stops the tween; with `complete` it first jumps to its end and calls onComplete.
    void Kill(bool complete);
    // Kills this tween, or the tweens of a sequence, bound to `target`. Returns how many.
    virtual int KillTweensOf(const Lifetime& target, bool complete);

protected:
    virtual void Capture() {}
    // Shows the tween `fraction` (0..1) of the way through one forward loop.
    virtual void Render(float fraction);
    // Sets the value `eased` of the way from start to end (beyond 0..1 for overshooting curves).
    virtual void Apply(float /*eased*/) {}
    virtual void OnKilled() {}
    virtual void OnCompleted() {}

private:
    void RenderLoop(int loop, double fraction);
    void Complete();

    const Lifetime* targetAddress_ = nullptr;
    LifeSign targetAlive_;
    double position_ = 0.0;
    int shownLoop_ = 0;
    bool started_ = false;
    bool killed_ = false;
    bool completed_ = false;
    bool nested_ = false;
};

}  // namespace Detail
}  // namespace Platform
