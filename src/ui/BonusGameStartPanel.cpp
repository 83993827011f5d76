/*
 * Starts the title card's animations on each enable, skipping any image that is not set.
 */
#include "ui/BonusGameStartPanel.h"

#include "platform/SceneObject.h"

#include "platform/Engine.h"
#include "platform/TweenManager.h"

namespace Crashyard::UI {

void BonusGameStartPanel::OnEnable() {
    Platform::TweenManager& tweens = Platform::Tweens(GetEngine());
    if (RaysImage) {
        // -1800 degrees is five full turns. A shortest-way rotation would end where it began and
        // show no movement, hence the FastBeyond360 mode.
        tweens.LocalRotate(RaysImage->Object(), {0, 0, RaysTurnDegrees}, AnimationDuration,
                           Platform::RotateMode::FastBeyond360);
    }
    if (GlowImage) {
        StretchHeight(*GlowImage);
    }
    if (BonusGameText) {
        StretchHeight(*BonusGameText);
    }
}

void BonusGameStartPanel::StretchHeight(Platform::UiImage& image) {
    Platform::SceneObject& object = image.Object();
    // Copying the current scale keeps x and z. The height is set, not multiplied, so a second
    // showing aims at 3 again, not 9.
    Platform::Vec3 stretched = object.LocalScale();
    stretched.y = StretchedHeightScale;
    Platform::Tweens(GetEngine()).Scale(object, stretched, AnimationDuration);
}

}  // namespace Crashyard::UI
