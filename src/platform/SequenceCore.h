#pragma once

#include <memory>
#include <vector>

#include "platform/TweenCore.h"

namespace Platform::Detail {

// The timeline of a sequence: tweens placed one after another (or side by side), stepped by the
// sequence's own time. Moving forward shows them in order, moving back in reverse order, so the
// tween placed last wins wherever two of them tween the same value.
class SequenceCore final : public TweenCore {
public:
    SequenceCore();

    bool Append(const std::shared_ptr<TweenCore>& tween);
    bool Join(const std::shared_ptr<TweenCore>& tween);
    void AppendInterval(float seconds);

    bool TargetGone() const override;
    int KillTweensOf(const Lifetime& target, bool complete) override;

protected:
    void Render(float fraction) override;
    void OnKilled() override;
    void OnCompleted() override;

private:
    struct Entry {
        std::shared_ptr<TweenCore> tween;
        double start = 0.0;
        double span = 0.0;
        bool atEnd = false;
    };

    bool Insert(const std::shared_ptr<TweenCore>& tween, double start);
    void MoveForward(double from, double to);
    void MoveBackward(double from, double to);
    static void Show(Entry& entry, double time);

    std::vector<Entry> entries_;
    double end_ = 0.0;
    double lastStart_ = 0.0;
    double time_ = 0.0;
};

}  // namespace Platform::Detail
