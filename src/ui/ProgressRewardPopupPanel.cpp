/*
 * Presents a won character's sprite over a turning shine and offers two ways out. Both buttons
 * report the press and end in Close; the use button first selects the character as the player's
 * skin. Initialize supplies the controller that Close relies on, and LoadProgressData fills in the
 * reward before the popup appears.
 */
#include "ui/ProgressRewardPopupPanel.h"

#include <string>
#include <utility>

#include "flow/DataUtility.h"
#include "platform/SceneObject.h"
#include "ui/PanelButtons.h"
#include "ui/PopupPanelType.h"
#include "ui/ProgressRewardController.h"
#include "ui/ProgressShine.h"

namespace Crashyard::UI {

void ProgressRewardPopupPanel::Initialize(ProgressRewardController& progressRewardController) {
    Controller = Platform::Ref<ProgressRewardController>(progressRewardController);
    WireButton(
        BackButton, *this, [](ProgressRewardPopupPanel& p) { p.OnBackButtonClicked(); },
        TapFlow::UntilShownAgain);
    WireButton(
        UseButton, *this, [](ProgressRewardPopupPanel& p) { p.OnUseButtonClicked(); },
        TapFlow::UntilShownAgain);
}

void ProgressRewardPopupPanel::LoadProgressData(Platform::SpritePtr rewardSprite,
                                                Data::CharacterType characterType) {
    if (Platform::UiImage* image = RewardImage.Get()) {
        image->SetSprite(std::move(rewardSprite));
        image->SetPreserveAspect(true);
    }
    // Kept for the use button, which passes its numeric value on as the skin id when pressed.
    CharacterType = characterType;
    // Activated last, so the popup opens with the new sprite and character already in place.
    Object().SetActive(true);
}

void ProgressRewardPopupPanel::Update() {
    if (Platform::UiImage* shine = RadialShineImage.Get()) {
        TurnShine(shine->Object(), shineTween);
    }
}

void ProgressRewardPopupPanel::OnUseButtonClicked() {
    ReportButtonClicked(Data::ToString(Data::PopupPanelType::ProgressReward), "UseButton");
    if (const Platform::Ref<DataUtility> data = DataUtility::Instance()) {
        data->SelectNewSkin(static_cast<int>(CharacterType));
    }
    Close();
}

void ProgressRewardPopupPanel::OnBackButtonClicked() {
    ReportButtonClicked(Data::ToString(Data::PopupPanelType::ProgressReward), "BackButton");
    Close();
}

void ProgressRewardPopupPanel::Close() {
    if (ProgressRewardController* controller = Controller.Get()) {
        controller->ClosePanel();
    } else {
        // With no controller the popup hides its own object, so both buttons still lead out.
        Object().SetActive(false);
    }
}

}  // namespace Crashyard::UI
