#pragma once

#include <memory>

#include "platform/Tween.h"

namespace Platform {

namespace Detail {
class SequenceCore;
}

// A handle to a sequence of tweens, made by TweenManager::CreateSequence. Tweens are put in
// before the sequence's first frame; from then on the sequence steps them on its own time (they
// no longer run by themselves), loops them, completes them and kills them with itself.
class Sequence : public Detail::TweenControls<Sequence> {
public:
    Sequence() = default;

    // After everything put in so far.
    Sequence& Append(const Tween& tween);
    // Beside the tween appended last, starting with it.
    Sequence& Join(const Tween& tween);
    // A pause after everything put in so far.
    Sequence& AppendInterval(float seconds);

private:
    friend class TweenManager;
    explicit Sequence(std::weak_ptr<Detail::TweenCore> core) : TweenControls(std::move(core)) {}
    std::shared_ptr<Detail::SequenceCore> Core() const;
};

}  // namespace Platform
