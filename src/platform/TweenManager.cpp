/*
 * Builds tweens, owns them and moves them on each frame. A factory method wraps a getter and
 * setter, or a rotation, in a core, binds it to its target and puts it in tweens_, which holds the
 * shared pointer while the caller gets a weak handle. Step advances the listed cores and is the
 * one place where entries leave the list; killing only marks them, so other loops must expect
 * ended and nested entries. Tweens finds or makes the manager of an engine and hooks its Step into
 * the frame.
 */
#include "platform/TweenManager.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PropertyTween.h"
#include "platform/SceneObject.h"
#include "platform/SequenceCore.h"

namespace Platform {

namespace {

// T is deduced when std::function objects are passed, as To does; a lambda does not deduce it, so
// Move and its like name Vec3.
template <class T>
std::shared_ptr<Detail::TweenCore> MakeProperty(std::function<T()> getter,
                                                std::function<void(T)> setter, T value,
                                                float duration) {
    return std::make_shared<Detail::PropertyTween<T>>(std::move(getter), std::move(setter), value,
                                                      duration);
}

}  // namespace

std::weak_ptr<Detail::TweenCore> TweenManager::Add(std::shared_ptr<Detail::TweenCore> tween) {
    // Taken before the move below, which leaves `tween` null.
    std::weak_ptr<Detail::TweenCore> handle = tween;
    tweens_.push_back(std::move(tween));
    return handle;
}

Tween TweenManager::AddTween(std::shared_ptr<Detail::TweenCore> tween, const Lifetime& target) {
    // Bound before it is listed, so no pass can meet a property or rotation tween without its
    // target.
    tween->BindTarget(target);
    return Tween(Add(std::move(tween)));
}

Tween TweenManager::Move(SceneObject& object, Vec3 position, float duration) {
    // The lambdas hold a plain pointer, which does not keep the object alive. Binding the tween to
    // the same object is what stops them being called once it is gone.
    SceneObject* moved = &object;
    return AddTween(
        MakeProperty<Vec3>([moved] { return moved->Position(); },
                           [moved](Vec3 p) { moved->SetPosition(p); }, position, duration),
        object);
}

Tween TweenManager::LocalMove(SceneObject& object, Vec3 position, float duration) {
    SceneObject* moved = &object;
    return AddTween(
        MakeProperty<Vec3>([moved] { return moved->LocalPosition(); },
                           [moved](Vec3 p) { moved->SetLocalPosition(p); }, position, duration),
        object);
}

Tween TweenManager::Rotate(SceneObject& object, Vec3 angles, float duration, RotateMode mode) {
    return AddTween(std::make_shared<Detail::RotationTween>(object, angles, duration, mode, false),
                    object);
}

Tween TweenManager::LocalRotate(SceneObject& object, Vec3 angles, float duration, RotateMode mode) {
    return AddTween(std::make_shared<Detail::RotationTween>(object, angles, duration, mode, true),
                    object);
}

Tween TweenManager::Scale(SceneObject& object, Vec3 scale, float duration) {
    SceneObject* scaled = &object;
    return AddTween(
        MakeProperty<Vec3>([scaled] { return scaled->LocalScale(); },
                           [scaled](Vec3 s) { scaled->SetLocalScale(s); }, scale, duration),
        object);
}

Tween TweenManager::Scale(SceneObject& object, float uniformScale, float duration) {
    return Scale(object, Vec3{uniformScale, uniformScale, uniformScale}, duration);
}

Tween TweenManager::To(const Lifetime& target, std::function<float()> getter,
                       std::function<void(float)> setter, float value, float duration) {
    return AddTween(MakeProperty(std::move(getter), std::move(setter), value, duration), target);
}

Tween TweenManager::To(const Lifetime& target, std::function<Vec3()> getter,
                       std::function<void(Vec3)> setter, Vec3 value, float duration) {
    return AddTween(MakeProperty(std::move(getter), std::move(setter), value, duration), target);
}

Tween TweenManager::To(const Lifetime& target, std::function<ColorRgba()> getter,
                       std::function<void(ColorRgba)> setter, ColorRgba value, float duration) {
    return AddTween(MakeProperty(std::move(getter), std::move(setter), value, duration), target);
}

Tween TweenManager::Fade(const Lifetime& target, std::function<ColorRgba()> getter,
                         std::function<void(ColorRgba)> setter, float alpha, float duration) {
    // This copies the getter, so it must come before writeAlpha, which moves the original away.
    std::function<float()> readAlpha = [getter] { return getter().a; };
    std::function<void(float)> writeAlpha = [getter = std::move(getter),
                                             setter = std::move(setter)](float a) {
        // The colour is read again at each write, so a change made to red, green or blue during
        // the fade survives. If the getter gives (1, 0.5, 0, 1) and the eased alpha is 0.25, the
        // setter gets (1, 0.5, 0, 0.25).
        ColorRgba color = getter();
        color.a = a;
        setter(color);
    };
    return To(target, std::move(readAlpha), std::move(writeAlpha), alpha, duration);
}

Sequence TweenManager::CreateSequence() {
    // Uses Add and not AddTween, because a sequence has no target of its own to be bound to.
    return Sequence(Add(std::make_shared<Detail::SequenceCore>()));
}

int TweenManager::KillAll(const Lifetime& target, bool complete) {
    int killed = 0;
    // By index: completing a tween may start new ones.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        // A copy of the pointer, since a completion call may add a tween and make the vector
        // reallocate. The size is read anew each round, so tweens added that way are reached too.
        const std::shared_ptr<Detail::TweenCore> tween = tweens_[i];
        // A nested tween may still be listed until the next Step. Its sequence answers for it, so
        // handling it here as well would reach it twice.
        if (!tween->IsNested()) {
            killed += tween->KillTweensOf(target, complete);
        }
    }
    return killed;
}

// Kills without completing, so no OnComplete runs. The entries stay listed until the next Step
// removes them.
void TweenManager::KillAll() {
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        const std::shared_ptr<Detail::TweenCore> tween = tweens_[i];
        if (!tween->IsNested()) {
            tween->Kill(false);
        }
    }
}

// Both tests are needed, as nested and ended tweens stay in the list until the next Step.
std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(),
                      [](const auto& tween) { return !tween->IsNested() && tween->IsAlive(); }));
}

void TweenManager::Step(const Time& time) {
    // Only the tweens there when the pass began; those made by completion calls wait a frame.
    // Nothing leaves the list during the pass, so the pointers stay good.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Indexed afresh each round because Advance may run a callback that grows the vector,
        // which would invalidate an iterator. The core itself does not move.
        Detail::TweenCore* tween = tweens_[i].get();
        if (tween->IsNested()) {
            continue;  // its sequence moves it; a dead or paused one Advance leaves as it is
        }
        // With a time scale of 0.5, a frame of 0.02 s moves a scaled tween by 0.01 s and an
        // unscaled one by 0.02 s.
        const double dt = tween->unscaled ? time.unscaledDeltaTime : time.deltaTime;
        try {
            tween->Advance(dt);
        } catch (const std::exception& error) {
            Log::Error(std::string("A tween failed and was killed: ") + error.what());
            // Without this a throwing getter or setter would fail again every frame. If the
            // completion call threw, the tween is already marked completed and Kill does nothing.
            tween->Kill(false);
        }
    }
    // Nested tweens leave as well: from here on their sequence moves them.
    std::erase_if(tweens_,
                  [](const auto& tween) { return tween->IsNested() || !tween->IsAlive(); });
}

TweenManager& Tweens(Engine& engine) {
    struct Binding {
        const Engine* engine;
        std::weak_ptr<TweenManager> manager;
    };
    // The engine owns its manager through the frame system that steps it, so the manager goes
    // with the engine and a later engine, even at the same address, finds none.
    static std::vector<Binding> bindings;
    // Expired entries go first, so an old engine's entry cannot match a new one at the same
    // address, and the lock below cannot give null.
    std::erase_if(bindings, [](const Binding& binding) { return binding.manager.expired(); });
    for (const Binding& binding : bindings) {
        if (binding.engine == &engine) {
            return *binding.manager.lock();
        }
    }
    auto manager = std::make_shared<TweenManager>();
    // The lambda's copy is the shared pointer that lasts; the local one ends with this function
    // and the binding is weak. The returned reference is therefore good only as long as the engine
    // keeps this frame system.
    engine.AddFrameSystem([manager](const Time& time) { manager->Step(time); },
                          FramePhase::AfterSequences);
    bindings.push_back({&engine, manager});
    return *manager;
}

}  // namespace Platform
