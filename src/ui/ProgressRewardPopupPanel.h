#pragma once

#include "match/CharacterType.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/Texture.h"
#include "platform/Tween.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"

namespace Crashyard::UI {

class ProgressRewardController;

// The popup over the result panel with the character just won: use it at once, or go back.
class ProgressRewardPopupPanel final : public Platform::Behaviour {
public:
    // Scene data.
    Platform::Ref<Platform::UiButton> BackButton;
    Platform::Ref<Platform::UiButton> UseButton;
    Platform::Ref<Platform::UiImage> RadialShineImage;
    Platform::Ref<Platform::UiImage> RewardImage;
    Platform::Ref<ProgressRewardController> Controller;

    Data::CharacterType CharacterType = Data::CharacterType::AfroGirl;

    void Initialize(ProgressRewardController& progressRewardController);
    // Shows the character and opens the popup.
    void LoadProgressData(Platform::SpritePtr rewardSprite, Data::CharacterType characterType);

    void Update() override;

private:
    void OnUseButtonClicked();
    void OnBackButtonClicked();
    void Close();

    Platform::Tween shineTween;
};

}  // namespace Crashyard::UI
