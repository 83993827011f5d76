/*
 * Wires the popup's two buttons and reports each tap before acting on it. Watching goes to the
 * advertising helper, and going back goes to the controller, which hides the view.
 */
#include "ui/EarnRewardPopupPanel.h"

#include "services/AdvertisementHelper.h"
#include "services/RewardedVideoAwardType.h"
#include "ui/EarnRewardController.h"
#include "ui/PanelButtons.h"

namespace Crashyard::UI {

void EarnRewardPopupPanel::Initialize(EarnRewardController& controller) {
    Controller = Platform::Ref<EarnRewardController>(controller);
    // The popup stays open after a video, so this button gets its own tap flow, not the one the
    // back button uses.
    WireButton(
        WatchAdButton, *this, [](EarnRewardPopupPanel& p) { p.WatchAd(); }, TapFlow::RewardedVideo);
    WireButton(
        BackButton, *this, [](EarnRewardPopupPanel& p) { p.Back(); }, TapFlow::UntilShownAgain);
}

void EarnRewardPopupPanel::WatchAd() {
    ReportButtonClicked(ScreenName, "WatchAdButton");
    // The coins come later, with the reward event the game controller pays.
    if (const Platform::Ref<AdvertisementHelper> ads = AdvertisementHelper::Instance()) {
        ads->ShowRewardedVideo(Data::RewardedVideoAwardType::DailyReward);
    }
}

void EarnRewardPopupPanel::Back() {
    ReportButtonClicked(ScreenName, "BackButton");
    if (EarnRewardController* controller = Controller.Get()) {
        controller->ClosePanel();
    }
}

}  // namespace Crashyard::UI
