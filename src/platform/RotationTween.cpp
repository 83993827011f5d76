#include "platform/RotationTween.h"

#include "platform/SceneObject.h"

namespace Platform::Detail {

namespace {
// Euler angles read back from a rotation lie in [0, 360), and float noise can turn a zero into
// 359.9999. Turning through whole circles from there would add a full, unwanted turn, so such
// an angle counts as the zero it stands for.
float NearZeroIfAlmostFullTurn(float degrees) {
    constexpr float noise = 1e-3f;
    return degrees > 360.0f - noise ? degrees - 360.0f : degrees;
}

Vec3 TidyStartAngles(Vec3 angles) {
    return {NearZeroIfAlmostFullTurn(angles.x), NearZeroIfAlmostFullTurn(angles.y),
            NearZeroIfAlmostFullTurn(angles.z)};
}
}  // namespace

RotationTween::RotationTween(SceneObject& object, Vec3 angles, float duration, RotateMode mode,
                             bool local)
    : TweenCore(duration), object_(object), angles_(angles), mode_(mode), local_(local) {
    BindTarget(object);
}

void RotationTween::Capture() {
    startRotation_ = Current();
    startAngles_ = TidyStartAngles(startRotation_.EulerAngles());
    endAngles_ = relative ? startAngles_ + angles_ : angles_;
    endRotation_ = Quat::Euler(endAngles_);
}

void RotationTween::Apply(float eased) {
    switch (mode_) {
        case RotateMode::Fast:
            Set(Slerp(startRotation_, endRotation_, eased));
            return;
        case RotateMode::FastBeyond360:
            SetAngles(Lerp(startAngles_, endAngles_, eased));
            return;
        case RotateMode::LocalAxisAdd:
            Set(startRotation_ * Quat::Euler(angles_ * eased));
            return;
    }
}

Quat RotationTween::Current() const {
    return local_ ? object_.LocalRotation() : object_.Rotation();
}

void RotationTween::SetAngles(Vec3 angles) {
    if (local_) {
        object_.SetLocalEulerAnglesWhenLooked(angles);
    } else {
        Set(Quat::Euler(angles));
    }
}

void RotationTween::Set(Quat rotation) {
    if (local_) {
        object_.SetLocalRotation(rotation);
    } else {
        object_.SetRotation(rotation);
    }
}

}  // namespace Platform::Detail
