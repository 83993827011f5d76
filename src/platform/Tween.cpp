/*
 * Forwards what is asked of a tween or sequence handle to the timeline core behind it. Each
 * control gets the core through Alive, does nothing when that gives null, and the setters return
 * the handle itself so that calls chain. The sequence calls go through Core, which adds the cast
 * to the sequence's own core type.
 */
#include "platform/Tween.h"

#include "platform/SequenceCore.h"
#include "platform/TweenSequence.h"

namespace Platform {

namespace Detail {

// An ended tween's core can still exist, since the manager drops it only at the end of a pass, so
// locking is not enough and IsAlive is asked too.
template <class Self>
std::shared_ptr<TweenCore> TweenControls<Self>::Alive() const {
    std::shared_ptr<TweenCore> core = core_.lock();
    return core && core->IsAlive() ? core : nullptr;
}

template <class Self>
bool TweenControls<Self>::IsActive() const {
    return Alive() != nullptr;
}

template <class Self>
bool TweenControls<Self>::IsPlaying() const {
    const auto core = Alive();
    return core && !core->paused;
}

template <class Self>
Self& TweenControls<Self>::SetEase(Ease ease) {
    if (const auto core = Alive()) {
        core->ease = ease;
    }
    return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenControls<Self>::SetDelay(float seconds) {
    if (const auto core = Alive()) {
        // A negative or NaN delay fails the comparison and becomes 0.
        core->delay = seconds > 0.0f ? seconds : 0.0f;
    }
    return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenControls<Self>::SetLoops(int loops, LoopType type) {
    if (const auto core = Alive()) {
        core->SetLoops(loops, type);
    }
    return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenControls<Self>::SetRelative(bool relative) {
    if (const auto core = Alive()) {
        core->relative = relative;
    }
    return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenControls<Self>::SetUnscaled(bool unscaled) {
    if (const auto core = Alive()) {
        core->unscaled = unscaled;
    }
    return static_cast<Self&>(*this);
}

// The callback is moved into the tween; clang-tidy 14 misses a move in a class template's member.
template <class Self>
// NOLINTNEXTLINE(performance-unnecessary-value-param)
Self& TweenControls<Self>::OnComplete(std::function<void()> callback) {
    if (const auto core = Alive()) {
        core->onComplete = std::move(callback);
    }
    return static_cast<Self&>(*this);
}

template <class Self>
void TweenControls<Self>::Kill(bool complete) {
    // Completing runs the user's callback, so the local shared pointer keeps the core in being
    // until Kill returns.
    if (const auto core = Alive()) {
        core->Kill(complete);
    }
}

template <class Self>
void TweenControls<Self>::Pause() {
    if (const auto core = Alive()) {
        core->paused = true;
    }
}

template <class Self>
void TweenControls<Self>::Play() {
    if (const auto core = Alive()) {
        core->paused = false;
    }
}

// The member templates are defined here and not in the header, so other files link only against
// these two instantiations.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

}  // namespace Detail

// The cast is unchecked. It holds because a non-empty Sequence is made only by CreateSequence,
// around a SequenceCore; null stays null.
std::shared_ptr<Detail::SequenceCore> Sequence::Core() const {
    return std::static_pointer_cast<Detail::SequenceCore>(Alive());
}

Sequence& Sequence::Append(const Tween& tween) {
    if (const auto core = Core()) {
        core->Append(tween.core_.lock());
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (const auto core = Core()) {
        core->Join(tween.core_.lock());
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (const auto core = Core()) {
        core->AppendInterval(seconds);
    }
    return *this;
}

}  // namespace Platform
