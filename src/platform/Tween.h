#pragma once

#include <functional>
#include <memory>

#include "platform/Easing.h"
#include "platform/TweenCore.h"

namespace Platform {

class TweenManager;
class Sequence;

namespace Detail {

// What a tween and a sequence can be told. Every call on a handle whose tween has ended, has
// been killed or has lost its object does nothing, so a handle may be kept and used freely.
template <class Self>
class TweenControls {
public:
    // Running or waiting to run: not yet at its end, not killed, its object still there.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    // Active and not paused.
    bool IsPlaying() const;

    Self& SetEase(Ease ease);
    // Seconds before the tween starts; its start value is read when the delay is over.
    Self& SetDelay(float seconds);
    // -1 loops for ever. A Yoyo loop runs back to where the previous one began.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end is start + the given value instead of the value itself.
    Self& SetRelative(bool relative = true);
    // Runs on unscaled time, so it plays on while the game is paused (time scale 0).
    Self& SetUnscaled(bool unscaled = true);
    // Called once at the real end, after the last loop; never for a killed tween unless the
    // kill asks to complete it.
    Self& OnComplete(std::function<void()> callback);

    // Stops it where it is; with `complete`, it first jumps to its end and calls OnComplete.
    void Kill(bool complete = false);
    void Pause();
    void Play();

protected:
    TweenControls() = default;
    explicit TweenControls(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}
    std::shared_ptr<TweenCore> Alive() const;

    std::weak_ptr<TweenCore> core_;
};

}  // namespace Detail

// A handle to one tween, made by the TweenManager (Tweens(engine).Move(...)). It never keeps
// the tween alive: once the tween ends, is killed or loses its object, the handle reads empty.
class Tween : public Detail::TweenControls<Tween> {
public:
    Tween() = default;

private:
    friend class TweenManager;
    friend class Sequence;
    explicit Tween(std::weak_ptr<Detail::TweenCore> core) : TweenControls(std::move(core)) {}
};

}  // namespace Platform
