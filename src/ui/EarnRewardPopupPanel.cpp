#include "ui/EarnRewardPopupPanel.h"

#include "services/AdvertisementHelper.h"
#include "services/RewardedVideoAwardType.h"
#include "services/SDKManager.h"
#include "ui/EarnRewardController.h"

namespace Crashyard::UI {

namespace {

void ReportButton(const char* buttonName) {
    if (const Platform::Ref<SDKManager> sdk = SDKManager::Instance()) {
        sdk->SendButtonClicked(EarnRewardPopupPanel::ScreenName, buttonName);
    }
}

}  // namespace

void EarnRewardPopupPanel::Initialize(EarnRewardController& controller) {
    Controller = Platform::Ref<EarnRewardController>(controller);
    if (Platform::UiButton* watch = WatchAdButton.Get()) {
        watch->OnClick.Subscribe(*this, [this] { WatchAd(); });
    }
    if (Platform::UiButton* back = BackButton.Get()) {
        back->OnClick.Subscribe(*this, [this] { Back(); });
    }
}

void EarnRewardPopupPanel::WatchAd() {
    ReportButton("WatchAdButton");
    // The coins come later, with the reward event the game controller pays.
    if (const Platform::Ref<AdvertisementHelper> ads = AdvertisementHelper::Instance()) {
        ads->ShowRewardedVideo(Data::RewardedVideoAwardType::DailyReward);
    }
}

void EarnRewardPopupPanel::Back() {
    ReportButton("BackButton");
    if (EarnRewardController* controller = Controller.Get()) {
        controller->ClosePanel();
    }
}

}  // namespace Crashyard::UI
