#pragma once

#include <memory>

#include "platform/Tween.h"

namespace Platform {

namespace Detail {
class SequenceCore;
}

// A handle to a sequence of tweens, made by TweenManager::CreateSequence. A tween is put in
// straight after it is made, its settings done (its place is taken from its delay, duration and
// loops then); from then on the sequence steps it on the sequence's own time, loops it and kills
// it with itself. A sequence whose tweens have all lost their objects ends silently.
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
