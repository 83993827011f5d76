#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/ui/UiImage.h"

namespace Crashyard::UI {

class BonusGameStartController;

// The short title card before a bonus game: rays turning behind a stretching glow and title.
class BonusGameStartPanel : public Platform::Behaviour {
public:
    static constexpr float AnimationDuration = 60.0f;
    static constexpr float RaysTurnDegrees = -1800.0f;
    static constexpr float StretchedHeightScale = 3.0f;

    Platform::Ref<Platform::UiImage> GlowImage;
    Platform::Ref<Platform::UiImage> RaysImage;
    Platform::Ref<Platform::UiImage> BonusGameText;
    Platform::Ref<BonusGameStartController> Controller;

    // Each showing starts the animations again from where the last ones left the images.
    void OnEnable() override;

private:
    void StretchHeight(Platform::UiImage& image);
};

}  // namespace Crashyard::UI
