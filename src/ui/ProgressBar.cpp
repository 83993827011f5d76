#include "ui/ProgressBar.h"

#include <string>

#include "flow/DataUtility.h"
#include "platform/AssetRegistry.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/TweenManager.h"
#include "ui/CommonConstants.h"
#include "ui/ProgressRewardController.h"
#include "ui/ProgressRewardPopupPanel.h"
#include "ui/ProgressShine.h"

namespace Crashyard::UI {

using Data::CommonConstants;

namespace {

constexpr int LastStep = static_cast<int>(CommonConstants::ProgressStepCount) - 1;

// A step index from the record, kept inside the table: a hand-edited record cannot reach past it.
int StepOf(int nextProgressReward) {
    return nextProgressReward < 0 ? 0
                                  : (nextProgressReward > LastStep ? LastStep : nextProgressReward);
}

int StepCount(int step) {
    return CommonConstants::ProgressRewardStepCounts[static_cast<std::size_t>(StepOf(step))];
}

Data::CharacterType RewardOf(int step) {
    return CommonConstants::ProgressRewards[static_cast<std::size_t>(StepOf(step))];
}

}  // namespace

bool ProgressBar::IsTrackComplete() {
    const Platform::Ref<DataUtility> data = DataUtility::Instance();
    if (!data) {
        return false;
    }
    const PlayerData& record = data->PlayerData;
    return record.NextProgressReward >= LastStep && record.ProgressWinCount >= StepCount(LastStep);
}

void ProgressBar::SetActiveProgress() {
    const Platform::Ref<DataUtility> data = DataUtility::Instance();
    Platform::UiImage* image = ProgressImage.Get();
    if (!data || image == nullptr) {
        return;
    }
    const PlayerData& record = data->PlayerData;
    image->SetFillAmount(static_cast<float>(record.ProgressWinCount) /
                         static_cast<float>(StepCount(record.NextProgressReward)));
}

void ProgressBar::SetRewardImage() {
    const Platform::Ref<DataUtility> data = DataUtility::Instance();
    Platform::UiImage* image = RewardImage.Get();
    if (!data || image == nullptr) {
        return;
    }
    const std::string path =
        "Textures/" + Data::ToString(RewardOf(data->PlayerData.NextProgressReward));
    Platform::AssetRegistry& assets = GetEngine().Assets();
    if (!assets.Contains(path)) {
        return;
    }
    if (Platform::SpritePtr sprite = assets.Load<Platform::Sprite>(path)) {
        image->SetType(Platform::UiImageType::Simple);
        image->SetSprite(std::move(sprite));
        image->SetPreserveAspect(true);
    }
}

void ProgressBar::ImproveProgress() {
    SetActiveProgress();
    SetRewardImage();
    const Platform::Ref<DataUtility> data = DataUtility::Instance();
    if (!data || IsTrackComplete()) {
        return;
    }
    // Saved at once, so a win counted here is not lost when the app is closed on the result; and
    // once, so a reward's character never reaches the disk without the step it paid for.
    const DataUtility::OneSave oneSave(data);
    PlayerData& record = data->PlayerData;
    const int step = StepOf(record.NextProgressReward);
    int wins = OneMore(record.ProgressWinCount);
    if (wins < StepCount(step)) {
        TweenFill(static_cast<float>(wins) / static_cast<float>(StepCount(step)));
        record.ProgressWinCount = wins;
        data->SavePlayerData();
        return;
    }
    GiveReward(step);
    if (step + 1 < static_cast<int>(CommonConstants::ProgressStepCount)) {
        record.NextProgressReward = step + 1;
        wins = 0;
    }
    record.ProgressWinCount = wins;
    data->SavePlayerData();
    TweenFill(1.0f);
    if (ProgressRewardController* controller = Controller.Get()) {
        if (ProgressRewardPopupPanel* popup = controller->View.Get()) {
            popup->LoadProgressData(RewardImage ? RewardImage->Sprite() : nullptr, RewardOf(step));
        }
    }
}

void ProgressBar::GiveReward(int nextRewardId) {
    if (const Platform::Ref<DataUtility> data = DataUtility::Instance()) {
        data->UnlockNewSkin(static_cast<int>(RewardOf(nextRewardId)));
    }
}

void ProgressBar::OnEnable() {
    // A finished track has nothing left to show, on the menu or on the result.
    if (IsTrackComplete()) {
        Object().SetActive(false);
        return;
    }
    // Each showing draws the record as it stands: the track may have moved on since the bar was
    // last drawn (a step paid on an earlier result), and the bar may have been set up before the
    // record was at hand.
    SetActiveProgress();
    SetRewardImage();
}

void ProgressBar::Update() {
    if (Platform::UiImage* shine = RewardBackgroundImage.Get()) {
        TurnShine(shine->Object(), shineTween);
    }
}

void ProgressBar::TweenFill(float fillAmount) {
    Platform::UiImage* image = ProgressImage.Get();
    if (image == nullptr) {
        return;
    }
    Platform::Tweens(GetEngine())
        .To(
            *image, [image] { return image->FillAmount(); },
            [image](float fill) { image->SetFillAmount(fill); }, fillAmount, FillDuration);
}

}  // namespace Crashyard::UI
