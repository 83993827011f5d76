#pragma once

#include "platform/Math.h"
#include "platform/TweenCore.h"

namespace Platform {

class SceneObject;

// How a rotation tween gets from its start to the angles it is given.
enum class RotateMode {
    Fast,           // the shortest way to the end orientation
    FastBeyond360,  // the Euler angles themselves run to the end: (0, 0, -1800) is five turns
    LocalAxisAdd,   // the angles are added about the object's own axes, from where it starts
};

namespace Detail {

class RotationTween final : public TweenCore {
public:
    RotationTween(SceneObject& object, Vec3 angles, float duration, RotateMode mode, bool local);

protected:
    void Capture() override;
    void Apply(float eased) override;

private:
    Quat Current() const;
    void Set(Quat rotation);
    void SetAngles(Vec3 angles);

    SceneObject& object_;
    Vec3 angles_;
    RotateMode mode_;
    bool local_;
    Quat startRotation_{};
    Quat endRotation_{};
    Vec3 startAngles_{};
    Vec3 endAngles_{};
};

}  // namespace Detail
}  // namespace Platform
