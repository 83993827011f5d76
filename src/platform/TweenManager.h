#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/RotationTween.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/TweenSequence.h"

namespace Platform {

class Engine;
class Lifetime;
class SceneObject;

// Every tween of one engine, stepped once a frame after the timed sequences (a frame system).
// Tweens run in game time unless told otherwise, so a time scale of 0 freezes them. Each tween
// is bound to an object and dies with it, silently. A tween made outside the tween pass takes
// its first step in the same frame's pass; one made during the pass (in a completion call)
// takes it in the next frame.
//
//   Tweens(engine).LocalMove(text, {0, 20, 0}, 1.0f).SetRelative().SetEase(Ease::Linear);
//   Tweens(engine).To(image, [&] { return image.FillAmount(); },
//                     [&](float fill) { image.SetFillAmount(fill); }, 1.0f, 1.5f);
class TweenManager {
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    Tween Move(SceneObject& object, Vec3 position, float duration);
    Tween LocalMove(SceneObject& object, Vec3 position, float duration);
    // Euler angles in degrees; see RotateMode for how the object turns to them.
    Tween Rotate(SceneObject& object, Vec3 angles, float duration,
                 RotateMode mode = RotateMode::Fast);
    Tween LocalRotate(SceneObject& object, Vec3 angles, float duration,
                      RotateMode mode = RotateMode::Fast);
    Tween Scale(SceneObject& object, Vec3 scale, float duration);
    Tween Scale(SceneObject& object, float uniformScale, float duration);

    // Any value of `target` (a colour, a fill amount, an alpha, a size) through its getter and
    // setter. They are called only while `target` lives.
    Tween To(const Lifetime& target, std::function<float()> getter,
             std::function<void(float)> setter, float value, float duration);
    Tween To(const Lifetime& target, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
             Vec3 value, float duration);
    Tween To(const Lifetime& target, std::function<ColorRgba()> getter,
             std::function<void(ColorRgba)> setter, ColorRgba value, float duration);
    // The alpha of a colour only: red, green and blue stay as the getter gives them each frame.
    Tween Fade(const Lifetime& target, std::function<ColorRgba()> getter,
               std::function<void(ColorRgba)> setter, float alpha, float duration);

    Sequence CreateSequence();

    // Kills every tween bound to `target`, also inside sequences; returns how many.
    int KillAll(const Lifetime& target, bool complete = false);
    void KillAll();
    // Tweens and sequences still running or waiting to run (tweens inside sequences not counted).
    std::size_t ActiveCount() const;

    // One tween pass; the engine runs it every frame.
    void Step(const Time& time);

private:
    std::weak_ptr<Detail::TweenCore> Add(std::shared_ptr<Detail::TweenCore> tween);
    Tween AddTween(std::shared_ptr<Detail::TweenCore> tween, const Lifetime& target);

    std::vector<std::shared_ptr<Detail::TweenCore>> tweens_;
};

// The tween manager of `engine`, made on first use. It goes with the engine, so the next engine
// (in the next test) starts with none.
TweenManager& Tweens(Engine& engine);

}  // namespace Platform
